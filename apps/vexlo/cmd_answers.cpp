// vexlo answers PAGE [--user USER] [--variant N]: the answers a pupil last
// gave on a course page (his answer file), as the page's Answers call
// returns them.
// vexlo right-answers PAGE [--variant N]: the page's right answers (its
// ordered right-answer file of the variant, else the unordered one), as the
// page's RightAnswers call returns them.
// Both print the text's lines in UTF-8, nothing when there is none.
#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"
#include "common/model/MyLib.h"
#include "platform/Errors.h"
#include "platform/Text.h"
#include "answers/Answers.h"

namespace {

bool TakeVariant(std::vector<std::string>& args, std::uint8_t& numVar) {
  std::string text;
  if (!vx::TakeOption(args, "--variant", text)) return true;
  long long v = 0;
  if (!vx::TryParseInt(text, v) || v < 0 || v > 255) return false;
  numVar = static_cast<std::uint8_t>(v);
  return true;
}

void PrintLines(const std::string& text) {
  for (const std::string& line : vx::SplitLines(text)) std::printf("%s\n", vx::ToUtf8(vx::Printable(line)).c_str());
}

// A web page keeps neither answers nor right answers on this computer.
void NoteWebPage(const char* command, const vx::TPageAddress& page) {
  if (page.Web())
    vx::PrintFailure(command, vx::Cp("для страницы из сети ответы на этом компьютере не хранятся."));
}

int RunAnswers(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  std::string user;
  std::uint8_t numVar = 0;
  vx::TakeOption(args, "--user", user);
  if (!TakeVariant(args, numVar) || args.size() != 1) {
    vx::UsageError("answers");
    return 2;
  }
  const vx::TPageAddress page = vx::CommandPage(args[0]);
  NoteWebPage("answers", page);
  PrintLines(vx::PupilAnswers(page, vx::FromUtf8(user), numVar));
  return 0;
}

int RunRightAnswers(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  std::uint8_t numVar = 0;
  if (!TakeVariant(args, numVar) || args.size() != 1) {
    vx::UsageError("right-answers");
    return 2;
  }
  const vx::TPageAddress page = vx::CommandPage(args[0]);
  NoteWebPage("right-answers", page);
  PrintLines(vx::PageRightAnswers(page, numVar));
  return 0;
}

const vx::TCommandRegistration regAnswers{"answers", "СТРАНИЦА [--user УЧЕНИК] [--variant НОМЕР]",
                                         "печатает ответы, которые ученик последний раз дал на странице",
                                         vx::TCommandGroup::Teachers, &RunAnswers};
const vx::TCommandRegistration regRight{"right-answers", "СТРАНИЦА [--variant НОМЕР]",
                                       "печатает правильные ответы страницы", vx::TCommandGroup::Authors,
                                       &RunRightAnswers};

}  // namespace
