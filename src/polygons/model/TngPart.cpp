/*
 * Edits the vertex list of one piece in place, touching just the first Count entries of its fixed
 * array.
 */
#include "polygons/model/TngPart.h"

#include <cmath>

namespace vx::tng {

bool TPart::AddPoint(double x, double y) {
  if (Count < 0 || Count >= MaxVertices) return false;
  Points[Count++] = {x, y};
  return true;
}

void TPart::Rotate(double radians, double cx, double cy) {
  const double c = std::cos(radians), s = std::sin(radians);
  for (int i = 0; i < Count; ++i) {
    // Both differences are taken before the vertex is overwritten, so the new y is still computed
    // from the old x.
    const double x = Points[i].X - cx, y = Points[i].Y - cy;
    Points[i] = {c * x - s * y + cx, s * x + c * y + cy};
  }
}

void TPart::Mirror(double cx) {
  // With cx = 5 a vertex at x = 3 lands at 7.
  for (int i = 0; i < Count; ++i) Points[i].X = 2 * cx - Points[i].X;
}

void TPart::Offset(double dx, double dy) {
  for (int i = 0; i < Count; ++i) {
    Points[i].X += dx;
    Points[i].Y += dy;
  }
}

void TPart::Assign(const TPart& source) {
  Kind = source.Kind;
  Visible = source.Visible;
  Color = source.Color;
  TextureIndex = source.TextureIndex;
  Count = source.Count;
  Points = source.Points;
}

}  // namespace vx::tng
