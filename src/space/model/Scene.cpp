#include "space/model/Scene.h"

#include <algorithm>

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "space/model/SceneFile.h"

namespace vx::space {

TObject3D* TSpaceScene::Append(std::unique_ptr<TObject3D> body) {
  if (!body || Bodies_.size() >= kMaxBodies) return nullptr;
  body->Board = this;
  body->Id = uint16_t(Bodies_.size());
  Bodies_.push_back(std::move(body));
  return Bodies_.back().get();
}

void TSpaceScene::Remove(std::size_t index) {
  if (index >= Bodies_.size()) return;
  if (Current == Bodies_[index].get()) Current = nullptr;
  Bodies_.erase(Bodies_.begin() + std::ptrdiff_t(index));
  for (std::size_t i = index; i < Bodies_.size(); ++i) Bodies_[i]->Id = uint16_t(i);
}

void TSpaceScene::RemoveIf(std::size_t from, const std::function<bool(const TObject3D&)>& doomed) {
  std::size_t kept = std::min(from, Bodies_.size());
  for (std::size_t i = kept; i < Bodies_.size(); ++i) {
    if (doomed(*Bodies_[i])) {
      if (Current == Bodies_[i].get()) Current = nullptr;
      continue;
    }
    Bodies_[i]->Id = uint16_t(kept);
    if (kept != i) Bodies_[kept] = std::move(Bodies_[i]);
    ++kept;
  }
  Bodies_.resize(kept);
}

void TSpaceScene::Clear() {
  Current = nullptr;
  Bodies_.clear();
}

void TSpaceScene::TransformAll(const TPointTransform& t) {
  for (auto& b : Bodies_) b->Transform(t);
}

void TSpaceScene::RotateAllX(double a) {
  SceneMatrix = TMatrix3D::RotationX(a);
  TransformAll(SceneTransform(SceneMatrix));
}

void TSpaceScene::RotateAllY(double a) {
  SceneMatrix = TMatrix3D::RotationY(a);
  TransformAll(SceneTransform(SceneMatrix));
}

void TSpaceScene::ScaleAll(double k) {
  SceneMatrix = TMatrix3D::Scaling(k);
  TransformAll(SceneTransform(SceneMatrix));
}

void TSpaceScene::LoadFromFile(std::string_view path) {
  Clear();
  std::string text = ReadFileBytes(path);
  try {
    ReadSceneText(text, *this);
  } catch (const EInOutError& e) {
    throw EInOutError(Cp("Файл ") + std::string(path) + ": " + e.what());
  }
}

void TSpaceScene::LoadFromText(std::string_view text) {
  Clear();
  ReadSceneText(text, *this);
}

void TSpaceScene::SaveToFile(std::string_view path) const { WriteFileAtomic(path, SaveToText()); }

std::string TSpaceScene::SaveToText() const { return WriteSceneText(*this); }

}  // namespace vx::space
