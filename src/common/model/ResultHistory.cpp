/*
 * Appends a pupil's attempts to a tab-separated text file and turns them back into per-page
 * summaries. AppendHistory builds the line and hands it to AppendLine, relying on the lock its
 * caller already holds. ReadHistory parses the lines again, passing over malformed ones, and
 * AttemptsByPage folds the entries, in file order, into the map that AttemptsOf searches.
 */
#include "common/model/ResultHistory.h"

#include <ctime>

#include "common/model/ResultStore.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Text.h"

#ifndef _WIN32
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <fstream>
#endif

namespace vx {
namespace {

// Now in UTC, ISO 8601 to the second.
std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
#ifndef _WIN32
  gmtime_r(&now, &tm);
#else
  gmtime_s(&tm, &now);
#endif
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

[[noreturn]] void CannotWrite(const fs::path& file) {
  throw EInOutError(Cp("Не удаётся дописать историю попыток ") + FromNativePath(file) +
                    Cp(" (это должен быть обычный файл, не ссылка)"));
}

// Appends a line to the file in one write; the file is created when missing
// and never reached through a link. A last line left without its end (a
// write cut short) is ended first, so the new line stays whole.
void AppendLine(const fs::path& file, const std::string& line) {
#ifndef _WIN32
  // Read access is needed for the look at the last byte below. O_NONBLOCK keeps the open from
  // hanging on a FIFO, which the S_ISREG test then turns down.
  const int fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) CannotWrite(file);
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  char last = '\n';
  if (ok && st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) != 1) ok = false;
  // An empty file leaves `last` at its initial '\n', so nothing is put in front of the first line.
  const std::string bytes = (last == '\n' ? "" : "\r\n") + line;
  size_t done = 0;
  // A short write goes on from the first byte not yet written, and an interrupted one is retried;
  // any other failure ends the loop.
  while (ok && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += size_t(n);
  }
  if (::close(fd) != 0) ok = false;
  if (!ok) CannotWrite(file);
#else
  std::ofstream out(file, std::ios::binary | std::ios::app);
  out << line;
  if (!out.flush()) CannotWrite(file);
#endif
}

// One line split into its four fields; false when it has another number.
bool SplitFields(const std::string& line, std::string (&fields)[4]) {
  size_t from = 0;
  for (int i = 0; i < 4; ++i) {
    const size_t tab = line.find('\t', from);
    // A TAB must follow fields 0 to 2 and none may follow field 3: "a, b, c" fails at i = 2, five
    // fields fail at i = 3.
    if ((tab == std::string::npos) != (i == 3)) return false;
    fields[i] = line.substr(from, tab == std::string::npos ? std::string::npos : tab - from);
    from = tab + 1;
  }
  return true;
}

}  // namespace

const char* ResultSourceName(TResultSource source) {
  switch (source) {
    case TResultSource::Check: return "check";
    case TResultSource::Answers: return "answers";
    case TResultSource::Movie: return "movie";
  }
  return "check";
}

void AppendHistory(const TPupilLock& lock, const std::string& key, std::uint8_t code, TResultSource source) {
  const std::string file = lock.Dir() + kHistoryFileName;
  RefuseLinks(file, lock.Dir());
  AppendLine(ResolvePath(file),
             UtcNow() + "\t" + key + "\t" + std::to_string(code) + "\t" + ResultSourceName(source) + "\r\n");
}

std::vector<THistoryEntry> ReadHistory(const std::string& dir, std::size_t* badLines) {
  const std::string file = dir + kHistoryFileName;
  RefuseLinks(file, dir);
  // Zeroed before the early return, so a missing file also reports no bad lines.
  if (badLines) *badLines = 0;
  if (!FileExists(file)) return {};
  std::vector<THistoryEntry> out;
  for (const std::string& line : ReadLines(file)) {
    if (line.empty()) continue;
    std::string f[4];
    long long code = -1;
    if (!SplitFields(line, f) || f[0].empty() || f[1].empty() || !TryParseInt(f[2], code) || code < 0 ||
        code > 2) {
      if (badLines) ++*badLines;
      continue;
    }
    out.push_back({f[0], f[1], int(code), f[3]});
  }
  return out;
}

std::map<std::string, TAttempts> AttemptsByPage(const std::vector<THistoryEntry>& history) {
  std::map<std::string, TAttempts> out;
  for (const THistoryEntry& e : history) {
    TAttempts& a = out[AnsiLowerCase(e.Key)];
    // Tested before Latest is overwritten, so only earlier attempts count: codes 2, 1 give
    // ErrorsBefore true, codes 1, 2 leave it false.
    if (a.Latest == 2) a.ErrorsBefore = true;
    a.Latest = e.Code;
    ++a.Count;
  }
  return out;
}

TAttempts AttemptsOf(const std::map<std::string, TAttempts>& byPage, const std::string& key) {
  // The map's keys are in lower case, so the key sought must be lowered the same way.
  const auto it = byPage.find(AnsiLowerCase(key));
  return it == byPage.end() ? TAttempts{} : it->second;
}

}  // namespace vx
