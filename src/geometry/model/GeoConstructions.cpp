/*
 * Builds each result from chained Create calls on the board of its inputs: helpers come first
 * because an object may refer only to earlier ones, and Hide clears their visible flag. The result
 * is defined by those helpers rather than by fixed coordinates, so recomputing the points in list
 * order carries it along. Refusals are decided before the first Create.
 */
#include "geometry/model/GeoConstructions.h"

#include <algorithm>
#include <cmath>

#include "geometry/model/GeoDocument.h"
#include "geometry/model/GeoEngine.h"
#include "platform/Text.h"

namespace vx::geo {

namespace {

template <class T>
T* Hide(T* obj) {
  obj->SetFlags(obj->Flags() & ~gfVisible);
  return obj;
}

bool Has(const std::vector<TFigure*>& list, const TFigure* f) {
  return std::find(list.begin(), list.end(), f) != list.end();
}

// A hidden point of the intersection of `first` and `second`, taking the
// root nearest to `near`.
TPoint* HiddenIntersection(TFigure& first, TFigure& second, const TPoint& near) {
  // The point's own position goes in as the hint, and stays as the result if Intersect fails. Root
  // 0 lets Intersect choose and write back the number to keep.
  double x = near.X, y = near.Y;
  int root = 0;
  Intersect(first, second, x, y, root);
  return Hide(TPoint::Create(*first.Board, x, y, &first, &second, root));
}

}  // namespace

std::string PointOnLineMessage() { return Cp("Точка лежит на прямой"); }
std::string PointsNotOnCircleMessage() { return Cp("Точки не лежат на окружности"); }

// Judged by how m was built, not by coordinates: a free point that merely sits on the line does
// not count.
bool LiesOn(const TPoint& m, const TFigureLine& line) {
  return m.Parent1 == &line || m.Parent2 == &line || Has(m.Figures, &line);
}

TPoint* MakeMidpoint(TFigureLine& line) {
  return TPoint::CreateImage(*line.P2, {tkHomothety, line.P1, 0.5});
}

TLine* MakeParallel(TFigureLine& line, TPoint& m) {
  TGeoDocument& board = *line.Board;
  if (LiesOn(m, line)) {
    board.Host().ShowMessage(PointOnLineMessage());
    return nullptr;
  }
  TVector* v = Hide(TVector::Create(board, *line.P1, *line.P2));
  TPoint* shifted = Hide(TPoint::CreateImage(m, {tkTranslation, v, 0}));
  return TLine::Create(board, m, *shifted);
}

TLine* MakePerpendicular(TFigureLine& line, TPoint& m) {
  TGeoDocument& board = *line.Board;
  TFigureLine* base = &line;
  if (!LiesOn(m, line)) {
    // The parallel through m takes the place of the line.
    TVector* v = Hide(TVector::Create(board, *line.P1, *line.P2));
    TPoint* shifted = Hide(TPoint::CreateImage(m, {tkTranslation, v, 0}));
    base = Hide(TLine::Create(board, m, *shifted));
  }
  const TGeoTransform quarter{tkRotation, &m, 90};
  // The centre maps to itself, so m is reused. With m (1, 0) on the line through (0, 0) and (4,
  // 0), the images are (1, -1) and (1, 3).
  auto turned = [&](TPoint* p) { return p == &m ? p : Hide(TPoint::CreateImage(*p, quarter)); };
  TPoint* a = turned(base->P1);
  TPoint* b = turned(base->P2);
  return TLine::Create(board, *a, *b);
}

TLine* MakeBisector(TPoint& p, TPoint& q, TPoint& r) {
  TGeoDocument& board = *q.Board;
  TLuch* toP = Hide(TLuch::Create(board, q, p));
  TLuch* toR = Hide(TLuch::Create(board, q, r));
  // Cutting both rays at radius qp makes the sides equal, so the chord's midpoint lies on the
  // bisector.
  TCircle* circle = Hide(TCircle::Create(board, q, p));
  TPoint* onP = HiddenIntersection(*toP, *circle, p);
  TPoint* onR = HiddenIntersection(*toR, *circle, r);
  TPoint* middle = Hide(TPoint::CreateImage(*onR, {tkHomothety, onP, 0.5}));
  return TLine::Create(board, q, *middle);
}

TArc* MakeArc(TCircle& circle, TPoint& s, TPoint& e) {
  TGeoDocument& board = *circle.Board;
  const TPoint& o = *circle.Centre;
  double ds = std::hypot(s.X - o.X, s.Y - o.Y), de = std::hypot(e.X - o.X, e.Y - o.Y);
  // Negated so that a NaN distance is refused too.
  if (!(std::fabs(ds - de) < 1e-10)) {
    board.Host().ShowMessage(PointsNotOnCircleMessage());
    return nullptr;
  }
  return TArc::Create(board, *circle.Centre, s, e);
}

}  // namespace vx::geo
