#include "common/model/ResultStore.h"

#include "common/model/ResultHistory.h"

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Text.h"

#ifndef _WIN32
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vx {
namespace {

const char kLockFileName[] = "results.txt.lock";

size_t FindLine(const std::vector<std::string>& lines, const std::string& key) {
  for (size_t i = 0; i < lines.size(); ++i) {
    size_t eq = lines[i].find('=');
    if (eq != std::string::npos && SameText(std::string_view(lines[i]).substr(0, eq), key)) return i;
  }
  return std::string::npos;
}

// A key becomes the name part of one line of results.txt and a field of
// history.txt: it must not hold the "=" that ends the name, nor a control
// character (a line break would end the line, a TAB the field).
void CheckKey(const std::string& key) {
  for (char c : key)
    if (static_cast<unsigned char>(c) < ' ' || c == '=' || c == '\x7F')
      throw EVexloError(Cp("Недопустимый ключ страницы для файла результатов: «") + Printable(key) + Cp("»."));
}

}  // namespace

TPupilLock::TPupilLock(const std::string& dir) : FDir(dir) {
  if (!DirectoryExists(dir))
    throw EInOutError(Cp("Нет папки для результатов ") + FromNativePath(ResolvePath(dir)));
  // From the folder above the pupil's (users\) down: a link there would
  // carry the results elsewhere.
  RefuseLinks(dir + kLockFileName, ExtractFilePath(ExtractFileDir(dir)));
#ifndef _WIN32
  fs::path p = ResolvePath(dir + kLockFileName);
  FFd = ::open(p.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
  struct stat st;
  if (FFd >= 0 && (::fstat(FFd, &st) != 0 || !S_ISREG(st.st_mode))) {
    ::close(FFd);
    FFd = -1;
  }
  if (FFd < 0)
    throw EInOutError(Cp("Не удаётся открыть файл блокировки ") + FromNativePath(p) +
                      Cp(" (это должен быть обычный файл, не ссылка)"));
  while (::flock(FFd, LOCK_EX) != 0) {
    if (errno != EINTR) {
      ::close(FFd);
      throw EInOutError(Cp("Не удаётся заблокировать файл результатов ") + FromNativePath(p));
    }
  }
#endif
}

TPupilLock::~TPupilLock() {
#ifndef _WIN32
  ::flock(FFd, LOCK_UN);
  ::close(FFd);
#endif
}

std::vector<std::string> ReadResults(const std::string& dir) {
  std::string file = dir + kResultsFileName;
  RefuseLinks(file, dir);
  if (!FileExists(file)) return {};
  return ReadLines(file);
}

std::string FindResult(const std::vector<std::string>& lines, const std::string& key) {
  size_t i = FindLine(lines, key);
  return i == std::string::npos ? std::string() : lines[i].substr(lines[i].find('=') + 1);
}

void StoreResult(const std::string& dir, const std::string& key, std::uint8_t code, bool force,
                 TResultSource source) {
  CheckKey(key);
  TPupilLock lock(dir);
  StoreResult(lock, key, code, force, source);
}

void StoreResult(const TPupilLock& lock, const std::string& key, std::uint8_t code, bool force,
                 TResultSource source) {
  CheckKey(key);
  const std::string& dir = lock.Dir();
  // An existing file that cannot be read is an error, not an empty list:
  // writing the new list over it would lose the pupil's other results.
  std::vector<std::string> lines = ReadResults(dir);
  // A history that cannot take the attempt (a link planted there) stops the
  // store before results.txt changes.
  RefuseLinks(dir + kHistoryFileName, dir);

  std::string value = std::to_string(code);
  size_t i = FindLine(lines, key);
  bool write = true;
  if (i == std::string::npos) {
    lines.push_back(key + "=" + value);
  } else {
    size_t eq = lines[i].find('=');
    long long stored = 0;
    if (!TryParseInt(std::string_view(lines[i]).substr(eq + 1), stored)) {
      if (!force)
        throw EConvertError(Cp("В файле результатов ") + FromNativePath(ResolvePath(dir + kResultsFileName)) +
                            Cp(" у страницы «") + Printable(key) + Cp("» записан не код: «") +
                            Printable(lines[i].substr(eq + 1)) + Cp("»."));
    } else if (!force && stored >= code) {
      write = false;  // the stored code stays
    }
    lines[i] = lines[i].substr(0, eq + 1) + value;
  }
  if (write) WriteFileAtomic(dir + kResultsFileName, JoinLines(lines));
  // The attempt is kept whether or not it replaced the stored code.
  AppendHistory(lock, key, code, source);
}

}  // namespace vx
