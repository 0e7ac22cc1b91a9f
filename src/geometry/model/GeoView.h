// The board's pixels and the world plane (y up): the mapping that drawing,
// hit testing and the tools share. W div 2 and H div 2 are the board's
// centre; rounding is to the nearest, halves to even.
#pragma once
#include "platform/Types.h"

namespace vx::geo {

class TPoint;

struct TGeoView {
  int Width = 0, Height = 0;
  double Scale = 40;
  double CenterX = 0, CenterY = 0;

  double ScreenToWorldX(double px) const { return (px - Width / 2) / Scale + CenterX; }
  double ScreenToWorldY(double py) const { return (Height / 2 - py) / Scale + CenterY; }
  // Clamped before rounding: x to +-2147483647, y to +-10000.
  int WorldToScreenX(double x) const;
  int WorldToScreenY(double y) const;
  // Not rounded and not clamped (beyond +-1e15 only), for shapes that are cut
  // to the board before they are drawn.
  TXY ToScreen(double x, double y) const;
  TXY ToScreen(const TPoint& p) const;
};

// v held within +-limit; limit for NaN.
double ClampFinite(double v, double limit);

}  // namespace vx::geo
