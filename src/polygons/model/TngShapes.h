// The area arithmetic of grading a polygons board, on Boost.Geometry: pieces
// as polygons, the figure they make together, the overlap of two pieces and
// the search for the move, turn and mirror image that lays one figure onto
// another. Only the polygons model includes this header.
#pragma once
// GCC takes the box that Boost.Geometry 1.74 grows inside its overlay for
// one that may be read before it is set; it is not.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#pragma GCC diagnostic pop

#include <vector>

#include "polygons/model/TngDoc.h"

namespace vx::tng {

namespace bg = boost::geometry;
using TShapePoint = bg::model::d2::point_xy<double>;
using TShapePolygon = bg::model::polygon<TShapePoint>;
using TShape = bg::model::multi_polygon<TShapePolygon>;
using TShapeBox = bg::model::box<TShapePoint>;

// A piece as a polygon shifted by (dx, dy), its ring closed and turned the
// way the library counts. A piece of fewer than three vertices or of no area
// gives an empty polygon; one whose sides cross each other raises EInOutError
// naming `what` (its number on its board).
TShapePolygon PiecePolygon(const TPart& piece, const std::string& what, double dx = 0, double dy = 0);

// The box around a polygon's outline.
TShapeBox BoxOf(const TShapePolygon& poly);

// The figure that polygons make together (their union), joined pairwise
// so that no step works on more than half of them.
TShape UnionOf(const std::vector<TShapePolygon>& pieces);

// The area two shapes share.
template <class A, class B>
double CommonArea(const A& a, const B& b) {
  TShape common;
  bg::intersection(a, b, common);
  return bg::area(common);
}

// A move, a turn about the figure's centre and, first, a mirror image in the
// vertical line through it: p -> Rotate(Mirror(p - From)) + To.
struct TPlacement {
  TShapePoint From{0, 0}, To{0, 0};
  double Angle = 0;  // radians, anticlockwise
  bool Mirrored = false;
};
TShape Place(const TShape& shape, const TPlacement& placement);

// The placements worth trying to lay `figure` onto `target`: centroid onto
// centroid, and each turn (with and without a mirror image) that lays a side
// of the figure along the longest side of the target, sides equal within
// `tolerance` (board units). Sides are read after merging the corners that
// stray less than half the tolerance from a straight line.
std::vector<TPlacement> CandidatePlacements(const TShape& figure, const TShape& target, double tolerance);

}  // namespace vx::tng
