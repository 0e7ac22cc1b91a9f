#include "answers/Answers.h"

#include "common/model/MyLib.h"
#include "common/model/PageSite.h"
#include "common/model/ResultStore.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/LookAlikes.h"
#include "platform/TempDir.h"
#include "platform/Text.h"
#include "answers/SameFormula.h"

#include <optional>

namespace vx {
namespace {

std::string VariantName(std::uint8_t numVar, const char* kind) {
  if (numVar == 0) return std::string("ra.") + kind;
  return "ra-" + std::to_string(numVar) + "." + kind;
}

// The pupil's answer files to look for: the variant's names, then the names
// CheckAnswers writes (which never carry the variant).
std::vector<std::string> PupilAnswerNames(std::uint8_t numVar) {
  std::vector<std::string> names = {OrderedAnswersName(numVar), UnorderedAnswersName(numVar)};
  if (numVar != 0) {
    names.push_back(OrderedAnswersName(0));
    names.push_back(UnorderedAnswersName(0));
  }
  return names;
}

// The whole text of the first existing file of the names in `dir`, each line
// followed by CR LF; "" when none exists.
std::string FirstFileText(const std::string& dir, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    std::string file = dir + name;
    if (FileExists(file)) return JoinLines(ReadLines(file));
  }
  return {};
}

// The right answers beside a page, read only where they lie in its course.
std::vector<std::string> RightAnswerFiles(const TUserPaths& paths, std::uint8_t numVar) {
  std::vector<std::string> files = {paths.PageFilesDir + OrderedAnswersName(numVar),
                                    paths.PageFilesDir + UnorderedAnswersName(numVar)};
  for (const std::string& file : files) RefuseLeadingOut(file);
  return files;
}

// The pupil's answer file: written in his folder, never through a link.
void WritePupilAnswers(const TUserPaths& paths, const std::string& file, const std::string& answer) {
  const std::string linkFree = LinkFreeFolder(paths);
  RefuseLinks(paths.UserFilesDir, linkFree);
  ForceDirectories(paths.UserFilesDir);
  RefuseLinks(file, linkFree);
  WriteFileAtomic(file, answer + "\r\n");
}

}  // namespace

std::string OrderedAnswersName(std::uint8_t numVar) { return VariantName(numVar, "1"); }
std::string UnorderedAnswersName(std::uint8_t numVar) { return VariantName(numVar, "0"); }

std::string NamePart(std::string_view line) {
  size_t eq = line.find('=');
  return eq == std::string_view::npos ? std::string() : std::string(line.substr(0, eq));
}

std::string ValuePart(std::string_view line) {
  size_t eq = line.find('=');
  if (eq != std::string_view::npos) return std::string(line.substr(eq + 1));
  return line.empty() ? std::string() : std::string(line.substr(1));
}

int OrderedErrors(const std::vector<std::string>& answers, const std::vector<std::string>& right,
                  std::vector<TAnswerMark>* marks) {
  if (answers.size() > right.size())
    throw EVexloError(Cp("Ответов на странице (") + std::to_string(answers.size()) +
                      Cp(") больше, чем строк в файле правильных ответов (") + std::to_string(right.size()) +
                      ").");
  int errors = 0;
  for (size_t i = 0; i < answers.size(); ++i) {
    const std::string rightValue = ValuePart(right[i]);
    const std::string pupilValue = ValuePart(answers[i]);
    bool ok;
    std::string reason;
    if (!rightValue.empty() && rightValue[0] == '[') {
      // The pupil's formula that cannot be read whole is a wrong answer; the
      // right one that cannot be read is the author's error.
      RequireWholeMarkup(rightValue);
      ok = MarkupReadsWhole(pupilValue) && SameFormula(pupilValue, rightValue);
      if (!ok) reason = TypedAnswerProblem(pupilValue, rightValue);
      if (!ok && reason.empty()) reason = FormulaProblem(pupilValue);
    } else {
      ok = FoldLookAlikes(Trim(answers[i])) == FoldLookAlikes(Trim(right[i]));
      if (!ok) reason = TypedAnswerProblem(pupilValue, rightValue);
    }
    if (!ok) ++errors;
    if (marks) marks->push_back({answers[i], ok, reason});
  }
  // A right answer the page sent no line for is not answered: wrong. (Pages
  // send every line; blank lines at the file's end hold no answer.)
  for (size_t i = answers.size(); i < right.size(); ++i) {
    if (Trim(right[i]).empty()) continue;
    ++errors;
    if (marks) marks->push_back({NamePart(right[i]) + "=", false, NoAnswerReason()});
  }
  return errors;
}

