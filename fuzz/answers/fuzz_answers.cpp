// Feeds arbitrary bytes to the readers of the grading files: a right-answer
// file (ordered and unordered), the pupil's answer text and a pupil's
// results file. The input is the three texts separated by the byte 0x1E
// (missing parts are empty). Checks that grading never fails but with our
// own errors, that the ordered marks agree with the count, and that a forced
// store always leaves the code it stored in a whole file, and its attempt as
// the last whole line of the history (the results text doubles as one).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "answers/Answers.h"
#include "answers/SameFormula.h"
#include "common/model/ResultStore.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "platform/TempDir.h"
#include "platform/Text.h"

namespace {

std::string_view Part(std::string_view& rest) {
  size_t sep = rest.find('\x1e');
  std::string_view part = rest.substr(0, sep);
  rest = sep == std::string_view::npos ? std::string_view() : rest.substr(sep + 1);
  return part;
}

void Grade(const std::vector<std::string>& answers, const std::vector<std::string>& right) {
  std::vector<vx::TAnswerMark> marks;
  try {
    vx::RandSeed(1);
    const int errors = vx::OrderedErrors(answers, right, &marks);
    int wrong = 0;
    for (const vx::TAnswerMark& m : marks) wrong += m.Right ? 0 : 1;
    if (wrong != errors || errors < 0) std::abort();
  } catch (const EVexloError&) {
    // More answers than right lines, or a right formula that cannot be read.
  }
  marks.clear();
  const int missing = vx::UnorderedErrors(answers, right, &marks);
  if (missing < 0 || missing > int(right.size()) || marks.size() != answers.size()) std::abort();
}

void Store(std::string_view results) {
  static const std::string dir = vx::TempDir() + "fuzz-results/";
  static const bool made = (vx::ForceDirectories(dir), true);
  (void)made;
  vx::WriteFileBytes(dir + vx::kResultsFileName, results);
  vx::WriteFileBytes(dir + vx::kHistoryFileName, results);
  const std::string key = "alg\\t1\\page";
  try {
    vx::StoreResult(dir, key, 1, false, vx::TResultSource::Answers);  // a stored code that is no number: our error
  } catch (const EConvertError&) {
  }
  vx::StoreResult(dir, key, 2, true, vx::TResultSource::Answers);
  const std::vector<std::string> lines = vx::ReadResults(dir);
  if (vx::FindResult(lines, key) != "2") std::abort();
  // The same bytes as a history of attempts: whatever it held, the attempt
  // just stored is read back whole, as the last one.
  const std::vector<vx::THistoryEntry> history = vx::ReadHistory(dir);
  if (history.empty() || history.back().Code != 2 || history.back().Key != key) std::abort();
  (void)vx::AttemptsOf(vx::AttemptsByPage(history), key).Corrected();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  const std::string right(Part(rest)), answer(Part(rest)), results(rest);
  Grade(vx::SplitLines(answer), vx::SplitLines(right));
  vx::MarkupReadsWhole(answer);
  try {
    Store(results);
  } catch (const EVexloError&) {
  }
  return 0;
}
