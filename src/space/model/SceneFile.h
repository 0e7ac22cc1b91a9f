// The scene file: a text file of CR LF lines holding the body count and one
// record per body. Reals have a fixed 23-character scientific form
// (" 3.00000000000000E+0001"); the reader accepts any decimal numbers
// separated by blanks.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "space/model/Math3D.h"

namespace vx::space {

class TSpaceScene;

// One real in the fixed form: a sign position (blank or "-"), one digit, a
// point, 14 digits, "E", the exponent's sign and four digits. A value that is
// not finite is written as the nearest finite float (NaN as 0), so that the
// file can always be read back.
std::string FormatSceneReal(double v);
// Three reals joined by single blanks.
std::string FormatScenePoint(const TPoint3D& p);
// Appends a line and its CR LF.
void AppendLine(std::string& out, std::string_view line);

// The whole file for the scene's bodies in list order.
std::string WriteSceneText(const TSpaceScene& scene);

// No school scene comes near these; a file past them is refused rather than
// filling the memory.
inline constexpr std::size_t kMaxSceneVertices = 1000000;
inline constexpr std::size_t kMaxSceneFaces = 1000000;

// Reads a scene file's text, appending its bodies to the scene (which the
// caller has emptied). Raises EInOutError for a word that is not a number, a
// count that is negative or runs past the end of the file, a kind code that is
// not in the table, a face index not smaller than the vertex count, a real
// that is out of range, or a scene of more bodies than a board can hold or
// more vertices or faces than the caps above.
// Bodies read before the error stay in the scene. Past the end of the text
// nothing more is read.
void ReadSceneText(std::string_view text, TSpaceScene& scene);

}  // namespace vx::space
