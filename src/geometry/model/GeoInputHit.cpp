// What lies under the mouse: the hovered point, the two highlighted curves,
// the region under the cursor and the signature of a position.
#include <cmath>
#include <limits>

#include "geometry/model/GeoInput.h"

namespace vx::geo {

namespace {

// The curves that can be highlighted: straight figures and every kind of
// circle except discs.
bool IsCurve(const TGeo* obj) {
  return obj->Is(TGeoKind::Straight) || (obj->Is(TGeoKind::Circle) && !obj->Is(TGeoKind::Disc));
}

// Two circles of the same centre and radius: they have no intersection, so
// the second would only drag a new point to a meaningless root.
bool SameCircle(const TFigure* a, const TFigure* b) {
  auto *ca = As<const TCircle>(a), *cb = As<const TCircle>(b);
  return ca && cb && ca->Centre->X == cb->Centre->X && ca->Centre->Y == cb->Centre->Y &&
         ca->Radius() == cb->Radius();
}

bool IsRegion(const TGeo* obj) { return obj->Is(TGeoKind::Disc) || obj->Is(TGeoKind::Polygon); }

// Each visible figure that `keep` accepts, the topmost (the last in the
// list) first, with its distance from (x, y).
template <class Visit>
void EachFigureFromTop(const TGeoDocument& doc, double x, double y, bool (*keep)(const TGeo*), Visit visit) {
  const auto& objects = doc.Objects();
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    if (!(*it)->Visible() || !keep(*it)) continue;
    auto* f = static_cast<TFigure*>(*it);
    double px, py;
    visit(f, f->Project(x, y, px, py));
  }
}

// Even-odd test of a pixel against a polygon of screen positions.
bool ScreenPolygonHolds(const std::vector<TXY>& poly, double x, double y) {
  bool inside = false;
  std::size_t n = poly.size();
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const TXY &a = poly[i], &b = poly[j];
    if ((a.Y > y) != (b.Y > y) && x < (b.X - a.X) * (y - a.Y) / (b.Y - a.Y) + a.X) inside = !inside;
  }
  return inside;
}

}  // namespace

TPoint* TGeoInput::PointAt(double x, double y, const TPoint* skip) const {
  TPoint* best = nullptr;
  double bestDist = std::numeric_limits<double>::infinity();
  const auto& objects = FDoc.Objects();
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    auto* p = As<TPoint>(*it);
    // A vanished intersection (off its ray or segment) cannot be picked.
    if (!p || p == skip || !p->Visible() || p->RootNo < 0) continue;
    double d = std::hypot(p->X - x, p->Y - y);
    if (d < bestDist) {
      bestDist = d;
      best = p;
    }
  }
  return bestDist <= FDoc.HitTol() ? best : nullptr;
}

void TGeoInput::UpdateHovered(double x, double y) {
  TPoint* found = PointAt(x, y);
  if (found == FHovered) return;
  FHovered = found;
  if (found) {
    // Over a point no curve is highlighted.
    FHighlight1 = FHighlight2 = nullptr;
    if (FTool == tcHand) FHost.SetPointerLook(TPointerLook::Grab);
  } else {
    FHost.SetPointerLook(TPointerLook::Default);
  }
  FHost.Redraw();
}

void TGeoInput::UpdateHighlights(double x, double y) {
  if (FHovered) return;
  constexpr double eps = 1e-10;
  const double none = std::numeric_limits<double>::infinity();
  double best = none, second = none;
  TFigure *first = nullptr, *next = nullptr;
  EachFigureFromTop(FDoc, x, y, IsCurve, [&](TFigure* f, double d) {
    if (d < best - eps) {
      second = best;
      next = first;
      best = d;
      first = f;
    } else if (d < second - eps && !SameCircle(first, f)) {
      // As near as the best is a crossing under the cursor (the new point is
      // the intersection of both); a circle drawn twice is one curve.
      second = d;
      next = f;
    }
  });
  if (best > FDoc.HitTol()) first = nullptr;
  if (!first || second > FDoc.HitTol()) next = nullptr;
  SetHighlights(first, next);
}

void TGeoInput::SetHighlights(TFigure* h1, TFigure* h2) {
  if (h1 == FHighlight1 && h2 == FHighlight2) return;
  FHighlight1 = h1;
  FHighlight2 = h2;
  FHost.Redraw();
}

void TGeoInput::UpdateRegionUnder(double x, double y) {
  TFigure* best = nullptr;
  double bestDist = std::numeric_limits<double>::infinity();
  EachFigureFromTop(FDoc, x, y, IsRegion, [&](TFigure* f, double d) {
    if (d < bestDist) {
      bestDist = d;
      best = f;
    }
  });
  FRegionUnder = bestDist == 0 ? best : nullptr;
}

TFigure* TGeoInput::FindRegionAt(int px, int py) const {
  TGeoView view = FHost.View();
  double x = view.ScreenToWorldX(px), y = view.ScreenToWorldY(py);
  std::vector<TXY> screen;
  const auto& objects = FDoc.Objects();
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    if (!(*it)->Visible()) continue;
    if (auto* polygon = As<TPolygon>(*it)) {
      if (polygon->Vertices.size() < 3) continue;
      screen.clear();
      for (const TPoint* v : polygon->Vertices)
        screen.push_back({double(view.WorldToScreenX(v->X)), double(view.WorldToScreenY(v->Y))});
      if (ScreenPolygonHolds(screen, px, py)) return polygon;
    } else if (auto* disc = As<TKrug>(*it)) {
      if (std::hypot(disc->Centre->X - x, disc->Centre->Y - y) < disc->Radius()) return disc;
    }
  }
  return nullptr;
}

std::string TGeoInput::SignatureAt(double x, double y) const {
  std::string signature;
  for (TGeo* obj : FDoc.Objects()) {
    if (!obj->Visible() || !IsRegion(obj)) continue;
    double px, py;
    signature += static_cast<TFigure*>(obj)->Project(x, y, px, py) <= 1e-10 ? '1' : '0';
  }
  return signature;
}

}  // namespace vx::geo
