// The ruler-and-compass constructions of the tools: midpoint, parallel,
// perpendicular, bisector and arc. Each builds its hidden helper objects and
// one visible result on the board of its inputs, so the result follows the
// inputs when they move, and undo takes the helpers away with the result.
// The two refusals tell the pupil why through the board's ShowMessage and
// create nothing.
#pragma once
#include <string>

#include "geometry/model/GeoObjects.h"

namespace vx::geo {

// "Точка лежит на прямой" and "Точки не лежат на окружности".
std::string PointOnLineMessage();
std::string PointsNotOnCircleMessage();

// Whether m is built on the straight figure: it lies on it or defines it.
bool LiesOn(const TPoint& m, const TFigureLine& line);

// The image of P2 under the homothety about P1 with coefficient 0.5.
TPoint* MakeMidpoint(TFigureLine& line);
// The line through m parallel to `line`; nullptr (refused) when m lies on it.
TLine* MakeParallel(TFigureLine& line, TPoint& m);
// The line through m perpendicular to `line`.
TLine* MakePerpendicular(TFigureLine& line, TPoint& m);
// The bisector of the angle p-q-r (vertex q).
TLine* MakeBisector(TPoint& p, TPoint& q, TPoint& r);
// The arc of `circle` counter-clockwise from s to e; nullptr (refused) when s
// and e are not at the same distance from the centre.
TArc* MakeArc(TCircle& circle, TPoint& s, TPoint& e);

}  // namespace vx::geo
