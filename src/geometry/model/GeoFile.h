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
// set as after a good load. Reading takes time and memory in proportion to
// the file's size (bench/geometry has the figures).
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "geometry/model/GeoDocument.h"

namespace vx::geo {

// The longest object name (and sound name) a file may give: no drawing needs
// more, and a name of megabytes would take the board seconds to draw.
inline constexpr std::size_t kMaxNameLength = 1000;
// The most objects a file may hold: school constructions have hundreds; a
// file of more is refused (EInOutError) rather than read for seconds.
inline constexpr std::size_t kMaxObjects = 200000;
// Likewise the vertices of one polygon, the formulas of a file and the length
// of one formula's text.
inline constexpr std::size_t kMaxPolygonVertices = 10000;
inline constexpr std::size_t kMaxFormulas = 10000;
inline constexpr std::size_t kMaxFormulaLength = 100000;

// Reads a construction file (a course-logic path).
void LoadFromFile(TGeoDocument& board, const std::string& path);
// Reads a construction from its bytes; `fileName` becomes FileName (the
// folder where step sounds are looked for).
void LoadFromText(TGeoDocument& board, std::string_view text, const std::string& fileName = {});

// Adds the objects of another construction of the same exercise (a hint)
// to the end of the board: the text's first `given` objects are the
// exercise's own, which the board holds as its first objects; the text's
// later objects are added, referring to those and to each other. Its view,
// formulas, step and tool list are not read. Returns how many objects were
// added. A bad line ends the reading as a load's does (what was added stays);
// a board without the exercise's objects takes nothing (EInOutError).
std::size_t AppendFromText(TGeoDocument& board, std::string_view text, std::size_t given);

// Writes the board's objects (not the redo stack), formulas, step and tool
// list. The file is replaced in one step.
void SaveToFile(const TGeoDocument& board, const std::string& path);
std::string SaveToText(const TGeoDocument& board);

}  // namespace vx::geo
