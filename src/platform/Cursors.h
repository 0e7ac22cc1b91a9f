// The cursor table: the toolkit's standard cursors (negative numbers, 0 the
// default) and our own cursors 11 to 27, registered at start-up under the
// names the boards know them by ("ANGLE", "HAND", ...). The screen cursor
// overrides every window's cursor while it is not the default (the hourglass
// during a download).
#pragma once
#include <string>

namespace vx {

enum : int {
  crDefault = 0,
  crNone = -1,
  crArrow = -2,
  crCross = -3,
  crIBeam = -4,
  crSizeNESW = -6,
  crSizeNS = -7,
  crSizeNWSE = -8,
  crSizeWE = -9,
  crUpArrow = -10,
  crHourGlass = -11,
  crDrag = -12,
  crNoDrop = -13,
  crNo = -18,
  crHelp = -20,
  crHandPoint = -21,
  crSizeAll = -22,
};

// Our own cursors, by number.
enum : int {
  crAngle = 11, crHomotety, crPerenos, crRotate, crHandGet, crHand, crDelete, crCircul, crFill,
  crBrush, crPenLetter, crPenLine, crDistance, crSimmetry, crLupaPlus, crLupaMinus, crSound,
};

// Registers the cursors 11 to 27 from our pictures (needs the Qt application;
// without it nothing is registered). Safe to call again.
void RegisterCursors();
bool CursorRegistered(int number);
// The resource name of a cursor of the table ("ANGLE" for 11), "" otherwise.
std::string CursorName(int number);

// The screen cursor: crDefault lets each window show its own.
void SetScreenCursor(int number);
int ScreenCursor();

// The screen cursor is the hourglass while this lives (a download, a save):
// the default again at the end of the scope, however it ends.
class THourGlass {
 public:
  THourGlass() { SetScreenCursor(crHourGlass); }
  ~THourGlass() { SetScreenCursor(crDefault); }
  THourGlass(const THourGlass&) = delete;
  THourGlass& operator=(const THourGlass&) = delete;
};

}  // namespace vx
