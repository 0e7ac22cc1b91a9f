// The player panel's typed-answer operations: the graders of answers/ with
// the panel's variant number and web flag, and the hourglass over downloads,
// for the pages the control's site allows.
#include "answers/Answers.h"
#include "common/model/MyLib.h"
#include "common/model/ResultHistory.h"
#include "platform/Errors.h"
#include "platform/Cursors.h"
#include "platform/Text.h"
#include "platform/Wait.h"
#include "player/Vexlo.h"

namespace vx {

// The player panel's operations: the functions above with the panel's
// variant number, web flag and hourglass.

int TVexlo::CheckAnswers(const std::string& answer, const std::string& fileHTML, const std::string& userID) {
  WrongAnswersValue.clear();
  const TPageAddress page = Site.Resolve(TPageAddress::Read(fileHTML));
  Site.CheckPage(page);
  Site.CheckPupil(userID);
  IsWeb = page.Web() ? 1 : 0;
  TAnswersGrade g;
  if (IsWeb) {
    // The page waits for the downloads (the hourglass shows it); the window
    // keeps painting meanwhile. Grading in web mode touches only the
    // temporary folder.
    THourGlass wait;
    const std::uint8_t numVar = NumVarValue;
    g = RunAside([&] { return GradePageAnswers(answer, page, userID, numVar); });
  } else {
    g = GradePageAnswers(answer, page, userID, NumVarValue);
  }
  WrongAnswersValue = WrongAnswersText(g.Marks);
  return g.Errors;
}

std::string TVexlo::Answers(const std::string& fileName, const std::string& userID) {
  const TPageAddress page = Site.Resolve(TPageAddress::Read(fileName));
  Site.CheckLocalRequest(page);
  Site.CheckPupil(userID);
  return PupilAnswers(page, userID, NumVarValue);
}

std::string TVexlo::RightAnswers(const std::string& fileName) {
  const TPageAddress page = Site.Resolve(TPageAddress::Read(fileName));
  Site.CheckLocalRequest(page);
  return PageRightAnswers(page, NumVarValue);
}

std::string TVexlo::Results(const std::string& zads, const std::string& userID) {
  // Each line as the page's site understands it (a served page is its file).
  std::vector<std::string> lines;
  for (const std::string& line : SplitLines(zads)) {
    const TPageAddress page = Site.Resolve(TPageAddress::Read(line));
    Site.CheckLocalRequest(page);
    lines.push_back(page.Text());
  }
  Site.CheckPupil(userID);
  return PageResults(lines.empty() ? zads : JoinLines(lines), userID);
}

std::string TVexlo::History(const std::string& zads, const std::string& userIDIn) {
  const std::string userID = Trim(userIDIn);
  const std::vector<std::string> pages = SplitLines(zads);
  if (pages.empty()) throw EVexloError(Cp("Не указаны страницы, попытки которых нужны."));
  std::vector<TPageAddress> addresses;
  for (const std::string& line : pages) addresses.push_back(Site.Resolve(TPageAddress::Read(line)));
  for (const TPageAddress& page : addresses) Site.CheckLocalRequest(page);
  Site.CheckPupil(userID);
  CheckUserId(userID);
  // Web pages keep no results, and so no attempts.
  auto keyOf = [&](const TPageAddress& page) { return PagePathsOf(page, userID); };
  const TUserPaths first = keyOf(addresses.front());
  const std::vector<THistoryEntry> history =
      first.UserRoot.empty() ? std::vector<THistoryEntry>{} : ReadHistory(first.UserRoot);
  std::vector<std::string> out;
  for (const TPageAddress& page : addresses) {
    const std::string key = keyOf(page).RelName;
    std::string codes;
    for (const THistoryEntry& e : history)
      if (!key.empty() && SameText(e.Key, key)) codes += char('0' + e.Code);
    out.push_back(codes);
  }
  return JoinLines(out);
}

}  // namespace vx
