// Drawing a polyhedron: each face is culled by the body's winding, shaded
// flat by how directly it faces the viewer, cut into a fan of triangles and
// filled row by row with linearly interpolated depth.
#include <algorithm>
#include <cmath>
#include <utility>

#include "space/model/RenderPen.h"

namespace vx::space {

using namespace render;

namespace {

struct TVec {
  double x, y, z;
};

TVec Cross(const TVec& a, const TVec& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

TVec At(const TPoint3D& p) { return {p.x, p.y, p.z}; }

double Length(const TVec& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// The normal of a face from its first three corners. When those lie on one
// line, the normal of the whole polygon (Newell's sum over its edges) stands
// in, so a face with a straight first corner still shows; a face of no area
// gives the zero vector.
TVec FaceNormal(const std::vector<TPoint3D>& v, const TFace& f) {
  TVec a = At(v[f[0]]), b = At(v[f[1]]), c = At(v[f[2]]);
  TVec n = Cross({b.x - a.x, b.y - a.y, b.z - a.z}, {c.x - a.x, c.y - a.y, c.z - a.z});
  if (Length(n) > 0) return n;
  n = {0, 0, 0};
  for (std::size_t i = 0; i < f.size(); ++i) {
    TVec p = At(v[f[i]]), q = At(v[f[(i + 1) % f.size()]]);
    n.x += (p.y - q.y) * (p.z + q.z);
    n.y += (p.z - q.z) * (p.x + q.x);
    n.z += (p.x - q.x) * (p.y + q.y);
  }
  return n;  // points the same way as (V1 - V0) x (V2 - V0) of a convex face
}

class TTriangleFiller {
 public:
  TTriangleFiller(TDepthRenderer& target, const TClipRect& clip, TBodyPen& pen)
      : FBuf(target.ClipRect()), FClip(clip), FPen(pen) {}

  void Fill(TVec a, TVec b, TVec c, TBodyColor color) {
    if (FClip.Right <= FClip.Left || FClip.Bottom <= FClip.Top) return;
    for (const TVec* p : {&a, &b, &c})
      if (!Finite(p->x) || !Finite(p->y) || !Finite(p->z)) return;
    if (b.y > c.y) std::swap(b, c);
    if (a.y > c.y) std::swap(a, c);
    if (a.y > b.y) std::swap(a, b);
    const int top = FClip.Top, last = FClip.Bottom - 1;
    const int ya = TruncClamp(a.y, top, last), yb = TruncClamp(b.y, top, last),
              yc = TruncClamp(c.y, top, last);
    if (yc == ya) return;
    FColor = color;
    const double sxAC = (c.x - a.x) / (c.y - a.y), szAC = (c.z - a.z) / (c.y - a.y);
    if (yb > ya) {
      const double sxAB = (b.x - a.x) / (b.y - a.y), szAB = (b.z - a.z) / (b.y - a.y);
      for (int y = ya; y <= yb; ++y) {
        if (!(a.y <= y && y <= b.y)) continue;
        const double t = y - a.y;
        Span(y, a.x + t * sxAC, a.z + t * szAC, a.x + t * sxAB, a.z + t * szAB);
      }
    }
    if (yc > yb) {
      const double sxBC = (c.x - b.x) / (c.y - b.y), szBC = (c.z - b.z) / (c.y - b.y);
      for (int y = yb; y <= yc; ++y) {
        if (!(b.y <= y && y <= c.y)) continue;
        const double t = y - a.y, u = y - b.y;
        Span(y, a.x + t * sxAC, a.z + t * szAC, b.x + u * sxBC, b.z + u * szBC);
      }
    }
  }

 private:
  // One row between the rounded ends. Ends that round to the same column give
  // no pixel. Depth runs linearly between the true ends, and only the columns
  // inside the clip rectangle are written, so a face that leaves the board
  // keeps its true depth on the board.
  void Span(int y, double xa, double za, double xb, double zb) {
    int64_t x1 = RoundClamp(xa), x2 = RoundClamp(xb);
    if (x1 == x2) return;
    if (x1 > x2) {
      std::swap(x1, x2);
      std::swap(za, zb);
    }
    const double dz = (zb - za) / double(x2 - x1);
    const int64_t lo = std::max<int64_t>(x1, FClip.Left), hi = std::min<int64_t>(x2, FClip.Right - 1);
    if (lo > hi) return;
    const TBodyPen::Row row = FPen.RowAt(y - FBuf.Top);
    if (FPen.IsTransparent())
      Run<true>(row, lo, hi, x1, za, dz);
    else
      Run<false>(row, lo, hi, x1, za, dz);
  }

  template <bool Blend>
  void Run(const TBodyPen::Row& row, int64_t lo, int64_t hi, int64_t x1, double za, double dz) {
    for (int64_t x = lo; x <= hi; ++x)
      FPen.PutAs<Blend>(row, int(x - FBuf.Left), float(za + double(x - x1) * dz), FColor);
  }

  const TClipRect& FBuf;
  TClipRect FClip;
  TBodyPen& FPen;
  TBodyColor FColor;
};

}  // namespace

void TPolygonicObject3D::Draw(TDepthRenderer& target, const TClipRect& clipRect) const {
  const TClipRect clip = Visible(target, clipRect);
  TBodyPen pen(target, *this);
  TTriangleFiller filler(target, clip, pen);
  const std::size_t count = Vertices.size();
  for (const TFace& f : Faces) {
    if (f.size() < 3) continue;
    bool inside = true;
    for (uint16_t i : f) inside = inside && i < count;
    if (!inside) continue;  // a face naming a missing corner is not drawn
    const TVec n = FaceNormal(Vertices, f);
    const double len = Length(n);
    if (!(len > 0) || !Finite(len)) continue;
    if (Orientation * n.z > 0) continue;  // turned away from the viewer
    const TBodyColor color = Shade(Color, std::fabs(n.z) / len);
    const TVec v0 = At(Vertices[f[0]]);
    for (std::size_t j = 1; j + 1 < f.size(); ++j)
      filler.Fill(v0, At(Vertices[f[j]]), At(Vertices[f[j + 1]]), color);
  }
}

}  // namespace vx::space
