/*
 * Reads course.ini line by line into TCourseSettings, starting from the defaults, so a missing
 * file or an unknown line leaves them in force. LoginName asks the system for the account and
 * stands apart from the settings.
 */
#include "common/model/CourseSettings.h"

#include <fstream>
#include <string>
#include <system_error>

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

#include "platform/Text.h"

namespace vx {

namespace {

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

std::string Trimmed(const std::string& s) {
  const size_t from = s.find_first_not_of(" \t\r\n");
  if (from == std::string::npos) return {};
  return s.substr(from, s.find_last_not_of(" \t\r\n") - from + 1);
}

}  // namespace

TCourseSettings ReadCourseSettings(const std::filesystem::path& root) {
  TCourseSettings out;
  std::error_code ec;
  const std::filesystem::path file = root / "course.ini";
  if (root.empty() || !std::filesystem::is_regular_file(file, ec)) return out;
  std::ifstream in(file, std::ios::binary);
  std::string line, group;
  while (std::getline(in, line)) {
    line = Trimmed(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    // A lone "[" fails this test, so the line has at least two characters and size() - 2 cannot
    // wrap below zero.
    if (line.front() == '[' && line.back() == ']') {
      group = Lower(Trimmed(line.substr(1, line.size() - 2)));
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string::npos || group != "course") continue;
    const std::string key = Lower(Trimmed(line.substr(0, eq))), value = Lower(Trimmed(line.substr(eq + 1)));
    // Any value but "login" sets false, so the last "pupils" line in the group decides.
    if (key == "pupils") out.PupilsAreLogins = value == "login";
  }
  return out;
}

std::string LoginName() {
#ifndef _WIN32
  // The effective user id is the one used. The name is copied into the returned string, as the
  // record belongs to the system library and a later call may overwrite it.
  if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name) return pw->pw_name;
  return {};
#else
  return {};
#endif
}

}  // namespace vx
