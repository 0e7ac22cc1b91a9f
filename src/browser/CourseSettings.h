// The course's own settings for the browser: the file ROOT/course.ini,
// group [course]. Keys:
//   pupils = login   the pupils are the computer's accounts: the pupil is
//                    the login name of whoever runs the browser, and no page
//                    or address chooses another one.
// Unknown keys and values are ignored; a missing file changes nothing.
#pragma once
#include <QString>

#include <filesystem>

namespace vx {

struct TCourseSettings {
  bool pupilsAreLogins = false;
};

TCourseSettings ReadCourseSettings(const std::filesystem::path& root);

// The login name of the account the browser runs under ("" when unknown).
QString LoginName();

}  // namespace vx
