// vexlo results [--user USER] PAGE ...: the result a pupil has for each
// course page, one line per page in the order given: the page's key in the
// results file and its code (0 nothing to check, 1 right, 2 errors), "—"
// for a page without a result ("algebra\equations\linear=1"). The pupil's
// results file is the one of the first page's course; a pupil who has no
// folder there, and a page that does not exist, are refused.
//
// --history adds under each page the pupil's attempts from his history.txt,
// one a line, oldest first: "  TIME CODE SOURCE" (UTC, ISO 8601; what
// stored it: check, answers or movie); the page's line ends with
// " исправлено" when the latest attempt is right after an error.
#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"
#include "common/model/MyLib.h"
#include "common/model/ResultHistory.h"
#include "platform/Errors.h"
#include "platform/Text.h"
#include "answers/Answers.h"

namespace {

const char kUsage[] = "[--user УЧЕНИК] [--history] СТРАНИЦА ...";

// The pupil's attempts as the results file of `pages` is found: the one of
// the first local page's course; none when every page is a web page.
std::vector<vx::THistoryEntry> PupilHistory(const std::vector<std::string>& pages, const std::string& user) {
  for (const std::string& line : pages) {
    const vx::TPageAddress page = vx::TPageAddress::Read(line);
    if (page.Local()) return vx::ReadHistory(vx::PagePathsOf(page, vx::Trim(user)).UserRoot);
  }
  return {};
}

int RunResults(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  std::string user;
  vx::TakeOption(args, "--user", user);
  const bool history = vx::TakeFlag(args, "--history");
  if (args.empty()) {
    vx::PrintUsage("results", kUsage);
    return 2;
  }
  std::vector<std::string> pages;
  for (const std::string& a : args) pages.push_back(vx::FromUtf8(vx::PageAddress(a)));
  const std::vector<vx::TPageResult> results = vx::PupilResults(pages, vx::FromUtf8(user));
  const std::vector<vx::THistoryEntry> attempts =
      history ? PupilHistory(pages, vx::FromUtf8(user)) : std::vector<vx::THistoryEntry>{};
  const auto byPage = vx::AttemptsByPage(attempts);
  for (const vx::TPageResult& r : results) {
    const bool corrected = history && vx::AttemptsOf(byPage, r.Key).Corrected();
    std::printf("%s=%s%s\n", vx::ToUtf8(vx::Printable(r.Key)).c_str(),
                r.Code.empty() ? "—" : vx::ToUtf8(vx::Printable(r.Code)).c_str(), corrected ? " исправлено" : "");
    for (const vx::THistoryEntry& e : attempts)
      if (vx::SameText(e.Key, r.Key))
        std::printf("  %s %d %s\n", vx::ToUtf8(vx::Printable(e.Time)).c_str(), e.Code,
                    vx::ToUtf8(vx::Printable(e.Source)).c_str());
  }
  return 0;
}

const vx::TCommandRegistration reg{"results", kUsage,
                                  "печатает для каждой страницы её ключ и записанный код результата ученика "
                                  "(«—», если результата нет); --history добавляет попытки ученика из history.txt",
                                  vx::TCommandGroup::Teachers, &RunResults};

}  // namespace
