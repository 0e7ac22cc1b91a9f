// The pupil's attempts: ROOT\users\USER\history.txt beside results.txt. Every
// result the store records is also appended here, under the same pupil's
// lock, and the file is never rewritten, so a teacher sees that an early
// error was corrected even though results.txt keeps the 2.
//
// One line per stored result, fields separated by one TAB (a page key holds
// no control character), CR LF line ends, the Cyrillic code page:
//   TIME<TAB>KEY<TAB>CODE<TAB>SOURCE
// TIME the moment of storing in UTC, ISO 8601 ("2026-03-05T09:41:07Z"), KEY
// the page's key as in results.txt, CODE 0, 1 or 2, SOURCE what stored it:
// "check" (the player's Check), "answers" (typed answers), "movie" (an
// animation's own check).
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vx {

class TPupilLock;

inline constexpr const char kHistoryFileName[] = "history.txt";

// What stored a result.
enum class TResultSource : std::uint8_t { Check, Answers, Movie };
// Its word in the history file: "check", "answers", "movie".
const char* ResultSourceName(TResultSource source);

struct THistoryEntry {
  std::string Time;    // as written: UTC, ISO 8601
  std::string Key;     // the page's key
  int Code = 0;        // 0, 1 or 2
  std::string Source;  // as written ("check", "answers", "movie")
};

// Appends one line for the key's new code to lock.Dir() + "history.txt",
// with the current time. The file is opened for appending only, never
// through a symbolic link, and the line goes out in one write. Raises
// EInOutError naming the file when it cannot be written.
void AppendHistory(const TPupilLock& lock, const std::string& key, std::uint8_t code, TResultSource source);

// The attempts in dir + "history.txt", in the order they were stored; none
// when there is no file. Lines out of format (not four fields, a code that
// is not 0, 1 or 2) are left out and counted in *badLines when given. A
// history file that is a symbolic link is refused (EInOutError), as is one
// that cannot be read.
std::vector<THistoryEntry> ReadHistory(const std::string& dir, std::size_t* badLines = nullptr);

// A page's attempts in short.
struct TAttempts {
  int Count = 0;
  int Latest = -1;           // the code of the latest attempt
  bool ErrorsBefore = false; // an attempt before the latest had errors
  // The latest attempt is right after an error: «исправлено».
  bool Corrected() const { return Latest == 1 && ErrorsBefore; }
};
// The attempts of each page of a history, by key in lower case
// (AnsiLowerCase: keys compare without regard to case, as in results.txt).
std::map<std::string, TAttempts> AttemptsByPage(const std::vector<THistoryEntry>& history);
// The attempts of one key (none: Count 0).
TAttempts AttemptsOf(const std::map<std::string, TAttempts>& byPage, const std::string& key);

}  // namespace vx
