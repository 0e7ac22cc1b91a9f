// vexlo test-course ROOT [--section S]: runs the course author's samples
// through the checking a pupil's Проверить runs, in one process.
//
// A sample lives beside an exercise, in PAGE.files/tests/:
//   NAME.EXT      a pupil's work file of the exercise's type (EXT is the
//                 type of the exercise the page names: geo, tng, spa, ...);
//   NAME.answers  an answer text for a page that grades typed answers
//                 (lines NAME=VALUE in the page's order, UTF-8), graded
//                 against the page's ra.1 and ra.0;
//   NAME.expect   what the sample must give: the code (0, 1 or 2) on the
//                 first line, optionally the verdict on the second (UTF-8).
// A work sample is graded as the pupil's saved work would be: the page's
// exercise is loaded, then the sample in its place, and the player checks
// it with the exercise's own criteria. The verdict of typed answers is the
// wrong answers as the page learns them (each name with its reason), "; "
// between them. Animations grade themselves by running a movie: their
// samples are skipped.
//
// One line per sample: "ok", "FAIL" or "skip", the page (SECTION/TOPIC/PAGE),
// the sample, what was expected and what came, the verdict; then a summary.
// Status 1 when any sample failed. Nothing is written: not into users/, not
// into the course.
#include <QWidget>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Commands.h"
#include "Grading.h"
#include "answers/Answers.h"
#include "common/model/CourseScan.h"
#include "common/model/PageSite.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/TypedSigns.h"
#include "player/Vexlo.h"

