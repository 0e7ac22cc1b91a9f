// The player panel's typed-answer operations: the graders of answers/ with
// the panel's variant number and web flag, and the hourglass over downloads,
// for the pages the control's site allows.
#include "answers/Answers.h"
#include "common/model/MyLib.h"
#include "platform/Cursors.h"
#include "platform/Text.h"
#include "platform/Wait.h"
#include "player/Vexlo.h"

namespace vx {

// The player panel's operations: the functions above with the panel's
// variant number, web flag and hourglass.

int TVexlo::CheckAnswers(const std::string& answer, const std::string& fileHTML, const std::string& userID) {
  Site.CheckPage(fileHTML);
  if (!IsWebAddress(fileHTML)) {
    IsWeb = 0;
    return CheckPageAnswers(answer, fileHTML, userID, NumVarValue);
  }
  IsWeb = 1;
  // The page waits for the downloads (the hourglass shows it); the window
  // keeps painting meanwhile. Grading in web mode touches only the
  // temporary folder.
  THourGlass wait;
  const std::uint8_t numVar = NumVarValue;
  return RunAside([&] { return CheckPageAnswers(answer, fileHTML, userID, numVar); });
}

std::string TVexlo::Answers(const std::string& fileName, const std::string& userID) {
  Site.CheckLocalRequest(fileName);
  return PupilAnswers(fileName, userID, NumVarValue);
}

std::string TVexlo::RightAnswers(const std::string& fileName) {
  Site.CheckLocalRequest(fileName);
  return PageRightAnswers(fileName, NumVarValue);
}

std::string TVexlo::Results(const std::string& zads, const std::string& userID) {
  for (const std::string& page : SplitLines(zads)) Site.CheckLocalRequest(page);
  return PageResults(zads, userID);
}

}  // namespace vx
