// The tools of the geometry board: their codes, the status hints and the
// board cursors of the tool table. The click sequences themselves are
// operations of the board (GeoTools.cpp for the mouse and the shared steps,
// GeoToolSteps.cpp for each tool's own step).
#pragma once
#include <cstdint>
#include <string>

namespace vx::geo {

// Tool codes (the form's buttons carry them as tags; exercises switch tools
// off by them).
enum TToolCode : std::uint8_t {
  tcHand = 0,
  tcPoint = 1,
  tcSegment = 2,
  tcVector = 4,
  tcRay = 5,
  tcLine = 6,
  tcCircle = 7,
  tcCompass = 8,  // circle of a given radius
  tcArc = 9,
  tcPolygon = 10,
  tcDisc = 11,
  tcRuler = 100,
  tcProtractor = 101,
  tcArea = 102,
  tcZoomIn = 130,
  tcZoomOut = 131,
  tcRotation = 202,
  tcSymmetry = 204,
  tcHomothety = 206,
  tcTranslation = 208,
  tcMidpoint = 220,
  tcPerpendicular = 221,
  tcParallel = 222,
  tcBisector = 223,
  tcBrush = 230,
  tcNamingPen = 240,
  tcMarker = 254,
  tcEraser = 255,
};

// Stages of a click sequence (ClickStage).
enum TClickStage : std::uint8_t {
  csIdle = 0,
  csPanning = 1,     // the hand tool drags the plane
  csFirstPoint = 2,  // first point of a two-click figure, or first radius end
  csProtractor = 3,  // vertex and one side point taken
  csCompass = 4,     // both radius ends taken
};

// The status hint of a tool (code page), "" for a code that is no tool.
std::string ToolHint(int code);
// The hint that replaces it once a transformation tool has its centre, axis
// or vector; "" for the other tools.
std::string TransformHint(int code);
// The board's cursor for a tool: a number of the cursor table (0 default).
int ToolCursor(int code);
// Whether the code is one of the tools of the table.
bool IsTool(int code);

}  // namespace vx::geo
