/*
 * Owns the bodies and keeps each Id equal to the body's list position, renumbering after removals.
 * Turns and scaling are applied to the bodies' own geometry, while View gathers the turns alone.
 * Loading empties the scene before it reads.
 */
#include "space/model/Scene.h"

#include <algorithm>

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "space/model/SceneFile.h"

namespace vx::space {

TObject3D* TSpaceScene::Append(std::unique_ptr<TObject3D> body) {
  if (!body || FBodies.size() >= kMaxBodies) return nullptr;
  body->Board = this;
  body->Id = uint16_t(FBodies.size());
  FBodies.push_back(std::move(body));
  return FBodies.back().get();
}

void TSpaceScene::Remove(std::size_t index) {
  if (index >= FBodies.size()) return;
  // Compared before erase, while the pointer still names a live body.
  if (Current == FBodies[index].get()) Current = nullptr;
  FBodies.erase(FBodies.begin() + std::ptrdiff_t(index));
  for (std::size_t i = index; i < FBodies.size(); ++i) FBodies[i]->Id = uint16_t(i);
}

void TSpaceScene::RemoveIf(std::size_t from, const std::function<bool(const TObject3D&)>& doomed) {
  std::size_t kept = std::min(from, FBodies.size());
  for (std::size_t i = kept; i < FBodies.size(); ++i) {
    // Survivors slide down over the gaps: with bodies 0 to 3 and 1 doomed, 2 moves to slot 1, 3 to
    // slot 2, and resize drops the last slot. The predicate sees a body's old Id, as renumbering
    // follows the test.
    if (doomed(*FBodies[i])) {
      if (Current == FBodies[i].get()) Current = nullptr;
      continue;
    }
    FBodies[i]->Id = uint16_t(kept);
    if (kept != i) FBodies[kept] = std::move(FBodies[i]);
    ++kept;
  }
  FBodies.resize(kept);
}

void TSpaceScene::Clear() {
  Current = nullptr;
  View = TMatrix3D::Identity();
  FBodies.clear();
}

void TSpaceScene::TransformAll(const TPointTransform& t) {
  for (auto& b : FBodies) b->Transform(t);
}

void TSpaceScene::RotateAllX(double a) {
  SceneMatrix = TMatrix3D::RotationX(a);
  View = SceneMatrix * View;
  TransformAll(SceneTransform(SceneMatrix));
}

void TSpaceScene::RotateAllY(double a) {
  SceneMatrix = TMatrix3D::RotationY(a);
  View = SceneMatrix * View;
  TransformAll(SceneTransform(SceneMatrix));
}

void TSpaceScene::ScaleAll(double k) {
  SceneMatrix = TMatrix3D::Scaling(k);
  // View stays as it is, because it records turns and not size.
  TransformAll(SceneTransform(SceneMatrix));
}

void TSpaceScene::LoadFromFile(std::string_view path) {
  Clear();
  // Outside the try, so a read error passes unchanged; only errors from parsing gain the file
  // name.
  std::string text = ReadFileBytes(path);
  try {
    ReadSceneText(text, *this);
  } catch (const EInOutError& e) {
    throw EInOutError(Cp("Файл ") + ShownPath(path) + ": " + e.what());
  }
}

void TSpaceScene::LoadFromText(std::string_view text) {
  Clear();
  ReadSceneText(text, *this);
}

void TSpaceScene::SaveToFile(std::string_view path) const { WriteFileAtomic(path, SaveToText()); }

std::string TSpaceScene::SaveToText() const { return WriteSceneText(*this); }

}  // namespace vx::space
