#include "common/model/PageSite.h"

#include <algorithm>
#include <cstring>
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

bool ServedToPages(const std::string& rel) {
  const std::string path = AnsiLowerCase(rel);
  std::string previous, name;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t end = std::min(path.find('/', start), path.size());
    previous = name;
    name = path.substr(start, end - start);
    if (end < path.size() && name == "tests" && previous.size() > 6 &&
        previous.compare(previous.size() - 6, 6, ".files") == 0)
      return false;
    start = end + 1;
  }
  if (name.size() > 2 && name.compare(0, 2, "ra") == 0 && (name[2] == '.' || name[2] == '-')) return false;
  for (const char* hidden : {".2", ".3", ".5", ".answer", ".model", ".live"}) {
    const size_t n = std::strlen(hidden);
    if (name.size() > n && name.compare(name.size() - n, n, hidden) == 0) return false;
  }
  return true;
}

std::string LinkFreeFolder(const TUserPaths& paths) {
  return paths.UserRoot.empty() ? paths.UserFilesDir : paths.CourseRoot + "users\\";
}

TUserPaths CheckedUserPaths(const TPageAddress& page, const std::string& userIDIn) {
  const std::string userID = Trim(userIDIn);
  CheckUserId(userID);
  if (!page.Local()) throw EVexloError(Cp("Не указан адрес страницы на этом компьютере."));
  const TUserPaths paths = GetUserPaths(page.CoursePath(), userID);
  CheckLocalPage(page, paths);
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

TPageSite::TPageSite(const TPageAddress& address) : FAddress(address) {
  if (address.Empty()) throw EVexloError(Cp("Не указан адрес страницы элемента управления."));
  if (address.Web()) {
    FKind = TKind::Web;
    return;
  }
  const std::string path = address.CoursePath();
  if (path.empty()) throw EVexloError(Cp("Адрес страницы «") + Printable(address.Text()) + Cp("» не называет файла."));
  const TUserPaths paths = GetUserPaths(path, "");
  FKind = TKind::Local;
  FPages = Resolved(paths.UserRoot.empty() ? ExtractFilePath(path) : paths.CourseRoot + "content\\");
  FServedHost = SiteHostOf(FPages);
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

TPageAddress TPageSite::Resolve(const TPageAddress& page) const {
  if (!page.Served()) return page;
  if (FKind != TKind::Local || page.Host() != FServedHost)
    throw EVexloError(Cp("Страница курса работает только со страницами своего курса, а «") + Printable(page.Text()) +
                      Cp("» — не из него."));
  const fs::path file = (FPages / fs::u8path(page.Path().substr(1))).lexically_normal();
  if (!Below(file, FPages.lexically_normal(), false))
    throw EVexloError(Cp("Адрес страницы «") + Printable(page.Text()) + Cp("» ведёт за пределы курса."));
  return TPageAddress::OfPath(FromNativePath(file));
}

bool TPageSite::InsideCourse(const TPageAddress& page) const {
  const std::string path = page.CoursePath();
  if (path.empty()) return false;
  try {
    return Below(Resolved(path), FPages, false);
  } catch (const EInOutError&) {
    return false;  // not a path at all
  }
}

void TPageSite::CheckPage(const TPageAddress& page) const {
  if (FKind == TKind::None) return;
  if (FKind == TKind::Web) {
    if (!page.Web() || page.Origin() != FAddress.Origin())
      throw EVexloError(Cp("Страница сайта ") + FAddress.Origin() + Cp(" работает только с адресами своего сайта, а не с «") +
                        Printable(page.Text()) + Cp("»."));
    return;
  }
  if (page.Web())
    throw EVexloError(Cp("Страница курса работает только со страницами своего курса, а не с адресом в сети «") +
                      Printable(page.Text()) + Cp("»."));
  if (!InsideCourse(page))
    throw EVexloError(Cp("Страница курса работает только со страницами своего курса, а «") + Printable(page.Text()) +
                      Cp("» — не из него."));
}

void TPageSite::CheckLocalRequest(const TPageAddress& page) const {
  if (FKind == TKind::None) return;
  if (FKind == TKind::Web)
    throw EVexloError(Cp("Страница из сети не читает ответы и результаты учеников: они хранятся только на этом компьютере."));
  CheckPage(page);
}

}  // namespace vx
