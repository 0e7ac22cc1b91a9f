#include "common/model/PageSite.h"

#include <system_error>

#include "common/model/CourseSettings.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace vx {
namespace {

bool HasControl(const std::string& s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

// A course-logic path as the system resolves it: letter case matched on
// disk, "." and ".." and links resolved as far as the path exists.
fs::path Resolved(const std::string& winPath) {
  const fs::path p = ResolvePath(winPath);
  std::error_code ec;
  fs::path c = fs::weakly_canonical(p, ec);
  return ec ? p.lexically_normal() : c;
}

// True when `p` is `folder` itself or below it (both already normal).
bool Below(const fs::path& p, const fs::path& folder, bool selfToo) {
  const fs::path rel = p.lexically_relative(folder);
  if (rel.empty() || *rel.begin() == "..") return false;
  return selfToo || rel != ".";
}

}  // namespace

std::string LinkFreeFolder(const TUserPaths& paths) {
  return paths.UserRoot.empty() ? paths.UserFilesDir : paths.CourseRoot + "users\\";
}

TUserPaths CheckedUserPaths(const std::string& fileHTML, const std::string& userIDIn) {
  const std::string userID = Trim(userIDIn);
  CheckUserId(userID);
  const TUserPaths paths = GetUserPaths(LocalPagePath(fileHTML), userID);
  CheckLocalPage(fileHTML, paths);
  // A link anywhere on the pupil's path (users\ itself, his folder, the
  // folders below) would carry his work and results elsewhere.
  RefuseLinks(paths.UserFilesDir, LinkFreeFolder(paths));
  return paths;
}

std::string CheckedFileIn(const std::string& name, const std::string& folder) {
  auto refuse = [&](const char* why) {
    throw EVexloError(Cp("Недопустимое имя файла упражнения «") + Printable(name, 120) + Cp("»: ") + Cp(why));
  };
  if (name.empty()) refuse("имя пустое.");
  if (HasControl(name)) refuse("в нём есть управляющие знаки.");
  const std::string file = folder + name;
  try {
    const fs::path f = NativePath(file).lexically_normal();
    const fs::path d = NativePath(folder).lexically_normal();
    if (!Below(f, d, false) || !IsInside(file, folder)) refuse("оно ведёт за пределы папки страницы.");
  } catch (const EInOutError&) {
    refuse("это не имя файла.");
  }
  return file;
}

std::string WebOrigin(const std::string& address) {
  const std::string lower = AnsiLowerCase(address);
  size_t start;
  if (lower.rfind("http://", 0) == 0)
    start = 7;
  else if (lower.rfind("https://", 0) == 0)
    start = 8;
  else
    return {};
  const size_t end = lower.find_first_of("/?#\\", start);
  const std::string authority = lower.substr(start, end == std::string::npos ? std::string::npos : end - start);
  if (authority.empty() || HasControl(authority)) return {};
  return lower.substr(0, start) + authority;
}

TPageSite::TPageSite(const std::string& address) : FAddress(address) {
  if (HasControl(address)) throw EVexloError(Cp("Недопустимый адрес страницы: в нём есть управляющие знаки."));
  FOrigin = WebOrigin(address);
  if (!FOrigin.empty()) {
    FKind = TKind::Web;
    return;
  }
  // A local page: a file: address, or a path (with a drive letter at most).
  const size_t colon = address.find(':');
  const bool local = address.rfind("file:", 0) == 0 || colon == std::string::npos || colon == 1;
  const std::string path = LocalPagePath(address);
  if (!local || path.empty())
    throw EVexloError(Cp("Адрес страницы «") + Printable(address) + Cp("» — не локальная страница и не адрес http:."));
  const TUserPaths paths = GetUserPaths(path, "");
  FKind = TKind::Local;
  FPages = Resolved(paths.UserRoot.empty() ? ExtractFilePath(path) : paths.CourseRoot + "content\\");
  if (!paths.CourseRoot.empty() && ReadCourseSettings(ResolvePath(paths.CourseRoot)).PupilsAreLogins) {
    FPupilFixed = true;
    FPupil = FromUtf8(LoginName());
  }
}

void TPageSite::CheckPupil(const std::string& userID) const {
  if (!FPupilFixed || (!FPupil.empty() && Trim(userID) == FPupil)) return;
  throw EVexloError(Cp("На этом курсе ученик — тот, кто вошёл в компьютер («") + FPupil +
                    Cp("»): страница не работает за ученика «") + Printable(Trim(userID)) + Cp("»."));
}

bool TPageSite::InsideCourse(const std::string& localPath) const {
  if (localPath.empty()) return false;
  try {
    return Below(Resolved(localPath), FPages, false);
  } catch (const EInOutError&) {
    return false;  // not a path at all
  }
}

void TPageSite::CheckPage(const std::string& fileHTML) const {
  if (FKind == TKind::None) return;
  const std::string origin = WebOrigin(fileHTML);
  if (FKind == TKind::Web) {
    if (origin != FOrigin)
      throw EVexloError(Cp("Страница сайта ") + FOrigin + Cp(" работает только с адресами своего сайта, а не с «") +
                        Printable(fileHTML) + Cp("»."));
    return;
  }
  if (!origin.empty() || IsWebAddress(fileHTML))
    throw EVexloError(Cp("Страница курса работает только со страницами своего курса, а не с адресом в сети «") +
                      Printable(fileHTML) + Cp("»."));
  if (!InsideCourse(LocalPagePath(fileHTML)))
    throw EVexloError(Cp("Страница курса работает только со страницами своего курса, а «") + Printable(fileHTML) +
                      Cp("» — не из него."));
}

void TPageSite::CheckLocalRequest(const std::string& path) const {
  if (FKind == TKind::None) return;
  if (FKind == TKind::Web)
    throw EVexloError(Cp("Страница из сети не читает ответы и результаты учеников: они хранятся только на этом компьютере."));
  CheckPage(path);
}

}  // namespace vx
