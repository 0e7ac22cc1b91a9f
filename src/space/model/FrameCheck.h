// Grading a frameworks scene against the answer the author keeps beside the
// exercise (NAME.ezk.answer, a scene file). The framework is the set of
// solid rods: cylinders that are not ghosts (transparent), template rods
// included when they are solid; each rod is an unordered pair of ends. Two
// rods are the same when both ends lie within 0.5 % of the answer's size
// (the diagonal of the box around its rods).
//
// The pupil may have turned, moved and zoomed the whole scene. The six
// template rods, which both scenes begin with and which never move against
// the rest, tell how: the move, turn and scale that lays the pupil's
// templates onto the answer's is applied to his rods first. When the
// templates do not agree that way (an answer without them), the scenes are
// compared as they stand.
#pragma once
#include <string>

#include "space/model/Scene.h"

namespace vx::space {

// The share of the answer's size within which two ends are the same.
constexpr double kFrameTolerance = 0.005;
// The template rods that open every frameworks scene.
constexpr int kFrameTemplates = 6;

struct TFrameDiff {
  int Extra = 0;    // the pupil's rods the answer does not have
  int Missing = 0;  // the answer's rods the pupil does not have
  bool Equal() const { return Extra == 0 && Missing == 0; }
};

TFrameDiff CompareFrames(const TSpaceScene& pupil, const TSpaceScene& answer);

// Verdicts (code page): "Каркас верный" and "Каркас не совпадает с ответом:
// лишних стержней N, недостающих M".
std::string FrameRightVerdict();
std::string FrameWrongVerdict(const TFrameDiff& diff);

// The answer scene's text for a model framework: its template rods as they
// are, then its solid rods; ghosts are left out.
std::string AnswerOfModel(const TSpaceScene& model);

}  // namespace vx::space
