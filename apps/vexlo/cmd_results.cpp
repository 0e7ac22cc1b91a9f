// vexlo results [--user USER] PAGE ...: the result a pupil has for each
// course page, one line per page in the order given: the page's key in the
// results file and its code (0 nothing to check, 1 right, 2 errors), "—"
// for a page without a result ("algebra\equations\linear=1"). The pupil's
// results file is the one of the first page's course; a pupil who has no
// folder there, and a page that does not exist, are refused.
#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"
#include "platform/Errors.h"
#include "platform/Text.h"
#include "answers/Answers.h"

namespace {

const char kUsage[] = "[--user USER] PAGE ...";

int RunResults(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  std::string user;
  vx::TakeOption(args, "--user", user);
  if (args.empty()) {
    vx::PrintUsage("results", kUsage);
    return 2;
  }
  try {
    std::vector<std::string> pages;
    for (const std::string& a : args) pages.push_back(vx::FromUtf8(vx::PageAddress(a)));
    for (const vx::TPageResult& r : vx::PupilResults(pages, vx::FromUtf8(user)))
      std::printf("%s=%s\n", vx::ToUtf8(vx::Printable(r.Key)).c_str(),
                  r.Code.empty() ? "—" : vx::ToUtf8(vx::Printable(r.Code)).c_str());
    return 0;
  } catch (const EVexloError& e) {
    vx::PrintFailure("results", vx::ErrorText(e));
    return 1;
  }
}

const vx::CommandRegistration reg{"results", kUsage,
                                  "печатает для каждой страницы её ключ и записанный код результата ученика "
                                  "(«—», если результата нет)",
                                  &RunResults};

}  // namespace
