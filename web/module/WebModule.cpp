// The web player's module: the plain libraries' grading, the pupil's result
// store and the course's page keys, for the web player's script
// (web/player/). Texts cross as UTF-8 strings (answers, messages) or as the
// files' own bytes (Uint8Array: right-answer files, results.txt,
// history.txt), and are the system's code-page texts inside. The files the
// libraries read and write live in the module's memory file system, filled
// by the script for each call from what the page's storage holds.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "answers/Answers.h"
#include "common/model/MyLib.h"
#include "common/model/ResultHistory.h"
#include "common/model/ResultStore.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "platform/TypedSigns.h"
#include "module/WebFormula.h"

using emscripten::val;

namespace vx::web {
namespace {

// The folders of the memory file system the calls use.
const char kPageDir[] = "/page/";
const char kPupilDir[] = "/pupil/";

// A file of the memory file system with the given bytes, or none.
void PutFile(const std::string& path, const val& bytes) {
  DeleteFileAt(path);
  if (bytes.isNull() || bytes.isUndefined()) return;
  WriteFileBytes(path, bytes.as<std::string>());
}

val Bytes(const std::string& path) {
  if (!FileExists(path)) return val::null();
  const std::string bytes = ReadFileBytes(path);
  return val(emscripten::typed_memory_view(bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data())))
      .call<val>("slice");
}

// Runs `work`; an error of ours becomes {error: its Russian text} for the script.
template <class Work>
val Guarded(Work work) {
  try {
    return work();
  } catch (const EVexloError& e) {
    val out = val::object();
    out.set("error", ToUtf8(ErrorText(e)));
    return out;
  }
}

// CheckAnswers' grading: the answer text (lines NAME=VALUE) against the
// page's right-answer files of the variant (ordered, unordered; null when
// the page has none). `seed` makes the formula comparison's random points.
val Grade(const std::string& answerUtf8, const val& ordered, const val& unordered, double seed) {
  return Guarded([&] {
    ForceDirectories(kPageDir);
    const std::string orderedFile = std::string(kPageDir) + "ordered";
    const std::string unorderedFile = std::string(kPageDir) + "unordered";
    PutFile(orderedFile, ordered);
    PutFile(unorderedFile, unordered);
    RandSeed(static_cast<std::uint64_t>(seed));
    const TAnswersGrade g = GradeAnswers(FromUtf8Typed(answerUtf8), orderedFile, unorderedFile);
    val marks = val::array();
    for (const TAnswerMark& m : g.Marks) {
      val mark = val::object();
      mark.set("answer", ToUtf8(m.Answer));
      mark.set("right", m.Right);
      mark.set("reason", ToUtf8(m.Reason));
      marks.call<void>("push", mark);
    }
    val out = val::object();
    out.set("errors", g.Errors);
    out.set("code", g.Code);
    out.set("ordered", g.Ordered);
    out.set("unordered", g.Unordered);
    out.set("marks", marks);
    out.set("wrongAnswers", ToUtf8(WrongAnswersText(g.Marks)));
    return out;
  });
}

// The names of the right-answer files of a variant: {ordered, unordered}.
val AnswerFileNames(int numVar) {
  val out = val::object();
  out.set("ordered", OrderedAnswersName(static_cast<std::uint8_t>(numVar)));
  out.set("unordered", UnorderedAnswersName(static_cast<std::uint8_t>(numVar)));
  return out;
}

// The key of a page under the course's content/ ("algebra/equations/linear.htm"
// gives "algebra\equations\linear"), "" for a page outside SECTION/TOPIC/PAGE.
std::string PageKey(const std::string& relPathUtf8) {
  const std::string rel = ReplaceAll(FromUtf8(relPathUtf8), "/", "\\");
  return ToUtf8(GetUserPaths("\\course\\content\\" + rel, "pupil").RelName);
}

// Why a pupil's name is refused ("" when it is accepted).
std::string UserIdProblemText(const std::string& nameUtf8) {
  const std::string name = Trim(FromUtf8(nameUtf8));
  if (name.empty()) return "пустое имя";
  const char* why = UserIdProblem(name);
  return why ? why : "";
}

// Stores a code as the pupil's result files' rules store it: the pupil's
// results.txt and history.txt (bytes, null when none) in, both changed out
// ({results, history}).
val StoreCode(const val& results, const val& history, const std::string& keyUtf8, int code, bool force,
              int source) {
  return Guarded([&] {
    ForceDirectories(kPupilDir);
    PutFile(std::string(kPupilDir) + kResultsFileName, results);
    PutFile(std::string(kPupilDir) + kHistoryFileName, history);
    StoreResult(kPupilDir, FromUtf8(keyUtf8), static_cast<std::uint8_t>(code), force,
                static_cast<TResultSource>(source));
    val out = val::object();
    out.set("results", Bytes(std::string(kPupilDir) + kResultsFileName));
    out.set("history", Bytes(std::string(kPupilDir) + kHistoryFileName));
    return out;
  });
}

// The stored code text of each key (one a line) in the pupil's results.txt.
val StoredCodes(const val& results, const std::string& keysUtf8) {
  return Guarded([&] {
    ForceDirectories(kPupilDir);
    PutFile(std::string(kPupilDir) + kResultsFileName, results);
    const std::vector<std::string> lines = ReadResults(kPupilDir);
    val out = val::array();
    for (const std::string& key : SplitLines(FromUtf8(keysUtf8))) out.call<void>("push", ToUtf8(FindResult(lines, key)));
    return out;
  });
}

// The codes of each key's attempts (one a line), oldest first, from the
// pupil's history.txt: ["12", "", ...].
val AttemptCodes(const val& history, const std::string& keysUtf8) {
  return Guarded([&] {
    ForceDirectories(kPupilDir);
    PutFile(std::string(kPupilDir) + kHistoryFileName, history);
    const std::vector<THistoryEntry> entries = ReadHistory(kPupilDir);
    val out = val::array();
    for (const std::string& key : SplitLines(FromUtf8(keysUtf8))) {
      std::string codes;
      for (const THistoryEntry& e : entries)
        if (!key.empty() && SameText(e.Key, key)) codes += char('0' + e.Code);
      out.call<void>("push", codes);
    }
    return out;
  });
}

}  // namespace
}  // namespace vx::web

EMSCRIPTEN_BINDINGS(vexlo_web) {
  // The memory file system starts with a mask that leaves new files
  // unreadable: files are made as on a usual system.
  ::umask(022);
  emscripten::function("grade", &vx::web::Grade);
  emscripten::function("answerFileNames", &vx::web::AnswerFileNames);
  emscripten::function("pageKey", &vx::web::PageKey);
  emscripten::function("userIdProblem", &vx::web::UserIdProblemText);
  emscripten::function("storeCode", &vx::web::StoreCode);
  emscripten::function("storedCodes", &vx::web::StoredCodes);
  emscripten::function("attemptCodes", &vx::web::AttemptCodes);
  vx::web::BindFormula();
}
