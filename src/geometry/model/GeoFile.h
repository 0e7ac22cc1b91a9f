// The construction file: a header line with the view, one line per object in
// list order, then the formulas, the step to open at and the tools switched
// off. Exercises, their companions and the pupil's saved work all use it.
// Plain code-page text with CR LF line ends; reals with "." whatever the
// locale.
//
// Loading clears the board first. A bad line (a number that does not
// convert, a reference to no object read so far or to an object of the wrong
// kind) ends the load with EConvertError or EInOutError whose message names
// the line; the objects read before it stay, and FileName and GivenCount are
// set as after a good load.
#pragma once
#include <string>
#include <string_view>

#include "geometry/model/GeoDocument.h"

namespace vx::geo {

// Reads a construction file (a course-logic path).
void LoadFromFile(TGeoDocument& board, const std::string& path);
// Reads a construction from its bytes; `fileName` becomes FileName (the
// folder where step sounds are looked for).
void LoadFromText(TGeoDocument& board, std::string_view text, const std::string& fileName = {});

// Writes the board's objects (not the redo stack), formulas, step and tool
// list. The file is replaced in one step.
void SaveToFile(const TGeoDocument& board, const std::string& path);
std::string SaveToText(const TGeoDocument& board);

}  // namespace vx::geo
