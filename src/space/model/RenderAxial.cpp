// Drawing cylinders and cones by casting each pixel's line of sight (a line
// parallel to z) against the body.
//
// With the axis D = P2 - P1 = (dx, dy, dz), L^2 = |D|^2, h^2 = dx^2 + dy^2 and,
// for the pixel, r = (x - P1.x, y - P1.y), w = r.x*dx + r.y*dy and
// c = r.x*dy - r.y*dx, a point of the line at depth z1 + t lies at axial
// position u = (w + t*dz) / L^2 (0 at P1, 1 at P2). The two crossings of the
// line with the body's surface are written here in a form that never divides
// by dz, so that axes parallel to the screen and axes close to it are drawn
// as exactly as any other:
//   cylinder  E = h^2 R^2 - c^2,
//             t = (w*dz -+ L*sqrt(E)) / h^2
//   cone      E = R^2 (|r|^2 dz^2 + w^2) - L^2 c^2,  q = h^2 L^2 - R^2 dz^2,
//             u = (L^2 w -+ dz*sqrt(E)) / q,
//             t = (w*dz*(L^2 + R^2) -+ L^2 sqrt(E)) / q
// E < 0 means the line misses the (infinite) surface. The first sign gives
// the nearer crossing, the second the farther one.
//
// The work is limited to the bounding box, and a row ends at the first missed
// pixel after a drawn one: the outline is convex, so nothing more of the body
// lies on that row. The rows themselves are all visited: where the outline is
// thinner than a pixel (near a cone's apex) a row can hold no pixel centre of
// the body while the rows after it do.
#include <algorithm>
#include <cmath>

#include "space/model/RenderPen.h"

namespace vx::space {

using namespace render;

namespace {

template <bool Cone>
void DrawAxial(const TAxialBody& body, TDepthRenderer& target, const TClipRect& clipRect) {
  const double x1 = body.P1.x, y1 = body.P1.y, z1 = body.P1.z;
  const double x2 = body.P2.x, y2 = body.P2.y, z2 = body.P2.z;
  const double R = body.Radius;
  for (double v : {x1, y1, z1, x2, y2, z2, R})
    if (!Finite(v)) return;
  if (!(R > 0)) return;  // no radius, nothing to see
  const double dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
  const double h2 = dx * dx + dy * dy, L2 = h2 + dz * dz;
  if (!(L2 > 0) || !Finite(L2)) return;  // both ends at one point
  const double L = std::sqrt(L2), R2 = R * R;

  // Bounding box, cut to the clip rectangle. A cone's apex needs no margin.
  const TClipRect clip = Visible(target, clipRect);
  const double m1 = Cone ? 0 : R;
  int64_t bx0 = std::min(RoundClamp(x1 - m1), RoundClamp(x2 - R));
  int64_t bx1 = std::max(RoundClamp(x1 + m1), RoundClamp(x2 + R));
  int64_t by0 = std::min(RoundClamp(y1 - m1), RoundClamp(y2 - R));
  int64_t by1 = std::max(RoundClamp(y1 + m1), RoundClamp(y2 + R));
  bx0 = std::max<int64_t>(bx0, clip.Left);
  bx1 = std::min<int64_t>(bx1, clip.Right - 1);
  by0 = std::max<int64_t>(by0, clip.Top);
  by1 = std::min<int64_t>(by1, clip.Bottom - 1);
  if (bx0 > bx1 || by0 > by1) return;

  const TBodyColor capColor = Shade(body.Color, std::fabs(dz) / L);
  const double invL2 = 1 / L2;
  const double invH2 = h2 > 0 ? 1 / h2 : 0;
  // A cone seen exactly along one of its side lines has q = 0; a q a hair
  // above it draws the same picture without dividing by zero.
  double q = h2 * L2 - R2 * dz * dz;
  if (q == 0) q = L2 * L2 * 1e-12;
  const double invQ = 1 / q;

  const TClipRect& buf = target.ClipRect();
  TBodyPen pen(target, body);
  for (int64_t y = by0; y <= by1; ++y) {
    const TBodyPen::Row row = pen.RowAt(int(y - buf.Top));
    const double ry = double(y) - y1;
    bool drew = false;
    for (int64_t x = bx0; x <= bx1; ++x) {
      const double rx = double(x) - x1;
      const double w = rx * dx + ry * dy;
      const double c = rx * dy - ry * dx;
      bool side = false, base = false;
      double tn = 0, un = 0, k = 0;
      if constexpr (!Cone) {
        if (h2 == 0) {
          // Axis along the line of sight: only the nearer base shows.
          if (rx * rx + ry * ry > R2) {
            if (drew) break;
            continue;
          }
          base = true;
        } else {
          const double e = h2 * R2 - c * c;
          if (e < 0) {
            if (drew) break;
            continue;
          }
          const double s = L * std::sqrt(e);
          tn = (w * dz - s) * invH2;
          const double tf = (w * dz + s) * invH2;
          un = (w + tn * dz) * invL2;
          const double uf = (w + tf * dz) * invL2;
          if (0 <= un && un <= 1) {
            side = true;
            k = std::fabs(tn - un * dz) / R;
          } else if ((0 <= uf && uf <= 1) || un * uf < 0) {
            base = true;
          }
        }
      } else {
        const double e = R2 * ((rx * rx + ry * ry) * dz * dz + w * w) - L2 * c * c;
        if (e < 0) {
          if (drew) break;
          continue;
        }
        const double s = std::sqrt(e);
        un = (L2 * w - dz * s) * invQ;
        const double uf = (L2 * w + dz * s) * invQ;
        if (0 < un && un <= 1) {
          side = true;
          tn = (w * dz * (L2 + R2) - L2 * s) * invQ;
          k = -(tn - un * dz) / (un * R);
        } else if (0 <= uf && uf <= 1) {
          base = true;
        }
      }
      const int col = int(x - buf.Left);
      if (side) {
        pen.Put(row, col, float(z1 + tn), Shade(body.Color, k));
        drew = true;
      } else if (base && dz != 0) {
        // The nearer of the planes across the axis through P1 and P2.
        const double zp1 = z1 - w / dz;
        const double zp2 = z2 - ((double(x) - x2) * dx + (double(y) - y2) * dy) / dz;
        pen.Put(row, col, float(std::min(zp1, zp2)), capColor);
        drew = true;
      }
    }
  }
}

}  // namespace

void TCilinder::Draw(TDepthRenderer& target, const TClipRect& clip) const {
  DrawAxial<false>(*this, target, clip);
}

void TConus::Draw(TDepthRenderer& target, const TClipRect& clip) const {
  DrawAxial<true>(*this, target, clip);
}

}  // namespace vx::space