int UnorderedErrors(const std::vector<std::string>& answers, const std::vector<std::string>& right,
                    std::vector<TAnswerMark>* marks) {
  std::vector<std::string> pupil;
  pupil.reserve(answers.size());
  for (const std::string& a : answers) pupil.push_back(FoldLookAlikes(Trim(ValuePart(a))));
  std::vector<bool> taken(pupil.size(), false);
  int errors = 0;
  for (const std::string& r : right) {
    const std::string value = FoldLookAlikes(Trim(ValuePart(r)));
    size_t i = 0;
    while (i < pupil.size() && (taken[i] || !SameText(pupil[i], value))) ++i;
    if (i == pupil.size())
      ++errors;
    else
      taken[i] = true;
  }
  // A wrong value's reason against the first right one: all of them are
  // numbers or none (a unit needs none of them to carry one).
  const std::string firstRight = right.empty() ? std::string() : ValuePart(right.front());
  if (marks)
    for (size_t i = 0; i < answers.size(); ++i)
      marks->push_back(
          {answers[i], bool(taken[i]), taken[i] ? "" : TypedAnswerProblem(ValuePart(answers[i]), firstRight)});
  return errors;
}

std::string WrongAnswersText(const std::vector<TAnswerMark>& marks) {
  std::vector<std::string> lines;
  for (const TAnswerMark& m : marks)
    if (!m.Right) lines.push_back(m.Reason.empty() ? NamePart(m.Answer) : NamePart(m.Answer) + ": " + m.Reason);
  return JoinLines(lines);
}

TAnswersGrade GradeAnswers(const std::string& answer, const std::string& orderedFile,
                           const std::string& unorderedFile) {
  TAnswersGrade g;
  const std::vector<std::string> answers = SplitLines(answer);
  if (FileExists(orderedFile)) {
    g.Ordered = true;
    g.Errors += OrderedErrors(answers, ReadLines(orderedFile), &g.Marks);
    g.Code = g.Errors == 0 ? 1 : 2;
  }
  if (FileExists(unorderedFile)) {
    g.Unordered = true;
    g.Errors += UnorderedErrors(answers, ReadLines(unorderedFile), &g.Marks);
    g.Code = g.Errors == 0 ? 1 : 2;
  }
  return g;
}

int CheckPageAnswers(const std::string& answer, const std::string& fileHTML, const std::string& userID,
                     std::uint8_t numVar) {
  return GradePageAnswers(answer, TPageAddress::Read(fileHTML), userID, numVar).Errors;
}

TAnswersGrade GradePageAnswers(const std::string& answer, const TPageAddress& page, const std::string& userIDIn,
                               std::uint8_t numVar) {
  const std::string userID = Trim(userIDIn);
  const std::string orderedName = OrderedAnswersName(numVar);
  const std::string unorderedName = UnorderedAnswersName(numVar);

  if (page.Web()) {
    // The web server has one set of right answers for every variant.
    const std::string ordered = TempDir() + orderedName;
    const std::string unordered = TempDir() + unorderedName;
    TDownloadCall call;  // both files within the call's time
    call.Get(page.FilesUrl("ra.1"), ordered);  // a failure leaves no file
    call.Get(page.FilesUrl("ra.0"), unordered);
    return GradeAnswers(answer, ordered, unordered);
  }

  // Everything that decides where files go is checked before any is read.
  const TUserPaths paths = CheckedUserPaths(page, userID);

  const std::vector<std::string> right = RightAnswerFiles(paths, numVar);
  const TAnswersGrade g = GradeAnswers(answer, right[0], right[1]);
  // The answer file and the result are written under the pupil's lock, so two
  // gradings of the page at once leave the answers and the result of one.
  std::optional<TPupilLock> lock;
  if (!paths.UserRoot.empty()) {
    RefuseLinks(paths.UserRoot, LinkFreeFolder(paths));
    ForceDirectories(paths.UserRoot);  // a new pupil: his folder, for the result if nothing else
    lock.emplace(paths.UserRoot);
  }
  std::string answersFailure;
  if (g.Ordered || g.Unordered) {
    const std::string file = paths.UserFilesDir + (g.Ordered ? OrderedAnswersName(0) : UnorderedAnswersName(0));
    try {
      WritePupilAnswers(paths, file, answer);
    } catch (const EInOutError& e) {
      answersFailure = e.what();  // the grade stands and is stored; the failure is reported below
    }
  }
  if (lock) StoreResult(*lock, paths.RelName, g.Code, true, TResultSource::Answers);
  if (!answersFailure.empty())
    throw EInOutError(Cp("Ответы ученика не сохранены (ошибок: ") + std::to_string(g.Errors) +
                      Cp(", результат записан): ") + answersFailure);
  return g;
}

