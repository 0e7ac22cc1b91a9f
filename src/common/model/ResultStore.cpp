#include "common/model/ResultStore.h"

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Text.h"

#ifndef _WIN32
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace vx {
namespace {

// Holds an exclusive advisory lock on dir + "results.txt.lock" while alive.
class ResultsLock {
 public:
  explicit ResultsLock(const std::string& dir) {
#ifndef _WIN32
    std::string lockFile = std::string(kResultsFileName) + ".lock";
    fs::path p = ResolvePath(dir + lockFile);
    fd_ = ::open(p.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0)
      throw EInOutError(Cp("Не удаётся открыть файл результатов в папке ") + FromNativePath(ResolvePath(dir)));
    while (::flock(fd_, LOCK_EX) != 0) {
      if (errno != EINTR) {
        ::close(fd_);
        throw EInOutError(Cp("Не удаётся заблокировать файл результатов ") + FromNativePath(p));
      }
    }
#else
    (void)dir;
#endif
  }
  ~ResultsLock() {
#ifndef _WIN32
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
#endif
  }
  ResultsLock(const ResultsLock&) = delete;
  ResultsLock& operator=(const ResultsLock&) = delete;

 private:
  int fd_ = -1;
};

size_t FindLine(const std::vector<std::string>& lines, const std::string& key) {
  for (size_t i = 0; i < lines.size(); ++i) {
    size_t eq = lines[i].find('=');
    if (eq != std::string::npos && SameText(std::string_view(lines[i]).substr(0, eq), key)) return i;
  }
  return std::string::npos;
}

}  // namespace

std::vector<std::string> ReadResults(const std::string& dir) {
  std::string file = dir + kResultsFileName;
  if (!FileExists(file)) return {};
  return ReadLines(file);
}

std::string FindResult(const std::vector<std::string>& lines, const std::string& key) {
  size_t i = FindLine(lines, key);
  return i == std::string::npos ? std::string() : lines[i].substr(lines[i].find('=') + 1);
}

void StoreResult(const std::string& dir, const std::string& key, std::uint8_t code, bool force) {
  if (!DirectoryExists(dir))
    throw EInOutError(Cp("Нет папки для результатов ") + FromNativePath(ResolvePath(dir)));
  ResultsLock lock(dir);
  // An existing file that cannot be read is an error, not an empty list:
  // writing the new list over it would lose the pupil's other results.
  std::vector<std::string> lines = ReadResults(dir);

  std::string value = std::to_string(code);
  size_t i = FindLine(lines, key);
  if (i == std::string::npos) {
    lines.push_back(key + "=" + value);
  } else {
    size_t eq = lines[i].find('=');
    long long stored = StrToInt(std::string_view(lines[i]).substr(eq + 1));
    if (!force && stored >= code) return;
    lines[i] = lines[i].substr(0, eq + 1) + value;
  }
  WriteFileAtomic(dir + kResultsFileName, JoinLines(lines));
}

}  // namespace vx
