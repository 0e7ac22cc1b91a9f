/*
 * Reads a solid's sizes off its geometry and changes them by moving corners or setting a radius. A
 * polyhedron stores no sizes, so the corner numbers carry the meaning: corner 0 is a pyramid's
 * apex, while a prism has one base in 0 to n - 1 and the other from n on. SetSize measures first
 * through MeasureSize, which also turns away an unfit kind or a short corner list, then scales by
 * the ratio of new size to old.
 */
#include "space/model/BodySizes.h"

#include <cmath>
#include <numbers>

namespace vx::space {

namespace {

using TSizes = std::vector<TBodySize>;

const TPolygonicObject3D* Poly(const TObject3D& b) { return dynamic_cast<const TPolygonicObject3D*>(&b); }
TPolygonicObject3D* Poly(TObject3D& b) { return dynamic_cast<TPolygonicObject3D*>(&b); }
const TAxialBody* Axial(const TObject3D& b) { return dynamic_cast<const TAxialBody*>(&b); }

bool HasSize(int kind, TBodySize s) {
  for (TBodySize k : SizesOfKind(kind))
    if (k == s) return true;
  return false;
}

// Enough corners for every rule of the body's kind.
bool HasCorners(const TPolygonicObject3D& p) {
  switch (p.Kind) {
    case kKindCube:
    case kKindParallelepiped:
      return p.Vertices.size() >= 8;
    case kKindTetrahedron:
      return p.Vertices.size() >= 4;
    case kKindPyramid:
    case kKindPrism:
      return SideCountOf(p) > 0;
    default:
      return false;
  }
}

double D(const TPolygonicObject3D& p, std::size_t i, std::size_t j) {
  return Distance(p.Vertices[i], p.Vertices[j]);
}

// Both ends are inclusive, and from must not exceed to.
TPoint3D Mean(const TPolygonicObject3D& p, std::size_t from, std::size_t to) {
  double x = 0, y = 0, z = 0;
  for (std::size_t i = from; i <= to; ++i) {
    x += p.Vertices[i].x;
    y += p.Vertices[i].y;
    z += p.Vertices[i].z;
  }
  double n = double(to - from + 1);
  return {float(x / n), float(y / n), float(z / n)};
}

void Scale(TPolygonicObject3D& p, std::size_t i, std::size_t about, double k) {
  p.Vertices[i] = ScaleAbout(p.Vertices[about], p.Vertices[i], k);
}

// Inverts side = 2 R sin(pi / n) for a regular base: a hexagon with side 30 gives 15 / 0.5 = 30.
// The caller must have checked HasCorners, or n may be 0. A pyramid's side starts at corner 1
// because 0 is the apex.
double BaseRadius(const TPolygonicObject3D& p) {
  int n = SideCountOf(p);
  double side = p.Kind == kKindPyramid ? D(p, 1, 2) : D(p, 0, 1);
  return (side / 2) / std::sin(std::numbers::pi / n);
}

}  // namespace

int SideCountOf(const TObject3D& body) {
  const TPolygonicObject3D* p = Poly(body);
  if (!p) return 0;
  const std::size_t v = p->Vertices.size();
  int n = 0;
  // The cast comes before the subtraction, so an empty vertex list gives -1 and ends as 0 instead
  // of wrapping round.
  if (p->Kind == kKindPyramid) n = int(v) - 1;
  if (p->Kind == kKindPrism) n = int(v / 2);
  return n >= 3 ? n : 0;
}

std::vector<TBodySize> SizesOfKind(int kind) {
  switch (kind) {
    case kKindCube:
    case kKindTetrahedron:
      return {TBodySize::Edge};
    case kKindPyramid:
    case kKindPrism:
    case kKindConus:
    case kKindCilinder:
      return {TBodySize::BaseRadius, TBodySize::Height};
    case kKindParallelepiped:
      return {TBodySize::Length, TBodySize::Width, TBodySize::Height};
    case kKindSphere:
      return {TBodySize::Radius};
    default:
      return {};
  }
}

double PyramidHeight(const TObject3D& body, double baseRadius) {
  const TPolygonicObject3D* p = Poly(body);
  if (!p || p->Kind != kKindPyramid || !HasCorners(*p)) return 0;
  double l = D(*p, 0, 1);
  // Apex, base centre and base corner form a right triangle: a lateral edge of 50 over radius 30
  // gives height 40.
  double h2 = l * l - baseRadius * baseRadius;
  return h2 > 0 ? std::sqrt(h2) : 0;
}

double MeasureSize(const TObject3D& body, TBodySize size) {
  // This filter lets the branches below skip checks: a sphere can only be asked for Radius, and an
  // axial body only for BaseRadius or Height.
  if (!HasSize(body.Kind, size)) return 0;
  if (const TSphere* s = dynamic_cast<const TSphere*>(&body)) return s->Radius;
  if (const TAxialBody* a = Axial(body))
    return size == TBodySize::BaseRadius ? double(a->Radius) : Distance(a->P1, a->P2);
  const TPolygonicObject3D* p = Poly(body);
  if (!p || !HasCorners(*p)) return 0;
  switch (p->Kind) {
    case kKindCube:
    case kKindTetrahedron:
      return D(*p, 0, 1);
    case kKindPyramid:
      return size == TBodySize::BaseRadius ? BaseRadius(*p) : PyramidHeight(*p, BaseRadius(*p));
    case kKindPrism:
      // Corner n is the partner of corner 0 in the other base, so this is the lateral edge, equal
      // to the height in a right prism.
      return size == TBodySize::BaseRadius ? BaseRadius(*p) : D(*p, 0, std::size_t(SideCountOf(*p)));
    case kKindParallelepiped:
      if (size == TBodySize::Length) return D(*p, 0, 1);
      if (size == TBodySize::Width) return D(*p, 0, 3);
      return D(*p, 0, 4);
  }
  return 0;
}

bool SetSize(TObject3D& body, TBodySize size, double v) {
  // Written as a negation so that NaN is refused too.
  if (!(v > 0) || !std::isfinite(v)) return false;
  const double old = MeasureSize(body, size);
  // A positive old size also proves that the corners exist, so the loops below index without
  // checking again.
  if (!(old > 0) || !std::isfinite(old)) return false;
  const double k = v / old;

  if (TSphere* s = dynamic_cast<TSphere*>(&body)) {
    s->Radius = float(v);
    return true;
  }
  if (TAxialBody* a = dynamic_cast<TAxialBody*>(&body)) {
    if (size == TBodySize::BaseRadius)
      a->Radius = float(v);
    else
      a->P1 = ScaleAbout(a->P2, a->P1, k);  // the base at P2 stays
    return true;
  }
  TPolygonicObject3D* p = Poly(body);
  if (!p) return false;
  switch (p->Kind) {
    case kKindCube:
      for (std::size_t i = 1; i < 8; ++i) Scale(*p, i, 0, k);
      return true;
    case kKindTetrahedron:
      for (std::size_t i = 1; i < 4; ++i) Scale(*p, i, 0, k);
      return true;
    case kKindPyramid: {
      const std::size_t n = std::size_t(SideCountOf(*p));
      // Taken before any corner moves, since a half-scaled base has another mean. Scaling the base
      // leaves its centre and the apex in place, so the height holds; scaling the apex leaves the
      // base alone.
      const TPoint3D c = Mean(*p, 1, n);
      if (size == TBodySize::BaseRadius) {
        for (std::size_t i = 1; i <= n; ++i) p->Vertices[i] = ScaleAbout(c, p->Vertices[i], k);
      } else {
        p->Vertices[0] = ScaleAbout(c, p->Vertices[0], k);
      }
      return true;
    }
    case kKindPrism: {
      const std::size_t n = std::size_t(SideCountOf(*p));
      if (size == TBodySize::BaseRadius) {
        const TPoint3D c1 = Mean(*p, 0, n - 1), c2 = Mean(*p, n, 2 * n - 1);
        for (std::size_t i = 0; i < n; ++i) p->Vertices[i] = ScaleAbout(c1, p->Vertices[i], k);
        for (std::size_t i = n; i < 2 * n; ++i) p->Vertices[i] = ScaleAbout(c2, p->Vertices[i], k);
      } else {
        // Each corner slides along its own lateral edge and the base 0 to n - 1 stays: with n = 4,
        // corner 5 moves along the line from corner 1.
        for (std::size_t i = 0; i < n; ++i) Scale(*p, n + i, i, k);
      }
      return true;
    }
    case kKindParallelepiped:
      if (size == TBodySize::Length) {
        // Four parallel edges are scaled, each from an end that stays, so the opposite face keeps
        // its place. No anchor is itself moved in the same row, so the order of the calls is free.
        Scale(*p, 1, 0, k), Scale(*p, 2, 3, k), Scale(*p, 5, 4, k), Scale(*p, 6, 7, k);
      } else if (size == TBodySize::Width) {
        Scale(*p, 3, 0, k), Scale(*p, 2, 1, k), Scale(*p, 7, 4, k), Scale(*p, 6, 5, k);
      } else {
        Scale(*p, 4, 0, k), Scale(*p, 5, 1, k), Scale(*p, 6, 2, k), Scale(*p, 7, 3, k);
      }
      return true;
  }
  return false;
}

}  // namespace vx::space
