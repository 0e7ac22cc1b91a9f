// Replacing a file in one step, safely in a folder that another user (a
// pupil) can write: the temporary is created exclusively under a name nobody
// can guess, a link or a read-only file in the target's place is refused, and
// what a killed run left behind is cleared on the next write.
#include <cerrno>
#include <chrono>
#include <string>
#include <system_error>

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/SystemErrors.h"
#include "platform/Text.h"

#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vx {
namespace {

std::string Describe(const fs::path& p) { return FromUtf8(p.string()); }

#ifndef _WIN32
// The process number in a leftover's name "...~PID-...", or 0.
pid_t LeftoverPid(const std::string& name) {
  size_t tilde = name.rfind('~');
  if (tilde == std::string::npos) return 0;
  size_t i = tilde + 1, digits = 0;
  long long pid = 0;
  while (i < name.size() && name[i] >= '0' && name[i] <= '9' && digits < 10) {
    pid = pid * 10 + (name[i] - '0');
    ++i, ++digits;
  }
  if (digits == 0 || i >= name.size() || name[i] != '-' || pid <= 0) return 0;
  return static_cast<pid_t>(pid);
}

bool ProcessGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// Removes the temporaries NAME.tmp~PID-... beside `target` that are stale.
void RemoveStaleTemporaries(const fs::path& target) {
  const std::string prefix = target.filename().string() + ".tmp~";
  std::error_code ec;
  fs::directory_iterator it(target.parent_path(), ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    std::error_code rm;
    if (IsStaleLeftover(it->path()) && it->symlink_status(rm).type() == fs::file_type::regular)
      fs::remove(it->path(), rm);
  }
}

// Whether we may write the existing file: its write permission, as the
// system would judge it for us (root included: a file its owner made
// read-only stays so).
bool MayWrite(const fs::path& p, const struct stat& st) {
  if (::geteuid() == 0 || st.st_uid == ::geteuid()) return (st.st_mode & S_IWUSR) != 0;
  return ::access(p.c_str(), W_OK) == 0;
}

mode_t NewFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}
#endif

}  // namespace

bool IsStaleLeftover(const fs::path& path, std::chrono::seconds minAge) {
#ifndef _WIN32
  pid_t pid = LeftoverPid(path.filename().string());
  if (pid == 0) return false;
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || S_ISLNK(st.st_mode) || st.st_uid != ::geteuid()) return false;
  const auto changed = std::chrono::system_clock::from_time_t(st.st_mtime);
  if (std::chrono::system_clock::now() - changed < minAge) return false;
  return ProcessGone(pid);
#else
  (void)path;
  (void)minAge;
  return false;
#endif
}

void RefuseLinks(std::string_view winPath, std::string_view winFolder) {
#ifndef _WIN32
  const fs::path folder = ResolvePath(winFolder).lexically_normal();
  const fs::path path = ResolvePath(winPath).lexically_normal();
  // From the folder itself down to the path, each part that exists.
  fs::path at;
  const fs::path rel = path.lexically_relative(folder);
  std::vector<fs::path> steps{folder};
  if (!rel.empty() && *rel.begin() != "..") {
    at = folder;
    for (const auto& part : rel) {
      if (part.empty() || part == ".") continue;
      at /= part;
      steps.push_back(at);
    }
  } else {
    steps.push_back(path);
  }
  for (fs::path step : steps) {
    // "dir/" would make the system follow a link named dir: ask for the name.
    if (step.has_relative_path() && step.filename().empty()) step = step.parent_path();
    struct stat st;
    if (::lstat(step.c_str(), &st) != 0) break;  // nothing there yet, nor below
    if (S_ISLNK(st.st_mode))
      throw EInOutError(Cp("Вместо файла или папки ученика стоит символическая ссылка: ") + Describe(step));
  }
#else
  (void)winPath;
  (void)winFolder;
#endif
}

void WriteFileAtomic(std::string_view winPath, std::string_view bytes) {
  const fs::path p = ResolvePath(winPath);
#ifndef _WIN32
  struct stat old;
  const bool replacing = ::lstat(p.c_str(), &old) == 0;
  if (replacing && S_ISLNK(old.st_mode))
    throw EInOutError(Cp("Файл является символической ссылкой, он не заменяется: ") + Describe(p));
  if (replacing && !S_ISREG(old.st_mode)) throw EInOutError(Cp("Это не файл: ") + Describe(p));
  if (replacing && !MayWrite(p, old))
    throw EInOutError(Cp("Файл только для чтения, он не заменяется: ") + Describe(p));
  RemoveStaleTemporaries(p);

  std::string templ = p.string() + ".tmp~" + std::to_string(::getpid()) + "-XXXXXX";
  int fd = ::mkostemp(templ.data(), O_CLOEXEC);  // O_EXCL: never an existing name or link
  if (fd < 0) throw EInOutError(Cp("Не удаётся создать файл ") + Describe(p) + " (" + SystemErrorText(errno) + ")");
  const fs::path tmp(templ);
  auto fail = [&](const char* what) {
    const int err = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    throw EInOutError(Cp(what) + Describe(p) + " (" + SystemErrorText(err) + ")");
  };
  if (replacing) {
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
      (void)!::fchown(fd, old.st_uid, old.st_gid);  // only root may; the permissions follow anyway
    if (::fchmod(fd, old.st_mode & 07777) != 0) fail("Не удаётся задать права файла ");
  } else if (::fchmod(fd, NewFileMode()) != 0) {
    fail("Не удаётся задать права файла ");
  }
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;
    if (n <= 0) fail("Ошибка записи файла ");
    done += size_t(n);
  }
  if (::fsync(fd) != 0) fail("Ошибка записи файла ");
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    throw EInOutError(Cp("Ошибка записи файла ") + Describe(p) + " (" + SystemErrorText(err) + ")");
  }
#else
  fs::path tmp = p;
  tmp += ".tmp~";
  WriteFileBytes(FromNativePath(tmp), bytes);
#endif
  std::error_code ec;
  fs::rename(tmp, p, ec);
  if (ec) {
    const std::string why = SystemErrorText(ec);
    fs::remove(tmp, ec);
    throw EInOutError(Cp("Не удаётся заменить файл ") + Describe(p) + " (" + why + ")");
  }
}

}  // namespace vx
