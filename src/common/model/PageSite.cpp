#include "common/model/PageSite.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <vector>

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

// A path as the system resolves it: "." and ".." and links resolved as far
// as the path exists.
fs::path Canonical(const fs::path& p) {
  std::error_code ec;
  fs::path c = fs::weakly_canonical(p, ec);
  return ec ? p.lexically_normal() : c;
}

// A course-logic path as the system resolves it: letter case matched on
// disk, "." and ".." and links resolved as far as the path exists.
fs::path Resolved(const std::string& winPath) { return Canonical(ResolvePath(winPath)); }

// True when `p` is `folder` itself or below it (both already normal).
bool Below(const fs::path& p, const fs::path& folder, bool selfToo) {
  const fs::path rel = p.lexically_relative(folder);
  if (rel.empty() || *rel.begin() == "..") return false;
  return selfToo || rel != ".";
}

// A course-logic path as written, letter case matched on disk, "." and ".."
// resolved by name, links not followed: the way up from it is the way the
// page's address leads, wherever its folders really are.
fs::path Lexical(const std::string& winPath) {
  fs::path p = ResolvePath(winPath).lexically_normal();
  return p.has_filename() ? p : p.parent_path();
}

// The entries of `dir` named `name` (ASCII, lower case) in any letter case.
std::vector<fs::path> EntriesNamed(const fs::path& dir, const std::string& name) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (AnsiLowerCase(it->path().filename().string()) == name) out.push_back(it->path());
  return out;
}

// The course whose page lies in `pageFolder` (a Lexical path): the nearest
// folder from it up that holds a content folder with the page below it, or
// that holds the page itself (ROOT\index.htm). Its content folder goes to
// `content`. Empty when the page is in no course.
fs::path CourseRootAbove(const fs::path& pageFolder, fs::path* content = nullptr) {
  for (fs::path dir = pageFolder;; dir = dir.parent_path()) {
    std::error_code ec;
    for (const fs::path& c : EntriesNamed(dir, "content")) {
      if (!fs::is_directory(c, ec) || (dir != pageFolder && !Below(pageFolder, c, true))) continue;
      if (content) *content = c;
      return dir;
    }
    if (!dir.has_relative_path()) return {};
  }
}

// The folder of the page a file beside it belongs to: the folder holding the
// nearest PAGE.files\ above the file, else the file's own folder.
fs::path PageFolderOf(const fs::path& file) {
  for (fs::path d = file.parent_path(); d.has_filename(); d = d.parent_path()) {
    const std::string name = AnsiLowerCase(d.filename().string());
    if (name.size() > 6 && name.compare(name.size() - 6, 6, ".files") == 0) return d.parent_path();
  }
  return file.parent_path();
}

}  // namespace

TPageCourse CourseOfPage(const std::string& pagePath) {
  TPageCourse c;
  const TUserPaths paths = GetUserPaths(pagePath, "");
  if (!paths.CourseRoot.empty()) {
    c.Root = Resolved(paths.CourseRoot);
    c.Pages = Resolved(paths.CourseRoot + "content\\");
    return c;
  }
  c.Pages = Resolved(ExtractFilePath(pagePath));
  fs::path content;
  const fs::path root = CourseRootAbove(Lexical(ExtractFileDir(pagePath)), &content);
  if (!root.empty()) {
    c.Root = Canonical(root);
    c.Pages = Canonical(content);
  }
  return c;
}

bool LeadsOutOfCourse(const std::string& file) {
  std::error_code ec;
  const fs::path lexical = Lexical(file);
  if (!fs::exists(lexical, ec)) return false;  // not there (a dangling link neither)
  const fs::path real = Canonical(lexical);
  const fs::path pageFolder = PageFolderOf(lexical);
  const fs::path root = CourseRootAbove(pageFolder);
  if (!Below(real, Canonical(root.empty() ? pageFolder : root), false)) return true;
  for (const fs::path& users : root.empty() ? std::vector<fs::path>{} : EntriesNamed(root, "users"))
    if (Below(real, Canonical(users), true)) return true;
  return false;
}

void RefuseLeadingOut(const std::string& file) {
  if (LeadsOutOfCourse(file))
    throw EVexloError(Cp("Файл «") + Printable(ExtractFileName(file), 120) +
                      Cp("» рядом со страницей — ссылка за пределы курса или в папку учеников: он не читается."));
}

void RefuseExerciseLeadingOut(const std::string& exerciseFile) {
  RefuseLeadingOut(exerciseFile);
  const std::string companions = AnsiLowerCase(ExtractFileName(exerciseFile)) + ".";
  std::error_code ec;
  for (fs::directory_iterator it(ResolvePath(ExtractFilePath(exerciseFile)), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = FromUtf8(it->path().filename().string());
    if (AnsiLowerCase(name).rfind(companions, 0) == 0) RefuseLeadingOut(FromNativePath(it->path()));
  }
}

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
  // The course's settings bind every page of it, at any depth.
  const TPageCourse course = CourseOfPage(path);
  FKind = TKind::Local;
  FPages = course.Pages;
  FServedHost = SiteHostOf(FPages);
  if (!course.Root.empty() && ReadCourseSettings(course.Root).PupilsAreLogins) {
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
