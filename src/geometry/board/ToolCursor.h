// The board's side of the construction tools: the cursor of each tool. The
// tools themselves (codes, hints, click sequences) are the input state
// machine of the model, geometry/model/GeoInput.h.
#pragma once
#include "geometry/model/GeoInput.h"

namespace vx::geo {

// The board's cursor for a tool: a number of the cursor table (0 default).
int ToolCursor(int code);

}  // namespace vx::geo
