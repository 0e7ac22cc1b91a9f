// The pupil's results file: ROOT\users\USER\results.txt, one line KEY=CODE
// per page (KEY the page's RelName, CODE 0 nothing to check, 1 right,
// 2 errors), lines in the order their keys were first recorded, keys
// compared without regard to case, CR LF line ends, the Cyrillic code page.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vx {

inline constexpr const char kResultsFileName[] = "results.txt";

// Records a result code in dir + "results.txt" (dir ends with a separator).
// A new key is appended; a stored code is replaced when force is set or when
// it is lower than the new code (a 2 stays until a forced store).
//
// The file is read, changed and written back under an advisory lock (a lock
// file beside it), so two players storing at once keep each other's keys, and
// it is replaced in one step: a reader sees the old file or the new one,
// never a part. Raises EInOutError when the folder does not exist or the file
// exists but cannot be read or written, EConvertError when the stored code of
// the key is not a number; the file is unchanged then.
void StoreResult(const std::string& dir, const std::string& key, std::uint8_t code, bool force);

// The lines of a results file as StoreResult works on them: the file's
// lines, or none when there is no file.
std::vector<std::string> ReadResults(const std::string& dir);

// The stored code text of a key (the value part of the first line holding "="
// whose name part equals the key without regard to case), or "" when absent.
std::string FindResult(const std::vector<std::string>& lines, const std::string& key);

}  // namespace vx
