// The construction engine: keeps a construction consistent when a point
// moves, and the geometry the objects and tools use (intersections with their
// choice of root, the point transformations, projections, polygon area,
// perimeter and inside test). World coordinates, y pointing up.
//
// Where a result is undefined (a straight figure whose two points coincide,
// an axis of symmetry of zero length, a result that is not a finite number)
// the operations say so by returning false and the point keeps its position.
#pragma once
#include <vector>

#include "geometry/model/GeoObjects.h"

namespace vx::geo {

// Recomputes the point from what defines it and then every point that
// depends on it, directly or through others, each once and in list order.
// A point whose update is already in progress is left alone (the update guard).
void Update(TPoint& point);
// The objects whose look follows the point when it moves, in list order:
// the point, the objects that refer to it and those that refer to them, and
// so on; when a disc or polygon among them moves, the pieces too (a piece is
// cut by every disc and polygon of the board).
std::vector<TGeo*> Dependants(const TPoint& point);
// Recomputes every point of the board once, in list order (each from points
// already recomputed, since a point refers only to earlier objects).
void UpdateAll(TGeoDocument& board);
// Recomputes one point from its source, parents or figure, without its
// dependents. False when the point keeps its position.
bool ComputePoint(TPoint& point);

// Intersection of two figures (a straight figure first when there is one).
// (x, y) come in as the hint for choosing a root and go out as the result;
// rootNo is read and written: for line-line 0, or -1 when the point is off a
// ray or segment; for the circle cases 1 or 2, chosen by the hint while 0 and
// kept afterwards. False (nothing changed) for figures that do not intersect
// this way (polygons, pieces) and for a straight figure of zero length.
bool Intersect(const TFigure& first, const TFigure& second, double& x, double& y, int& rootNo);

// The image position of p. False when there is none (an axis of zero length,
// a transformation object of the wrong kind or missing, an unknown kind).
bool TransformPoint(const TPoint& p, const TGeoTransform& transform, double& x, double& y);
bool TransformXY(TXY p, const TGeoTransform& transform, TXY& image);

// Distance from p to the segment ab and its nearest point.
double SegmentDistance(TXY a, TXY b, TXY p, TXY& foot);

// Inside test with a ray in a random direction (odd crossings = inside).
bool PolygonContains(const TPolygon& polygon, double x, double y);
double PolygonArea(const TPolygon& polygon);
double PolygonPerimeter(const TPolygon& polygon);

inline TXY XY(const TPoint& p) { return {p.X, p.Y}; }

}  // namespace vx::geo
