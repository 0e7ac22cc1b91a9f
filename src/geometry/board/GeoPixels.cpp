#include "geometry/board/GeoPixels.h"

namespace vx::geo {

void ThinEllipse(const TPixelRows& rows, int x1, int y1, int x2, int y2, std::uint32_t value) {
  if (x2 - x1 <= 1 || y2 - y1 <= 1) return;
  EllipseOutlineSpans(x1, y1, x2 - x1 - 1, y2 - y1 - 1,
                      [&](int x, int y, int length) { FillRun(rows, x, y, length, value); });
}

}  // namespace vx::geo
