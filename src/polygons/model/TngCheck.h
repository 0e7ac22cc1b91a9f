// Grading a polygons exercise. The author opts in with a criteria companion
// NAME.tng.2 beside the exercise: one line, "shape" or "cover"; the figure
// to make is the exercise's ".sample" (its movable pieces, or all its fixed
// pieces when it has none).
//   shape  the pupil's movable pieces together make the sample's figure, at
//          any place, turned or mirrored: the area of the difference of the
//          two (both ways) is under 0.5 % of the figure's;
//   cover  the pupil's movable pieces (in a mosaic, their copies over the
//          lattice) do not overlap (no two share more than 0.5 % of the
//          smaller one's area) and cover the sample's figure, where it lies
//          on the board or, when they cover nothing more than it, moved,
//          turned or mirrored onto it (under 0.5 % of it left bare).
// Verdicts as for constructions: right, "doesn't match the sample" and
// "the pieces overlap".
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "polygons/model/TngDoc.h"

namespace vx::tng {

enum class TTngCriterion { Shape, Cover };

// The share of the figure's area (of the smaller piece's for an overlap)
// that still counts as equal.
constexpr double kAreaTolerance = 0.005;

// Reads a criteria companion's text: one word, "shape" or "cover" (letter
// case and blanks around it do not matter, blank lines are skipped).
// Anything else is the author's error (BadCriteria naming `path`).
TTngCriterion ParseTngCriteria(std::string_view text, const std::string& path);
// The companion's text for a criterion: the word and CR LF.
std::string TngCriteriaText(TTngCriterion criterion);

// Verdicts (code page): "Фигура верная", "Фигура не совпадает с образцом",
// "Фигуры перекрываются".
std::string TngRightVerdict();
std::string TngWrongVerdict();
std::string TngOverlapVerdict();

struct TTngVerdict {
  std::uint8_t Code = 0;  // 1 right, 2 errors
  std::string Text;
};

// Grades the pupil's board against the sample. A sample without a figure is
// the author's error (BadCriteria naming `samplePath`); a piece whose sides
// cross raises EInOutError.
TTngVerdict CheckTng(const TTngDoc& pupil, const TTngDoc& sample, TTngCriterion criterion,
                     const std::string& samplePath);

}  // namespace vx::tng
