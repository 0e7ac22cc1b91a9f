// The polygons file (exercise files of type tng and their ".sample"
// companions): text with blank-separated numbers and CR LF line ends.
//
//   line 1   Scale OriginX OriginY Angle LatticeA.x LatticeA.y LatticeB.x LatticeB.y Mosaic
//   line 2   number of pieces N
//   N lines  Kind Color TextureIndex X1 Y1 X2 Y2 ...   (one piece each)
//
// Reals are written in a 23-character scientific field (" 1.50000000000000E+0000").
// Reading takes the numbers in order, skipping blanks and line ends; a piece's
// vertices run to the end of its line. A file that breaks the format or the
// board's limits (MaxParts pieces, MaxVertices vertices) raises EInOutError.
#pragma once
#include <string>
#include <string_view>

#include "polygons/model/TngDoc.h"

namespace vx::tng {

// Reads a whole file's text into `doc` (its pieces and view settings are
// replaced only when the whole text is good; on an error `doc` is unchanged).
void ReadTngText(std::string_view text, TTngDoc& doc);
// The file's text for `doc`.
std::string WriteTngText(const TTngDoc& doc);

// A real in the file's 23-character scientific form.
std::string FormatTngReal(double v);

// The same on files (course-logic paths); failures raise EInOutError.
void LoadTngFile(const std::string& path, TTngDoc& doc);
void SaveTngFile(const std::string& path, const TTngDoc& doc);

}  // namespace vx::tng
