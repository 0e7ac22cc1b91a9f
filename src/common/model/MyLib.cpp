/*
 * Works out from a page's path where its files and the pupil's work lie, and checks the names that
 * go into those paths. GetUserPaths only cuts and joins strings and refuses nothing, so
 * CheckUserId has to come before it, and CheckLocalPage after it, with the paths it gave for the
 * same page. The rest are small text helpers.
 */
#include "common/model/MyLib.h"

#include "common/model/PageAddress.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace vx {

std::string UserFolderName(const std::string& user) { return user.empty() ? "unknown" : user; }

TUserPaths GetUserPaths(const std::string& pathIn, const std::string& userIn) {
  const std::string path = AnsiLowerCase(pathIn);
  const std::string user = UserFolderName(userIn);
  TUserPaths out;

  // The third "\" counted from the end: the page is in a course tree when
  // the folder name ending there is exactly "content" (SECTION\TOPIC\PAGE).
  size_t third = std::string::npos;
  int found = 0;
  // For "c:\k\content\s\t\p.htm" the third "\" from the end is at 12 and "content" begins at 5. A
  // path with fewer than three leaves third at npos and counts as outside a course.
  for (size_t i = path.size(); i > 0 && found < 3; --i) {
    if (path[i - 1] == '\\' && ++found == 3) third = i - 1;
  }
  static const std::string kContent = "content";
  bool inCourse = third != std::string::npos && third >= kContent.size() &&
                  path.compare(third - kContent.size(), kContent.size(), kContent) == 0;
  // The whole folder name must be "content": "mycontent" is another folder.
  size_t contentAt = inCourse ? third - kContent.size() : 0;
  if (inCourse && contentAt > 0 && path[contentAt - 1] != '\\' && path[contentAt - 1] != ':')
    inCourse = false;

  if (inCourse) {
    size_t start = third + 1;
    // Cuts the four characters of ".htm": "s\t\p.htm" gives "s\t\p". When nothing is left, the
    // page is treated as outside a course.
    size_t relLen = path.size() - start >= 4 ? path.size() - start - 4 : 0;
    out.RelName = path.substr(start, relLen);
    inCourse = !out.RelName.empty();
  }
  if (inCourse) {
    out.CourseRoot = path.substr(0, contentAt);
    out.UserRoot = out.CourseRoot + "users\\" + user + "\\";
  }
  // Only "htm" is cut and the dot stays, so "p.htm" gives "p.files\". The course branch below
  // builds on this value; contentAt still fits it, because only the end of the path has changed.
  if (!path.empty()) out.PageFilesDir = path.substr(0, path.size() >= 3 ? path.size() - 3 : 0) + "files\\";
  if (!inCourse) {
    out.UserFilesDir = out.PageFilesDir + user + "\\";
  } else {
    // The pupil's copy of the companion folder: the "content" folder that
    // made this a course page becomes users\USER.
    out.UserFilesDir = out.PageFilesDir.substr(0, contentAt) + "users\\" + user +
                       out.PageFilesDir.substr(contentAt + kContent.size());
  }
  return out;
}

const char* UserIdProblem(const std::string& user) {
  // Empty is accepted because UserFolderName turns it into "unknown".
  if (user.empty()) return nullptr;
  const char* why = nullptr;
  // The first rule broken gives the reason, so a name that breaks several is refused for one only.
  if (!IsPlainName(user))
    why = "это должно быть одно имя папки, без «\\», «/», «:» и без «..»";
  else if (user.size() > kMaxUserIdLength)
    why = "оно длиннее 64 знаков";
  else if (user.find('?') != std::string::npos)
    why = "в нём есть знаки, которых нет в кодовой странице (или «?»)";
  else
    for (char c : user)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) why = "в нём есть управляющие знаки";
  return why;
}

void CheckUserId(const std::string& user) {
  const char* why = UserIdProblem(user);
  if (!why) return;
  throw EVexloError(Cp("Недопустимый идентификатор пользователя «") + Printable(user, 80) + Cp("»: ") + Cp(why) +
                    ".");
}

// The tests go from the address text to the disk: FileExists is asked only after the characters
// and the pupil's folder have passed. Outside a course UserRoot is empty and there is no folder to
// hold the copy to, so that test is left out.
void CheckLocalPage(const TPageAddress& page, const TUserPaths& paths) {
  auto refuse = [&](const char* why) {
    throw EVexloError(Cp("Недопустимый адрес страницы «") + Printable(page.Text()) + Cp("»: ") + Cp(why));
  };
  const std::string path = page.Local() ? page.CoursePath() : std::string();
  if (path.empty()) throw EVexloError(Cp("Не указан адрес страницы."));
  for (char c : path)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '=')
      refuse("в нём есть перевод строки, управляющий знак или «=».");
  if (!paths.UserRoot.empty() && !IsInside(paths.UserFilesDir, paths.UserRoot))
    refuse("папка ученика для этой страницы оказывается за пределами его папки.");
  if (!FileExists(path)) refuse("такой страницы нет.");
}

std::string PupilFolder(const TUserPaths& paths) {
  return paths.UserRoot.empty() ? paths.UserFilesDir : paths.UserRoot;
}

// Meant for repeated calls, each eating one item: "a; b;c" returns "a" and leaves "b;c". An empty
// result does not mean the line is used up, since "; x" returns "" and leaves "x".
std::string CutToken(std::string& line, char separator) {
  line = Trim(line);
  size_t p = line.find(separator);
  if (p == std::string::npos) {
    std::string all = line;
    line.clear();
    return all;
  }
  std::string head = Trim(line.substr(0, p));
  line = Trim(line.substr(p + 1));
  return head;
}

std::string BoolDigit(bool value) { return value ? "1" : "0"; }

std::string ErrorsText(int count) {
  std::string digits = std::to_string(count);
  const char* ending;
  // Zero takes the default ending, "0 ошибок".
  switch (digits.back()) {
    case '1': ending = "ку"; break;
    case '2':
    case '3':
    case '4': ending = "ки"; break;
    default: ending = "ок"; break;
  }
  return digits + Cp(" ошиб") + Cp(ending);
}

}  // namespace vx
