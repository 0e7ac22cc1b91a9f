// The pupil's results file: ROOT\users\USER\results.txt, one line KEY=CODE
// per page (KEY the page's RelName, CODE 0 nothing to check, 1 right,
// 2 errors), lines in the order their keys were first recorded, keys
// compared without regard to case, CR LF line ends, the Cyrillic code page.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/model/ResultHistory.h"

namespace vx {

inline constexpr const char kResultsFileName[] = "results.txt";

// Holds the pupil's lock (an advisory lock on dir + "results.txt.lock")
// while alive: everything that must agree for one pupil (his answer file and
// his result) is written under it. The folder and the lock file must not be
// symbolic links (EInOutError naming them); the lock file is opened without
// following links. Raises EInOutError when the folder does not exist.
class TPupilLock {
 public:
  explicit TPupilLock(const std::string& dir);
  ~TPupilLock();
  TPupilLock(const TPupilLock&) = delete;
  TPupilLock& operator=(const TPupilLock&) = delete;
  const std::string& Dir() const { return FDir; }

 private:
  std::string FDir;
  int FFd = -1;
};

// Records a result code in dir + "results.txt" (dir ends with a separator).
// A new key is appended; a stored code is replaced when force is set or when
// it is lower than the new code (a 2 stays until a forced store). Every
// store, whether or not it replaced the code, also appends the attempt with
// its source to dir + "history.txt" (ResultHistory.h) under the same lock.
//
// The file is read, changed and written back under the pupil's lock, so two
// players storing at once keep each other's keys, and it is replaced in one
// step: a reader sees the old file or the new one, never a part. Raises
// EVexloError for a key that could break the files' lines (a control
// character or "=" in it), EInOutError when the folder does not exist or the file
// exists but cannot be read or written (a link, read-only), EConvertError
// naming the file when the stored code of the key is not a number and the
// store is not forced (a forced store replaces it); the file is unchanged
// then.
void StoreResult(const std::string& dir, const std::string& key, std::uint8_t code, bool force,
                 TResultSource source);
// The same with the pupil's lock already held by the caller.
void StoreResult(const TPupilLock& lock, const std::string& key, std::uint8_t code, bool force,
                 TResultSource source);

// The lines of a results file as StoreResult works on them: the file's
// lines, or none when there is no file. A results file that is a symbolic
// link is refused (EInOutError).
std::vector<std::string> ReadResults(const std::string& dir);

// The stored code text of a key (the value part of the first line holding "="
// whose name part equals the key without regard to case), or "" when absent.
std::string FindResult(const std::vector<std::string>& lines, const std::string& key);

}  // namespace vx
