// The course's own settings: the file ROOT/course.ini, group [course]. Keys:
//   pupils = login   the pupils are the computer's accounts: the pupil is
//                    the login name of whoever runs the program, and no page
//                    or address works for another one.
// Lines are "key = value" under "[group]" headings; ';' and '#' begin a
// comment line; groups and keys match whatever their letter case. Unknown
// keys and values are ignored; a missing file changes nothing.
#pragma once
#include <filesystem>
#include <string>

namespace vx {

struct TCourseSettings {
  bool PupilsAreLogins = false;
};

// The settings of the course whose root folder (the one holding content/)
// is `root` (a native path).
TCourseSettings ReadCourseSettings(const std::filesystem::path& root);

// The login name of the account this program runs under, as the system
// knows it (not as the environment claims); "" when unknown. UTF-8.
std::string LoginName();

}  // namespace vx
