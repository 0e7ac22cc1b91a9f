/*
 * Reads the browser's one course option from course.ini and finds the name of the account running
 * the program, both looked up afresh on every call.
 */
#include "browser/CourseSettings.h"

#include <QSettings>

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

namespace vx {

TCourseSettings ReadCourseSettings(const std::filesystem::path& root) {
  TCourseSettings out;
  std::error_code ec;
  const std::filesystem::path file = root / "course.ini";
  // An empty root would make the path a bare course.ini in the current directory, so it yields the
  // defaults.
  if (root.empty() || !std::filesystem::is_regular_file(file, ec)) return out;
  QSettings ini(QString::fromStdString(file.string()), QSettings::IniFormat);
  const QString pupils = ini.value("course/pupils").toString().trimmed();
  out.pupilsAreLogins = pupils.compare("login", Qt::CaseInsensitive) == 0;
  return out;
}

QString LoginName() {
#ifndef _WIN32
  // The account itself, not what the environment claims.
  if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name) return QString::fromLocal8Bit(pw->pw_name);
  return qEnvironmentVariable("USER");
#else
  return qEnvironmentVariable("USERNAME");
#endif
}

}  // namespace vx
