/*
 * Scales world coordinates about the view's centre into board pixels, bounding every result to a
 * finite range.
 */
#include "geometry/model/GeoView.h"

#include <algorithm>
#include <cmath>

#include "geometry/model/GeoObjects.h"

namespace vx::geo {

double ClampFinite(double v, double limit) {
  // std::clamp would let NaN through, and casting it to int is undefined.
  if (std::isnan(v)) return limit;
  return std::clamp(v, -limit, limit);
}

int TGeoView::WorldToScreenX(double x) const {
  double v = ClampFinite((x - CenterX) * Scale + Width / 2, 2147483647.0);
  return static_cast<int>(std::nearbyint(v));
}

int TGeoView::WorldToScreenY(double y) const {
  // Screen y grows downward, hence the minus: Scale 40, Height 600, CenterY 0, y 2 give -80 + 300
  // = 220.
  double v = ClampFinite(-(y - CenterY) * Scale + Height / 2, 10000.0);
  return static_cast<int>(std::nearbyint(v));
}

TXY TGeoView::ToScreen(double x, double y) const {
  return {ClampFinite((x - CenterX) * Scale + Width / 2, 1e15),
          ClampFinite(-(y - CenterY) * Scale + Height / 2, 1e15)};
}

// Needs the full TPoint, which the header only forward-declares.
TXY TGeoView::ToScreen(const TPoint& p) const { return ToScreen(p.X, p.Y); }

}  // namespace vx::geo
