// The player panel's typed-answer operations: the graders of answers/ with
// the panel's variant number and web flag, and the hourglass over downloads.
#include "answers/Answers.h"
#include "common/model/MyLib.h"
#include "platform/Cursors.h"
#include "platform/Text.h"
#include "player/Vexlo.h"

#include <optional>

namespace vx {

// The player panel's operations: the functions above with the panel's
// variant number, web flag and hourglass.

int TVexlo::CheckAnswers(const std::string& answer, const std::string& fileHTML, const std::string& userID) {
  WrongAnswersValue.clear();
  IsWeb = IsWebAddress(fileHTML) ? 1 : 0;
  // The downloads of a web page block it: the hourglass shows it.
  std::optional<THourGlass> wait;
  if (IsWeb) wait.emplace();
  const TAnswersGrade g = GradePageAnswers(answer, fileHTML, userID, NumVarValue);
  WrongAnswersValue = WrongAnswersText(g.Marks);
  return g.Errors;
}

std::string TVexlo::Answers(const std::string& fileName, const std::string& userID) {
  return PupilAnswers(fileName, userID, NumVarValue);
}

std::string TVexlo::RightAnswers(const std::string& fileName) { return PageRightAnswers(fileName, NumVarValue); }

std::string TVexlo::Results(const std::string& zads, const std::string& userID) {
  return PageResults(zads, userID);
}

}  // namespace vx
