// vexlo results [--user USER] PAGE ...: the result code a pupil has for each
// course page (0 nothing to check, 1 right, 2 errors), one line per page in
// the order given, an empty line for a page without a result, as the page's
// Results call returns them. The pupil's results file is the one of the
// first page's course.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "Commands.h"
#include "platform/Text.h"
#include "answers/Answers.h"

namespace {

int RunResults(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  std::string user;
  vx::TakeOption(args, "--user", user);
  if (args.empty()) {
    std::fprintf(stderr, "usage: vexlo results [--user USER] PAGE ...\n");
    return 2;
  }
  try {
    std::vector<std::string> pages;
    for (const std::string& a : args) pages.push_back(vx::FromUtf8(vx::PageAddress(a)));
    for (const std::string& line : vx::SplitLines(vx::PageResults(vx::JoinLines(pages), vx::FromUtf8(user))))
      std::printf("%s\n", vx::ToUtf8(line).c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vexlo results: %s\n", vx::ToUtf8(e.what()).c_str());
    return 1;
  }
}

const vx::CommandRegistration reg{"results", "[--user USER] PAGE ...",
                                  "prints a pupil's stored result code for each course page", &RunResults};

}  // namespace
