#include "answers/Answers.h"

#include "common/model/MyLib.h"
#include "common/model/ResultStore.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/TempDir.h"
#include "platform/Text.h"
#include "answers/SameFormula.h"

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

// A page's address, local, as the course logic's path. An empty address
// names no page (its files would be looked for at the root).
std::string LocalPage(const std::string& fileHTML) {
  std::string path = LocalPagePath(fileHTML);
  if (path.empty()) throw EVexloError(Cp("Не указан адрес страницы."));
  return path;
}

// The pupil's copy of the page's folder must stay inside his folder: a page
// address with ".." folders could lead it elsewhere.
void CheckPupilFolder(const TUserPaths& paths, const std::string& fileHTML) {
  if (paths.UserRoot.empty() || IsInside(paths.UserFilesDir, paths.UserRoot)) return;
  throw EVexloError(Cp("Недопустимый адрес страницы «") + fileHTML +
                    Cp("»: папка ответов ученика оказывается за пределами его папки."));
}

// Writes the pupil's answer file; a failure is ignored (the grade stands).
void WritePupilAnswers(const std::string& file, const std::string& answer) {
  try {
    WriteFileAtomic(file, answer + "\r\n");
  } catch (...) {
  }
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

int OrderedErrors(const std::vector<std::string>& answers, const std::vector<std::string>& right) {
  if (answers.size() > right.size())
    throw EVexloError(Cp("Ответов на странице (") + std::to_string(answers.size()) +
                      Cp(") больше, чем строк в файле правильных ответов (") + std::to_string(right.size()) +
                      ").");
  int errors = 0;
  for (size_t i = 0; i < answers.size(); ++i) {
    const std::string rightValue = ValuePart(right[i]);
    bool ok = !rightValue.empty() && rightValue[0] == '['
                  ? SameFormula(ValuePart(answers[i]), rightValue)
                  : Trim(answers[i]) == Trim(right[i]);
    if (!ok) ++errors;
  }
  return errors;
}

int UnorderedErrors(const std::vector<std::string>& answers, const std::vector<std::string>& right) {
  std::vector<std::string> pupil;
  pupil.reserve(answers.size());
  for (const std::string& a : answers) pupil.push_back(Trim(ValuePart(a)));
  int errors = 0;
  for (const std::string& r : right) {
    const std::string value = Trim(ValuePart(r));
    auto it = pupil.begin();
    while (it != pupil.end() && !SameText(*it, value)) ++it;
    if (it == pupil.end())
      ++errors;
    else
      pupil.erase(it);
  }
  return errors;
}

TAnswersGrade GradeAnswers(const std::string& answer, const std::string& orderedFile,
                           const std::string& unorderedFile) {
  TAnswersGrade g;
  const std::vector<std::string> answers = SplitLines(answer);
  if (FileExists(orderedFile)) {
    g.Ordered = true;
    g.Errors += OrderedErrors(answers, ReadLines(orderedFile));
    g.Code = g.Errors == 0 ? 1 : 2;
  }
  if (FileExists(unorderedFile)) {
    g.Unordered = true;
    g.Errors += UnorderedErrors(answers, ReadLines(unorderedFile));
    g.Code = g.Errors == 0 ? 1 : 2;
  }
  return g;
}

int CheckPageAnswers(const std::string& answer, const std::string& fileHTML, const std::string& userIDIn,
                     std::uint8_t numVar) {
  const std::string userID = Trim(userIDIn);
  const std::string orderedName = OrderedAnswersName(numVar);
  const std::string unorderedName = UnorderedAnswersName(numVar);

  if (IsWebAddress(fileHTML)) {
    // The web server has one set of right answers for every variant.
    const std::string ordered = TempDir() + orderedName;
    const std::string unordered = TempDir() + unorderedName;
    DownloadFile(WebFilesUrl(fileHTML, "ra.1"), ordered);  // a failure leaves no file
    DownloadFile(WebFilesUrl(fileHTML, "ra.0"), unordered);
    return GradeAnswers(answer, ordered, unordered).Errors;
  }

  // Everything that decides where files go is checked before any is read.
  CheckUserId(userID);
  const TUserPaths paths = GetUserPaths(LocalPage(fileHTML), userID);
  CheckPupilFolder(paths, fileHTML);

  const TAnswersGrade g =
      GradeAnswers(answer, paths.PageFilesDir + orderedName, paths.PageFilesDir + unorderedName);
  try {
    ForceDirectories(paths.UserFilesDir);
  } catch (const EInOutError&) {
    // The answer file is then not written; storing the result reports it.
  }
  if (g.Ordered)
    WritePupilAnswers(paths.UserFilesDir + OrderedAnswersName(0), answer);
  else if (g.Unordered)
    WritePupilAnswers(paths.UserFilesDir + UnorderedAnswersName(0), answer);
  if (!paths.UserRoot.empty()) StoreResult(paths.UserRoot, paths.RelName, g.Code, true);
  return g.Errors;
}

std::string PupilAnswers(const std::string& fileName, const std::string& userIDIn, std::uint8_t numVar) {
  if (IsWebAddress(fileName)) return {};  // nothing is kept for a web page
  const std::string userID = Trim(userIDIn);
  CheckUserId(userID);
  const TUserPaths paths = GetUserPaths(LocalPage(fileName), userID);
  CheckPupilFolder(paths, fileName);
  return FirstFileText(paths.UserFilesDir, PupilAnswerNames(numVar));
}

std::string PageRightAnswers(const std::string& fileName, std::uint8_t numVar) {
  if (IsWebAddress(fileName)) return {};
  const TUserPaths paths = GetUserPaths(LocalPage(fileName), "");
  return FirstFileText(paths.PageFilesDir, {OrderedAnswersName(numVar), UnorderedAnswersName(numVar)});
}

std::string PageResults(const std::string& zads, const std::string& userIDIn) {
  const std::string userID = Trim(userIDIn);
  const std::vector<std::string> pages = SplitLines(zads);
  if (pages.empty()) throw EVexloError(Cp("Не указаны страницы, результаты которых нужны."));
  CheckUserId(userID);

  // One results file for the whole list: the one of the first page's course.
  // A web page has none; results are kept for local pages only.
  auto pathsOf = [&](const std::string& page) {
    return IsWebAddress(page) ? TUserPaths{} : GetUserPaths(LocalPagePath(page), userID);
  };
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

}  // namespace vx