std::string PupilAnswers(const TPageAddress& page, const std::string& userIDIn, std::uint8_t numVar) {
  if (page.Web()) return {};  // nothing is kept for a web page
  const std::string userID = Trim(userIDIn);
  const TUserPaths paths = CheckedUserPaths(page, userID);
  for (const std::string& name : PupilAnswerNames(numVar)) RefuseLinks(paths.UserFilesDir + name, LinkFreeFolder(paths));
  return FirstFileText(paths.UserFilesDir, PupilAnswerNames(numVar));
}

std::string PageRightAnswers(const TPageAddress& page, std::uint8_t numVar) {
  if (page.Web()) return {};
  const std::vector<std::string> right = RightAnswerFiles(CheckedUserPaths(page, ""), numVar);
  return FirstFileText("", right);
}

TUserPaths PagePathsOf(const TPageAddress& page, const std::string& userID) {
  return page.Local() ? GetUserPaths(page.CoursePath(), userID) : TUserPaths{};
}

std::string PageResults(const std::string& zads, const std::string& userIDIn) {
  const std::string userID = Trim(userIDIn);
  const std::vector<std::string> pages = SplitLines(zads);
  if (pages.empty()) throw EVexloError(Cp("Не указаны страницы, результаты которых нужны."));
  CheckUserId(userID);

  // One results file for the whole list: the one of the first page's course.
  // A web page has none; results are kept for local pages only.
  auto pathsOf = [&](const std::string& line) { return PagePathsOf(TPageAddress::Read(line), userID); };
  const TUserPaths first = pathsOf(pages.front());
  const std::vector<std::string> stored =
      first.UserRoot.empty() ? std::vector<std::string>{} : ReadResults(first.UserRoot);

  std::vector<std::string> out;
  out.reserve(pages.size());
  for (const std::string& page : pages) {
    const std::string key = pathsOf(page).RelName;
    out.push_back(key.empty() ? std::string() : FindResult(stored, key));
  }
  return JoinLines(out);
}

std::vector<TPageResult> PupilResults(const std::vector<std::string>& pages, const std::string& userIDIn) {
  const std::string userID = Trim(userIDIn);
  if (pages.empty()) throw EVexloError(Cp("Не указаны страницы, результаты которых нужны."));
  CheckUserId(userID);
  std::vector<TPageResult> out;
  std::vector<std::string> stored;
  bool first = true;
  for (const std::string& line : pages) {
    const TPageAddress page = TPageAddress::Read(line);
    if (page.Web()) {
      out.push_back({line, ""});  // results are kept for local pages only
      continue;
    }
    const TUserPaths paths = CheckedUserPaths(page, userID);
    if (first) {
      first = false;
      if (paths.UserRoot.empty())
        throw EVexloError(Cp("Страница «") + Printable(line) + Cp("» не из курса: результатов у неё нет."));
      if (!DirectoryExists(paths.UserRoot))
        throw EVexloError(Cp("Нет ученика «") + UserFolderName(userID) + Cp("»: нет папки ") +
                          FromNativePath(ResolvePath(paths.UserRoot)));
      stored = ReadResults(paths.UserRoot);
    }
    out.push_back({paths.RelName, paths.RelName.empty() ? std::string() : FindResult(stored, paths.RelName)});
  }
  return out;
}

}  // namespace vx
