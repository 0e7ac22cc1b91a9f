// vexlo where PAGE [--user USER]: where a pupil's work and results for a
// course page are kept. Prints the page's key in the results file and the
// three folders, as native paths:
//   RelName: sec\top\page
//   UserRoot: /kurs/users/ivanov/
//   PageFilesDir: /kurs/content/sec/top/page.files/
//   UserFilesDir: /kurs/users/ivanov/sec/top/page.files/
// PAGE is a path, a file: address or a Windows path (C:\Kurs\Content\...).
#include <cctype>
#include <cstdio>
#include <exception>

#include "Commands.h"
#include "common/model/MyLib.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace {

// A folder of the course logic as the system names it ("" stays "").
std::string Native(const std::string& winPath) {
  if (winPath.empty()) return {};
  return vx::ResolvePath(winPath).string();
}

bool LooksLikeWindowsPath(const std::string& s) {
  return s.find('\\') != std::string::npos ||
         (s.size() >= 2 && s[1] == ':' && std::isalpha(static_cast<unsigned char>(s[0])));
}

int RunWhere(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  std::string user;
  vx::TakeOption(args, "--user", user);
  if (args.size() != 1) {
    return vx::UsageError("where");
  }
  // A Windows path of a course made there is taken as it stands.
  const vx::TPageAddress page = LooksLikeWindowsPath(args[0]) && vx::TPageAddress::Read(vx::FromUtf8(args[0])).Local()
                                    ? vx::TPageAddress::OfPath(vx::FromUtf8(args[0]))
                                    : vx::CommandPage(args[0]);
  user = vx::Trim(vx::FromUtf8(user));
  if (page.Web()) {
    std::fprintf(stderr, "vexlo where: %s\n",
                 vx::ToUtf8(vx::Cp("страница из сети: работа и результаты ученика не сохраняются.")).c_str());
    return 1;
  }
  vx::CheckUserId(user);
  vx::TUserPaths p = vx::GetUserPaths(page.CoursePath(), user);
  std::printf("RelName: %s\n", vx::ToUtf8(p.RelName).c_str());
  std::printf("UserRoot: %s\n", Native(p.UserRoot).c_str());
  std::printf("PageFilesDir: %s\n", Native(p.PageFilesDir).c_str());
  std::printf("UserFilesDir: %s\n", Native(p.UserFilesDir).c_str());
  return 0;
}

const vx::TCommandRegistration reg{"where", "СТРАНИЦА [--user УЧЕНИК]",
                                  "печатает, где хранятся работа и результаты ученика для страницы курса",
                                  vx::TCommandGroup::Teachers, &RunWhere};

}  // namespace
