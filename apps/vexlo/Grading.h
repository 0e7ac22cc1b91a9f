// Grading an exercise as the page's button Проверить does, without a
// window, for the commands that grade (check, test-course) and the author's
// window: one piece of code, so that what a teacher or an author sees is
// what the pupil gets.
#pragma once
#include <string>

namespace vx {

class TVexlo;
class TfmCns;

// What a check gave: the code (0 nothing to check, 1 right, 2 errors) and
// the verdict the exercise showed (UTF-8; "" when it showed none).
struct TCheckOutcome {
  int Code = 0;
  std::string Verdict;
  std::string Reason;  // UTF-8: why, beside the verdict; "" when the exercise gave none
};

// Makes a loaded form show the exercise as delivered (when the pupil's saved
// work was loaded, the exercise file is loaded in its place) and keep
// nothing: no work file to save into and no results file to record in (an
// exercise graded as delivered, an author's sample, the author's own board).
void AsDelivered(TfmCns& form);

// Grades what the player's form holds now through the player's Check (which
// saves and records only where the form has somewhere to), and reads the
// verdict the form shows. An animation reports its verdict after Check: up
// to 10 s are waited for it. The geometry form plays no sound.
TCheckOutcome CheckLoaded(TVexlo& player);

// A page sends its answers without a line break after the last one; a file
// usually ends with one.
std::string WithoutLastLineBreak(std::string text);

}  // namespace vx