namespace {

namespace fs = std::filesystem;

const char kUsage[] = "КОРЕНЬ_КУРСА [--section РАЗДЕЛ]";
const char kExpectExt[] = ".expect";
const char kAnswersExt[] = ".answers";

// A sample's file read whole, UTF-8 as the author wrote it; false when it
// cannot be read.
bool ReadText(const fs::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool EndsWithNoCase(const std::string& name, const std::string& ext) {
  return name.size() > ext.size() && vx::AnsiLowerCase(name.substr(name.size() - ext.size())) == ext;
}

std::string Quoted(const std::string& verdictUtf8) {
  return verdictUtf8.empty() ? std::string() : "«" + verdictUtf8 + "»";
}

struct TExpectation {
  int Code = -1;         // -1: the file says no code
  bool HasVerdict = false;
  std::string Verdict;   // UTF-8
};

TExpectation ReadExpectation(const std::string& text) {
  TExpectation e;
  const std::vector<std::string> lines = vx::SplitLines(text);
  if (lines.empty()) return e;
  const std::string code = vx::Trim(lines[0]);
  if (code == "0" || code == "1" || code == "2") e.Code = code[0] - '0';
  if (lines.size() > 1 && !vx::Trim(lines[1]).empty()) {
    e.HasVerdict = true;
    e.Verdict = vx::Trim(lines[1]);
  }
  return e;
}

// The wrong answers as one line: "y; d: не понимаю запись: нет знака действия".
std::string WrongAnswersLine(const vx::TAnswersGrade& g) {
  std::string line;
  for (const std::string& wrong : vx::SplitLines(vx::WrongAnswersText(g.Marks))) {
    if (wrong.empty()) continue;
    if (!line.empty()) line += "; ";
    line += wrong;
  }
  return vx::ToUtf8(line);
}

class TCourseTest {
 public:
  TCourseTest() : Player(new vx::TVexlo(&Window)) { Player->resize(862, 602); }

  void RunPage(const std::string& pageName, const vx::TScannedPage& page);
  int Passed = 0, Failed = 0, Skipped = 0;

 private:
  void Report(const char* status, const std::string& page, const std::string& sample, const std::string& text);
  vx::TCheckOutcome GradeWork(const std::string& exercise, const std::string& pageCp, const fs::path& sample);
  vx::TCheckOutcome GradeAnswers(const std::string& pageCp, const fs::path& sample);

  QWidget Window;  // never shown
  vx::TVexlo* Player;
};

void TCourseTest::Report(const char* status, const std::string& page, const std::string& sample,
                         const std::string& text) {
  std::printf("%-4s  %s  %s  %s\n", status, page.c_str(), sample.c_str(), text.c_str());
  std::fflush(stdout);
}

vx::TCheckOutcome TCourseTest::GradeWork(const std::string& exercise, const std::string& pageCp,
                                         const fs::path& sample) {
  // The exercise as the page loads it for nobody, then the sample as the
  // pupil's saved work: the criteria stay the exercise's own.
  Player->Load(exercise, pageCp, "");
  vx::TfmCns& form = *Player->Form;
  vx::AsDelivered(form);
  form.LoadFile(vx::FromNativePath(sample));
  return vx::CheckLoaded(*Player);
}

vx::TCheckOutcome TCourseTest::GradeAnswers(const std::string& pageCp, const fs::path& sample) {
  std::string text;
  if (!ReadText(sample, text)) throw EVexloError(vx::Cp("не удаётся прочитать файл ") + vx::FromNativePath(sample));
  const vx::TUserPaths paths = vx::CheckedUserPaths(vx::TPageAddress::Read(pageCp), "");
  const vx::TAnswersGrade g =
      vx::GradeAnswers(vx::FromUtf8Typed(vx::WithoutLastLineBreak(text)), paths.PageFilesDir + vx::OrderedAnswersName(0),
                       paths.PageFilesDir + vx::UnorderedAnswersName(0));
  return {g.Code, WrongAnswersLine(g), {}};
}

void TCourseTest::RunPage(const std::string& pageName, const vx::TScannedPage& page) {
  const std::string pageCp = vx::FromUtf8(vx::PageAddress(page.File.string()));
  fs::path tests;
  try {
    tests = vx::ResolvePath(vx::CheckedUserPaths(vx::TPageAddress::Read(pageCp), "").PageFilesDir + "tests");
  } catch (const EVexloError&) {
    return;  // a page the player would not open has no samples either
  }
  std::error_code ec;
  if (!fs::is_directory(tests, ec)) return;
  const std::string type = vx::AnsiLowerCase(vx::ExtractFileExt(page.Head.ExerciseFile));
  const std::string nameUtf8 = vx::ToUtf8(pageName);
  const std::vector<vx::TFolderEntry> entries = vx::ListFolder(tests);

  // The sample file of NAME: NAME.answers, else NAME + the exercise's type
  // (letter case aside, as the player finds files).
  auto sampleOf = [&](const std::string& name) -> std::string {
    const std::string lower = vx::AnsiLowerCase(name);
    for (const vx::TFolderEntry& e : entries)
      if (e.File && e.Name.size() > name.size() && vx::AnsiLowerCase(e.Name.substr(0, name.size())) == lower) {
        const std::string ext = vx::AnsiLowerCase(e.Name.substr(name.size()));
        if (ext == kAnswersExt || (!type.empty() && ext == type)) return e.Name;
      }
    return {};
  };
  auto hasExpectation = [&](const std::string& name) {
    for (const vx::TFolderEntry& e : entries)
      if (e.File && vx::AnsiLowerCase(e.Name) == vx::AnsiLowerCase(name + kExpectExt)) return true;
    return false;
  };

  for (const vx::TFolderEntry& e : entries) {
    if (!e.File) continue;
    if (!EndsWithNoCase(e.Name, kExpectExt)) {
      // A sample nobody said what to expect of.
      const std::string ext = vx::AnsiLowerCase(vx::ExtractFileExt(e.Name));
      const bool sample = ext == kAnswersExt || (!type.empty() && ext == type);
      if (sample && !hasExpectation(vx::ChangeFileExt(e.Name, ""))) {
        ++Failed;
        Report("FAIL", nameUtf8, vx::ToUtf8(e.Name),
               "нет файла " + vx::ToUtf8(vx::ChangeFileExt(e.Name, "")) + kExpectExt + ": что ожидать, не сказано");
      }
      continue;
    }
    const std::string name = e.Name.substr(0, e.Name.size() - std::string(kExpectExt).size());
    const std::string sample = sampleOf(name);
    const std::string shown = vx::ToUtf8(sample.empty() ? e.Name : sample);
    std::string expectText;
    ReadText(tests / vx::ToUtf8(e.Name), expectText);
    const TExpectation expect = ReadExpectation(expectText);
    if (expect.Code < 0) {
      ++Failed;
      Report("FAIL", nameUtf8, vx::ToUtf8(e.Name), "первая строка файла — не код 0, 1 или 2");
      continue;
    }
    if (sample.empty()) {
      ++Failed;
      Report("FAIL", nameUtf8, vx::ToUtf8(e.Name),
             "нет образца " + vx::ToUtf8(name) + kAnswersExt +
                 (type.empty() ? std::string() : " или " + vx::ToUtf8(name + type)));
      continue;
    }
    const fs::path samplePath = tests / vx::ToUtf8(sample);
    const bool answers = EndsWithNoCase(sample, kAnswersExt);
    if (!answers && type == ".swf") {
      ++Skipped;
      Report("skip", nameUtf8, shown, "анимация проверяет себя сама, запуская ролик: образец не проверялся");
      continue;
    }
    std::string expected = std::to_string(expect.Code);
    if (expect.HasVerdict) expected += " " + Quoted(expect.Verdict);
    try {
      const vx::TCheckOutcome got =
          answers ? GradeAnswers(pageCp, samplePath) : GradeWork(page.Head.ExerciseFile, pageCp, samplePath);
      const bool ok = got.Code == expect.Code && (!expect.HasVerdict || vx::Trim(got.Verdict) == expect.Verdict);
      ++(ok ? Passed : Failed);
      std::string text = "ожидалось " + expected + ", получено " + std::to_string(got.Code);
      if (!got.Verdict.empty()) text += " " + Quoted(got.Verdict);
      Report(ok ? "ok" : "FAIL", nameUtf8, shown, text);
      if (!got.Reason.empty()) std::printf("reason: %s\n", got.Reason.c_str());
    } catch (const EVexloError& err) {
      ++Failed;
      Report("FAIL", nameUtf8, shown, "ожидалось " + expected + ", получена ошибка: " + vx::ToUtf8(vx::ErrorText(err)));
    }
  }
}

int RunTestCourse(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  std::string section;
  const bool oneSection = vx::TakeOption(args, "--section", section);
  if (args.size() != 1 || (oneSection && section.empty())) {
    vx::PrintUsage("test-course", kUsage);
    return 2;
  }
  const fs::path root = fs::absolute(fs::path(args[0])).lexically_normal();
  const vx::TCourseScan course = vx::ScanCourse(root, vx::FromUtf8(section));
  if (course.Content.empty()) {
    vx::PrintFailure("test-course",
                     vx::Cp("в папке ") + vx::FromNativePath(root) + vx::Cp(" нет папки content: это не курс."));
    return 1;
  }
  if (oneSection && course.Sections.empty()) {
    vx::PrintFailure("test-course", vx::Cp("в курсе нет раздела «") + vx::FromUtf8(section) + vx::Cp("»."));
    return 1;
  }
  vx::InitPlayer();
  TCourseTest run;
  for (const vx::TScannedSection& s : course.Sections)
    for (const vx::TScannedTopic& t : s.Topics)
      for (const vx::TScannedPage& p : t.Pages)
        run.RunPage(s.Name + "/" + t.Name + "/" + vx::ChangeFileExt(p.Name, ""), p);
  const int total = run.Passed + run.Failed + run.Skipped;
  std::printf("Образцов: %d; прошли: %d, не прошли: %d, пропущено: %d.\n", total, run.Passed, run.Failed,
              run.Skipped);
  return run.Failed > 0 ? 1 : 0;
}

const vx::TCommandRegistration reg{
    "test-course", kUsage,
    "проверяет образцы работ учеников, которые автор курса хранит рядом с упражнениями, так же, как кнопка "
    "«Проверить» страницы, и сравнивает код и отзыв с ожидаемыми: по строке на образец и итог; выходит с кодом 1, "
    "если хоть один образец не прошёл; ничего не записывает",
    vx::TCommandGroup::Authors, &RunTestCourse, true};

}  // namespace
