// The Qt cursor of a number of the cursor table.
#pragma once
#include <QCursor>

namespace vx {

QCursor CursorOf(int number);

}  // namespace vx
