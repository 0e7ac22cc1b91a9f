#include "geometry/model/GeoDocument.h"

#include <algorithm>
#include <cmath>

#include "platform/Errors.h"
#include "platform/Text.h"

namespace vx::geo {

namespace {

TGeoHost& NoHost() {
  static TGeoHost host;
  return host;
}

template <class T>
T* NthMarked(const std::vector<TGeo*>& selected, int n) {
  if (n < 1) return nullptr;
  for (TGeo* obj : selected)
    if (auto* t = As<T>(obj))
      if (--n == 0) return t;
  return nullptr;
}

}  // namespace

TGeoDocument::TGeoDocument() = default;

TGeoDocument::~TGeoDocument() {
  // The board that hosts us may be half destroyed by now: tell it nothing.
  FHost = nullptr;
  FreeAll();
}

TGeoHost& TGeoDocument::Host() const { return FHost ? *FHost : NoHost(); }

void TGeoDocument::SetScale(double scale) {
  if (!(scale > 0) || !std::isfinite(scale) || scale == FScale) return;
  FScale = scale;
  // GridStep = 10^k, k the integer part of log10(40 / scale), by repeated
  // multiplication or division; k is held where 10^k stays a finite number.
  double k = std::trunc(std::log10(DefaultScale / scale));
  int steps = static_cast<int>(std::clamp(k, -300.0, 300.0));
  double step = 1;
  for (int i = 0; i < steps; ++i) step *= 10;
  for (int i = 0; i > steps; --i) step /= 10;
  FGridStep = step;
  FHitTol = 10 / scale;
  Host().Redraw();
}

void TGeoDocument::SetCenter(double x, double y) {
  if (x == FCenterX && y == FCenterY) return;
  FCenterX = x;
  FCenterY = y;
  Host().Redraw();
}

void TGeoDocument::ClearMarks() {
  // SetFlags takes each object out of Selected as it goes.
  std::vector<TGeo*> marked = FSelected;
  for (TGeo* obj : marked) obj->SetFlags(obj->Flags() & ~gfMarked);
}

TPoint* TGeoDocument::MarkedPoint(int n) const { return NthMarked<TPoint>(FSelected, n); }
TFigureLine* TGeoDocument::MarkedLine(int n) const { return NthMarked<TFigureLine>(FSelected, n); }
TCircle* TGeoDocument::MarkedCircle(int n) const { return NthMarked<TCircle>(FSelected, n); }

int TGeoDocument::ObjectIndex(const TGeo* obj) const {
  if (!obj || obj->Board != this) return -1;
  int i = obj->FIndex;
  if (i < 0 || i >= static_cast<int>(FObjects.size()) || FObjects[i] != obj) return -1;
  return i;
}

void TGeoDocument::RequireOnBoard(std::initializer_list<const TGeo*> refs) const {
  for (const TGeo* r : refs)
    if (r && !Contains(r)) throw EVexloError(Cp("Объект, на который опирается новый, не на чертеже"));
}

void TGeoDocument::Append(std::unique_ptr<TGeo> obj) {
  EmptyRedoStack();
  obj->FIndex = static_cast<int>(FObjects.size());
  FObjects.push_back(obj.release());
  ++FAppendCount;
}

void TGeoDocument::EmptyRedoStack() { FreeObjects(FRedoStack); }

TGeo* TGeoDocument::MoveLastToRedo() {
  if (FObjects.empty()) return nullptr;
  TGeo* obj = FObjects.back();
  FObjects.pop_back();
  obj->FIndex = -1;
  FRedoStack.push_back(obj);
  Host().LeftBoard(*obj);
  return obj;
}

TGeo* TGeoDocument::MoveRedoBack() {
  if (FRedoStack.empty()) return nullptr;
  TGeo* obj = FRedoStack.back();
  FRedoStack.pop_back();
  obj->FIndex = static_cast<int>(FObjects.size());
  FObjects.push_back(obj);
  return obj;
}

void TGeoDocument::FreeObjects(std::vector<TGeo*>& list) {
  if (list.empty()) return;
  // Unlink everything first, while every object is still alive, then free.
  std::vector<TGeo*> doomed;
  doomed.swap(list);
  for (TGeo* obj : doomed) {
    // What the redo stack holds was told of when it left the board.
    if (obj->FIndex >= 0) Host().LeftBoard(*obj);
    FSelected.erase(std::remove(FSelected.begin(), FSelected.end(), obj), FSelected.end());
  }
  for (TGeo* obj : doomed) obj->Detach();
  for (TGeo* obj : doomed) delete obj;
}

void TGeoDocument::FreeAll() {
  // Objects from the end backwards, then the redo stack.
  std::vector<TGeo*> all(FObjects.rbegin(), FObjects.rend());
  all.insert(all.end(), FRedoStack.begin(), FRedoStack.end());
  FObjects.clear();
  FRedoStack.clear();
  FreeObjects(all);
  Formulas.clear();
}

void TGeoDocument::MarkChanged(TGeo& obj) {
  auto it = std::find(FSelected.begin(), FSelected.end(), &obj);
  if (obj.Marked()) {
    if (it == FSelected.end()) FSelected.push_back(&obj);
  } else if (it != FSelected.end()) {
    FSelected.erase(it);
  }
}

}  // namespace vx::geo
