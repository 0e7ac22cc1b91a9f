/*
 * Converts between board and screen coordinates, clips polygons to a rectangle, and finds the
 * snaps and mosaic translations of a board. Pieces use y pointing up, while the screen and the
 * lattice vectors use y pointing down, so signs flip wherever the two meet. Both snap searches
 * measure in board units against one pixel distance divided by the scale. EffectiveLattice fills
 * in missing vectors, and DefaultLattice stores them for MosaicOffset, which reads only the stored
 * ones.
 */
#include "polygons/model/TngGeometry.h"

#include <cmath>
#include <limits>

namespace vx::tng {

namespace {

constexpr double kSnapPixels2 = 900;  // 30 pixels, squared

// Squared like the distances it is compared with, which saves a root: at scale 2 the limit is 900
// / 4 = 225, that is 15 board units.
double SnapLimit(double scale) { return kSnapPixels2 / (scale * scale); }

}  // namespace

// Clamping comes before the conversion because a double outside the range of int has no defined
// result there. Infinities end at a limit; NaN gives 0 even if 0 lies outside lo..hi.
int RoundClamped(double v, double lo, double hi) {
  if (std::isnan(v)) return 0;
  if (v < lo) v = lo;
  if (v > hi) v = hi;
  return int(std::nearbyint(v));
}

// With Scale 2, OriginX 10 and Width 400, x = 15 lands at 5 * 2 + 200 = 210, and ToBoard takes 210
// back to 15.
TIntPoint TTngView::ToScreen(double x, double y) const {
  const double sx = (x - Doc.OriginX) * Doc.Scale + Width / 2;
  const double sy = -(y - Doc.OriginY) * Doc.Scale + Height / 2;
  return {RoundClamped(sx, -2147483647.0, 2147483647.0), RoundClamped(sy, -10000.0, 10000.0)};
}

TXY TTngView::ToBoard(int sx, int sy) const {
  return {(sx - Width / 2) / Doc.Scale + Doc.OriginX, (Height / 2 - sy) / Doc.Scale + Doc.OriginY};
}

// Cuts the polygon by one side of the rectangle after another, each pass working on the result of
// the last. Points on the border count as inside. A polygon wholly outside leaves pts empty; one
// wholly inside is returned untouched.
void ClipPolygon(std::vector<TIntPoint>& pts, const TIntRect& r) {
  bool inside = true;
  for (const TIntPoint& p : pts)
    if (p.X < r.Left || p.X > r.Right || p.Y < r.Top || p.Y > r.Bottom) inside = false;
  if (inside || pts.empty()) return;
  struct P { double x, y; };
  std::vector<P> poly;
  poly.reserve(pts.size());
  for (const TIntPoint& p : pts) poly.push_back({double(p.X), double(p.Y)});
  // One edge of the rectangle at a time: axis 0 is x, 1 is y; keep the side
  // where the coordinate is >= limit (sign 1) or <= limit (sign -1).
  const struct { int axis; double limit; int sign; } edges[4] = {
      {0, double(r.Left), 1}, {0, double(r.Right), -1}, {1, double(r.Top), 1}, {1, double(r.Bottom), -1}};
  for (const auto& e : edges) {
    std::vector<P> out;
    out.reserve(poly.size() + 4);
    auto coord = [&](const P& p) { return e.axis == 0 ? p.x : p.y; };
    auto in = [&](const P& p) { return (coord(p) - e.limit) * e.sign >= 0; };
    for (size_t i = 0; i < poly.size(); ++i) {
      const P& a = poly[i];
      const P& b = poly[(i + 1) % poly.size()];
      const bool ina = in(a), inb = in(b);
      if (ina) out.push_back(a);
      if (ina != inb) {
        // The ends lie on different sides, so the divisor is not zero. For limit 0 and x from -10
        // to 30, t = 10 / 40 = 0.25.
        const double t = (e.limit - coord(a)) / (coord(b) - coord(a));
        P c{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        (e.axis == 0 ? c.x : c.y) = e.limit;
        out.push_back(c);
      }
    }
    poly = std::move(out);
    if (poly.empty()) break;
  }
  pts.clear();
  for (const P& p : poly)
    pts.push_back({RoundClamped(p.x, r.Left, r.Right), RoundClamped(p.y, r.Top, r.Bottom)});
}

// Returns the shift that brings a vertex of the piece onto the nearest vertex of another piece of
// whatever kind. The comparison is strict: a pair exactly at the limit does not snap, and of
// equally near pairs the first found wins.
std::optional<TVertexSnap> FindVertexSnap(const TTngDoc& doc, int index) {
  if (index < 0 || index >= doc.Count()) return std::nullopt;
  const TPart& moved = doc.Parts[index];
  double best = SnapLimit(doc.Scale);
  std::optional<TVertexSnap> found;
  for (int k = 0; k < doc.Count(); ++k) {
    if (k == index) continue;
    const TPart& other = doc.Parts[k];
    for (int a = 0; a < moved.Count; ++a)
      for (int b = 0; b < other.Count; ++b) {
        const double dx = other.Points[b].X - moved.Points[a].X;
        const double dy = other.Points[b].Y - moved.Points[a].Y;
        const double d2 = dx * dx + dy * dy;
        if (d2 < best) {
          best = d2;
          found = TVertexSnap{k, dx, dy};
        }
      }
  }
  return found;
}

TLattice EffectiveLattice(const TTngDoc& doc) {
  TLattice out{doc.LatticeA, doc.LatticeB};
  double minX = std::numeric_limits<double>::infinity(), maxX = -minX, minY = minX, maxY = -minX;
  bool any = false;
  for (const TPart& p : doc.Parts) {
    if (p.Kind != pkMovable) continue;
    any = true;
    for (int i = 0; i < p.Count; ++i) {
      minX = std::min(minX, p.Points[i].X);
      maxX = std::max(maxX, p.Points[i].X);
      minY = std::min(minY, p.Points[i].Y);
      maxY = std::max(maxY, p.Points[i].Y);
    }
  }
  if (!any || minX > maxX) return out;  // no movable piece, or none with a vertex
  if (out.A == TXY{}) {
    const double w = std::nearbyint(maxX) - std::nearbyint(minX);
    if (std::isfinite(w)) out.A = {w, 0};
  }
  if (out.B == TXY{}) {
    // Minimum less maximum, hence negative: pieces spanning y from 0 to 100 give B = (0, -100),
    // one height upwards in the lattice's y-down axes.
    const double h = std::nearbyint(minY) - std::nearbyint(maxY);
    if (std::isfinite(h)) out.B = {0, h};
  }
  return out;
}

void DefaultLattice(TTngDoc& doc) {
  const TLattice l = EffectiveLattice(doc);
  doc.LatticeA = l.A;
  doc.LatticeB = l.B;
}

// The sum is scaled and rounded once, so rounding errors do not add up over distant copies.
TIntPoint MosaicOffset(const TTngDoc& doc, int i, int j) {
  constexpr double lim = 1e9;
  const TXY& a = doc.LatticeA;
  const TXY& b = doc.LatticeB;
  return {RoundClamped((i * a.X + j * b.X) * doc.Scale, -lim, lim),
          RoundClamped((i * a.Y + j * b.Y) * doc.Scale, -lim, lim)};
}

// A piece is also compared with itself, since its copy may touch it. A vertex paired with itself
// gives a distance equal to v, so a very short v can snap to zero, which EffectiveLattice takes as
// not set.
bool SnapLattice(const TTngDoc& doc, TXY& v) {
  double best = SnapLimit(doc.Scale);
  std::optional<TXY> bestD;
  for (const TPart& P : doc.Parts) {
    if (P.Kind != pkMovable) continue;
    for (const TPart& Q : doc.Parts) {
      if (Q.Kind != pkMovable) continue;
      for (int a = 0; a < P.Count; ++a)
        for (int b = 0; b < Q.Count; ++b) {
          // In the lattice's own axes (y down): q + v - p.
          const double dx = Q.Points[b].X + v.X - P.Points[a].X;
          const double dy = -Q.Points[b].Y + v.Y + P.Points[a].Y;
          const double d2 = dx * dx + dy * dy;
          if (d2 < best) {
            best = d2;
            bestD = TXY{dx, dy};
          }
        }
    }
  }
  if (!bestD) return false;
  // The found difference is what v overshoots by, so it is subtracted; v stays unchanged when
  // nothing is near.
  v.X -= bestD->X;
  v.Y -= bestD->Y;
  return true;
}

}  // namespace vx::tng
