// Shared utilities of the player and the exercise forms (no toolkit here):
// the course folder layout, the checks that keep a page's names inside the
// course, and small text helpers.
//
// The course folder layout (names lower case, since page paths are
// lower-cased before use):
//   ROOT\content\SECTION\TOPIC\PAGE.htm          a course page
//   ROOT\content\SECTION\TOPIC\PAGE.files\       its exercises, hints, right answers
//   ROOT\users\USER\results.txt                  the pupil's results
//   ROOT\users\USER\SECTION\TOPIC\PAGE.files\    the pupil's saved work and answers
// A page elsewhere still works: the pupil's files then go to a folder named
// after the user inside the page's companion folder, and no result is kept.
//
// Downloading a file (DownloadFile) is the platform's, platform/Download.h.
// The registry look-ups and the start-up work need the toolkit: MyLibSystem.h.
#pragma once
#include <cstddef>
#include <string>

#include "platform/Download.h"

namespace vx {

class TPageAddress;

// Where a page keeps its files and a pupil's work (see the layout above).
struct TUserPaths {
  std::string CourseRoot;    // ROOT\ ("" outside a course)
  std::string RelName;       // the page below content, without extension: sec\top\page ("" outside a course)
  std::string UserRoot;      // ROOT\users\USER\ ("" outside a course)
  std::string PageFilesDir;  // ...\PAGE.files\ ("" for an empty path)
  std::string UserFilesDir;  // ROOT\users\USER\SECTION\TOPIC\PAGE.files\, or PageFilesDir + USER\ outside a course
};

// Path: the page's path in the course logic's form (with "\"); it is
// lower-cased. An empty User is "unknown". Never fails; the caller checks the
// user name first (CheckUserId).
TUserPaths GetUserPaths(const std::string& path, const std::string& user);

// The user name that GetUserPaths puts into paths: "unknown" for an empty one.
std::string UserFolderName(const std::string& user);

// Raises EVexloError unless the user identifier (already trimmed) is empty or
// one plain folder name: no separator, not "." or "..", no drive, no control
// character, no "?" (what a character outside the code page became: two
// pupils must never share a folder), at most kMaxUserIdLength characters.
inline constexpr size_t kMaxUserIdLength = 64;
void CheckUserId(const std::string& user);
// Why CheckUserId refuses the identifier (a UTF-8 phrase that follows the
// name, "это должно быть..."), nullptr when it accepts it.
const char* UserIdProblem(const std::string& user);

// Everything that decides where a local page's files and results go, checked
// before any file is touched (the player's Load and Check, the answer tools):
// the page address holds no control character (a line break) and no "=",
// which would forge lines of the results file; it names a page that exists;
// and the pupil's copy of the page's folder stays inside his folder (a page
// address with ".." folders could lead it elsewhere). Raises EVexloError
// naming the address.
void CheckLocalPage(const TPageAddress& page, const TUserPaths& paths);

// The pupil's own folder: ROOT\users\USER\ for a course page, else his copy
// of the page's folder. Nothing under it may be a symbolic link.
std::string PupilFolder(const TUserPaths& paths);

// Cuts the first item off a line: Line is trimmed; the text before the first
// Separator (trimmed) is returned and Line keeps the text after it (trimmed).
// Without a Separator the whole line is returned and Line becomes empty.
std::string CutToken(std::string& line, char separator);

// "1" for true, "0" for false.
std::string BoolDigit(bool value);

// "5 ошибок", "1 ошибку", "3 ошибки": the ending follows the last digit only.
std::string ErrorsText(int count);

}  // namespace vx
