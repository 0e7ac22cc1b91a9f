// Drawing a sphere: the front hemisphere, pixel by pixel around the rounded
// centre. A pixel at offset (i, j) from it, with d^2 = i^2 + j^2 <= r^2, gets
// depth cz - sqrt(r^2 - d^2) and shade 1 - d^2/r^2.
//
// Each pixel has exactly one offset, so the order of the pixels within one
// sphere does not change the picture. The sphere is therefore drawn row by
// row, and the depths and shades of one row offset are computed once for the
// four quadrants (rows cy - j and cy + j, columns cx - i and cx + i).
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "space/model/RenderPen.h"

namespace vx::space {

using namespace render;

namespace {

// One row of the sphere from column xlo to xhi (model coordinates). Left of
// the centre column |dx| falls, from it on |dx| grows; px holds the
// depth and colour for |dx| = dxMin, dxMin + 1, ...
template <bool Blend>
void WriteRow(TBodyPen& pen, const TBodyPen::Row& row, int64_t xlo, int64_t xhi, int64_t ci,
              int64_t dxMin, const TDepthRenderer::TSpanPixel* px, int bufLeft) {
  const int64_t leftEnd = std::min(xhi, ci - 1);
  for (int64_t x = xlo; x <= leftEnd; ++x) {
    const int64_t k = ci - x - dxMin;
    pen.PutAs<Blend>(row, int(x - bufLeft), px[k].Z, px[k].Color);
  }
  for (int64_t x = std::max(xlo, ci); x <= xhi; ++x) {
    const int64_t k = x - ci - dxMin;
    pen.PutAs<Blend>(row, int(x - bufLeft), px[k].Z, px[k].Color);
  }
}

}  // namespace

void TSphere::Draw(TDepthRenderer& target, const TClipRect& clipRect) const {
  const double cx = Centre.x, cy = Centre.y, cz = Centre.z, r = Radius;
  if (!Finite(cx) || !Finite(cy) || !Finite(cz) || !Finite(r) || !(r > 0)) return;
  const TClipRect clip = Visible(target, clipRect);
  if (clip.Left > cx + r || clip.Right < cx - r || clip.Top > cy + r || clip.Bottom < cy - r) return;
  if (clip.Right <= clip.Left || clip.Bottom <= clip.Top) return;

  const double r2 = r * r;
  const int64_t ci = RoundClamp(cx), cj = RoundClamp(cy);
  const int64_t reach = int64_t(std::min(std::floor(r), kCoordLimit));
  const int64_t rowLo = std::max<int64_t>(clip.Top, cj - reach);
  const int64_t rowHi = std::min<int64_t>(clip.Bottom - 1, cj + reach);
  if (rowLo > rowHi) return;
  const int64_t dyMin = (cj >= rowLo && cj <= rowHi) ? 0 : std::min(std::llabs(rowLo - cj), std::llabs(rowHi - cj));
  const int64_t dyMax = std::max(std::llabs(rowLo - cj), std::llabs(rowHi - cj));

  const TClipRect& buf = target.ClipRect();
  TDepthRenderer::TSpanPixel* px = target.Scratch();
  TBodyPen pen(target, *this);

  for (int64_t dy = dyMin; dy <= dyMax; ++dy) {
    const double dy2 = double(dy) * double(dy);
    if (dy2 > r2) break;
    // Half width of the row: the largest i with i^2 + dy^2 <= r^2.
    const double root = std::sqrt(r2 - dy2);
    int64_t w;
    if (root >= 2 * kCoordLimit) {
      w = int64_t(2 * kCoordLimit);  // wider than any board: no need to be exact
    } else {
      w = int64_t(root);
      while (double(w + 1) * double(w + 1) + dy2 <= r2) ++w;
      while (w >= 0 && double(w) * double(w) + dy2 > r2) --w;
    }
    if (w < 0) continue;
    const int64_t xlo = std::max<int64_t>(clip.Left, ci - w);
    const int64_t xhi = std::min<int64_t>(clip.Right - 1, ci + w);
    if (xlo > xhi) continue;

    // Depth and shade for every |dx| this row needs, from dxMin up.
    const int64_t dxMin = (ci >= xlo && ci <= xhi) ? 0 : std::min(std::llabs(xlo - ci), std::llabs(xhi - ci));
    const int64_t dxMax = std::max(std::llabs(xlo - ci), std::llabs(xhi - ci));
    for (int64_t a = dxMin; a <= dxMax; ++a) {
      const double d2 = double(a) * double(a) + dy2;
      px[a - dxMin] = {float(cz - std::sqrt(r2 - d2)), Shade(Color, 1 - d2 / r2)};
    }

    for (int side = 0; side < 2; ++side) {
      if (side == 1 && dy == 0) break;
      const int64_t y = side == 0 ? cj - dy : cj + dy;
      if (y < rowLo || y > rowHi) continue;
      const TBodyPen::Row row = pen.RowAt(int(y - buf.Top));
      if (pen.IsTransparent())
        WriteRow<true>(pen, row, xlo, xhi, ci, dxMin, px, buf.Left);
      else
        WriteRow<false>(pen, row, xlo, xhi, ci, dxMin, px, buf.Left);
    }
  }
}

}  // namespace vx::space
