// Answers typed into a course page, and the pupil's stored results.
//
// A page may ask the pupil for answers in its own input boxes and have them
// graded: the page passes the answer text, lines NAME=VALUE in the page's own
// order, and the player compares it with the right-answer files the course
// author put into the page's companion folder PAGE.files\ (lines NAME=VALUE):
//   ra.1   ordered: line i answers the page's i-th answer. A VALUE beginning
//          with "[" is a formula in markup, optionally followed by a
//          tolerance ("[[drob[1][3]]]0.01"), compared with SameFormula; any
//          other line must equal the answer line (name included).
//   ra.0   unordered: only the values count, in any order, letter case aside.
// A page with variants (NumVar N, 1 to 255) uses ra-N.1 and ra-N.0. When both
// files exist the errors of both add up.
//
// The pupil's answers are kept in his copy of the page's folder
// (ROOT\users\USER\SECTION\TOPIC\PAGE.files\) as "ra.1" (or "ra.0" when the
// page has only unordered answers): the answer text as the page passed it.
// The code of the check (1 right, 2 errors, 0 nothing to check) goes into
// the pupil's results file (common/ResultStore.h) under the page's key.
//
// These functions are the player panel's CheckAnswers, Answers, RightAnswers
// and Results (player/Vexlo.h; the members are at the end of Answers.cpp)
// without the panel: the host's command-line tools call them too. Texts are in the Cyrillic code page; failures are
// EVexloError exceptions with a Russian text for the page.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/model/MyLib.h"
#include "common/model/PageAddress.h"

namespace vx {

// "ra.1" / "ra-N.1" (ordered) and "ra.0" / "ra-N.0" (unordered).
std::string OrderedAnswersName(std::uint8_t numVar);
std::string UnorderedAnswersName(std::uint8_t numVar);

// The parts of a NAME=VALUE line: the text before and after its first "=".
// A line without "=" has an empty name part, and its value part is the line
// without its first character.
std::string NamePart(std::string_view line);
std::string ValuePart(std::string_view line);

// How one answer line fared: the pupil's line (or "NAME=" for a right
// answer he sent no line for), whether it is right and, for some wrong ones,
// why in the pupil's words ("не указан ответ", "не понимаю запись: нет знака
// действия"; FormulaProblem in answers/SameFormula.h).
struct TAnswerMark {
  std::string Answer;
  bool Right = false;
  std::string Reason;
};

// Plain answers (not formulas) compare after folding Cyrillic look-alikes to
// Latin letters (platform/LookAlikes.h): «С=12» is C=12.
//
// Wrong answers among the page's answer lines against the lines of an
// ordered right-answer file. A right line past the last answer (not blank)
// is an answer the pupil did not give: wrong. Raises EVexloError when there
// are more answers than right lines, EConvertError for a right formula that
// cannot be read whole (a pupil's such formula is a wrong answer). When
// `marks` is given, each answer (then each missing one) is appended to it.
int OrderedErrors(const std::vector<std::string>& answers, const std::vector<std::string>& right,
                  std::vector<TAnswerMark>* marks = nullptr);
// Right values (of the unordered file's lines) that the answers lack: each
// right value takes away one equal answer value (trimmed, letter case aside).
// Answer values left over are not counted (their marks say wrong).
int UnorderedErrors(const std::vector<std::string>& answers, const std::vector<std::string>& right,
                    std::vector<TAnswerMark>* marks = nullptr);

// The wrong lines of the marks for the page (the control's WrongAnswers):
// each wrong answer's name, followed by ": " and the reason when there is
// one, each line followed by CR LF; "" when every answer is right.
std::string WrongAnswersText(const std::vector<TAnswerMark>& marks);

struct TAnswersGrade {
  int Errors = 0;
  std::uint8_t Code = 0;     // 0 no right-answer file, 1 right, 2 errors
  bool Ordered = false;      // the ordered file was there
  bool Unordered = false;    // the unordered file was there
  std::vector<TAnswerMark> Marks;  // the ordered file's marks, then the unordered file's
};
// Grades an answer text against the right-answer files that exist of the two.
TAnswersGrade GradeAnswers(const std::string& answer, const std::string& orderedFile,
                           const std::string& unorderedFile);

// CheckAnswers: grades the answer text for the page at fileHTML (a file:
// address or a path; or an http: address, web mode) and returns the number
// of wrong answers. Web mode downloads PAGE.files/ra.1 and ra.0 (always these
// names) into the temporary folder under the variant's names and records
// nothing. Local mode checks the user identifier (trimmed) and the page
// (CheckLocalPage) first; then, under the pupil's lock, writes his answer
// file and stores the code, forced, in his results file when the page is in
// a course. An answer file that cannot be written (a link in the pupil's
// folder, a full disk) still lets the result be stored, and is then reported
// with EInOutError naming it. A right-answer file beside the page that is a
// link out of the course, or into its users\ folder, is refused with
// EVexloError before anything is written (grading without it would pass any
// answer).
int CheckPageAnswers(const std::string& answer, const std::string& fileHTML, const std::string& userID,
                     std::uint8_t numVar);
// The same, with the marks of each answer.
TAnswersGrade GradePageAnswers(const std::string& answer, const TPageAddress& page, const std::string& userID,
                               std::uint8_t numVar);
inline TAnswersGrade GradePageAnswers(const std::string& answer, const std::string& fileHTML,
                                      const std::string& userID, std::uint8_t numVar) {
  return GradePageAnswers(answer, TPageAddress::Read(fileHTML), userID, numVar);
}

// Answers: the pupil's stored answer file for the page (the variant's name
// first, then ra.1, then ra.0), each line followed by CR LF; "" when there is
// none, and for a web page.
std::string PupilAnswers(const TPageAddress& page, const std::string& userID, std::uint8_t numVar);
inline std::string PupilAnswers(const std::string& fileName, const std::string& userID, std::uint8_t numVar) {
  return PupilAnswers(TPageAddress::Read(fileName), userID, numVar);
}

// RightAnswers: the page's right-answer file of the variant, ordered first,
// each line followed by CR LF; "" when there is none, and for a web page. A
// file that is a link out of the course, or into its users\ folder, raises
// EVexloError naming it, its text unread.
std::string PageRightAnswers(const TPageAddress& page, std::uint8_t numVar);
inline std::string PageRightAnswers(const std::string& fileName, std::uint8_t numVar) {
  return PageRightAnswers(TPageAddress::Read(fileName), numVar);
}

// The folders of a local page for a pupil, unchecked (where his results
// file is); nothing for a web page, which keeps none.
TUserPaths PagePathsOf(const TPageAddress& page, const std::string& userID);

// Results: for each page address of `zads` (one a line) the code stored for
// it in the pupil's results file, or an empty line; each line followed by
// CR LF. The results file is the one of the first page's course. Raises
// EVexloError for an empty list.
std::string PageResults(const std::string& zads, const std::string& userID);

// The teacher's view of a pupil's results: for each local page address the
// page's key and its stored code ("" when none). The pupil must exist (his
// folder in the first page's course) and every page must pass
// CheckLocalPage; otherwise EVexloError naming what is wrong. A web page has
// no key and no result: its key is its address.
struct TPageResult {
  std::string Key;
  std::string Code;
};
std::vector<TPageResult> PupilResults(const std::vector<std::string>& pages, const std::string& userID);

}  // namespace vx
