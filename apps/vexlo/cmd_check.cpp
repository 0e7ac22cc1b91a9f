// vexlo check PAGE EXERCISE [--user USER] [--original]: grades a pupil's
// saved work as the page does with Load and then Check, without a window:
// the player loads the pupil's saved work, checks it, saves it and records
// the code in the pupil's results file (and his history of attempts).
// Prints "code: N" (0 nothing to check, 1 right, 2 errors) on the first line
// and "verdict: TEXT" on the second (empty when the exercise shows none),
// both read by programs, and the result as a Russian sentence on the third.
// For a local page the pupil must exist (his folder is there): a teacher
// grades pupils, never a made-up one. A pupil without saved work for the
// page has nothing to grade: "нет сохранённой работы", nothing is recorded,
// status 3. --original grades the exercise as delivered (what an author does
// to try the criteria), whatever the pupil saved, and records nothing; the
// pupil is then optional. Criteria the exercise's author left broken are
// reported (status 1) and nothing is recorded.
// An animation (swf) grades itself: the command waits for the movie to start
// and then up to 10 s for its report, and prints the code then stored. A
// movie keeps no work of the pupil's, so it is graded with --original only.
//
// vexlo check PAGE EXERCISE --all grades the page for the whole class in one
// process: every pupil folder under the course's users\ (as the journal
// lists pupils), one after the other with the same player. A line per pupil
// ("ученик<TAB>код<TAB>отзыв", or "нет сохранённой работы" and nothing
// stored for him, or the error), then a summary. The status is 1 when some
// pupil could not be graded for an error, else 0.
#include <QLabel>
#include <QWidget>

#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"
#include "Grading.h"
#include "common/model/CourseScan.h"
#include "answers/Answers.h"
#include "common/model/MyLib.h"
#include "common/model/PageSite.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/QtText.h"
#include "platform/Text.h"
#include "player/Vexlo.h"

namespace {

const char kUsage[] = "СТРАНИЦА УПРАЖНЕНИЕ [--user УЧЕНИК | --all] [--original]";

// The exit status of a pupil without saved work.
constexpr int kNoSavedWork = 3;

// The result as a sentence for a person, in the journal's words: «Итог:
// верно.», «Итог: ошибки. Упражнение говорит: «Исправьте ошибку».».
std::string CheckSentence(int code, const std::string& verdictUtf8) {
  std::string s = code == 1 ? "Итог: верно." : code == 2 ? "Итог: ошибки." : "Итог: нечего проверять.";
  if (!verdictUtf8.empty()) s += " Упражнение говорит: «" + verdictUtf8 + "».";
  return s;
}

// The pupil of a local page must have his folder there.
void CheckPupilExists(const vx::TPageAddress& page, const std::string& user) {
  const vx::TUserPaths paths = vx::CheckedUserPaths(page, user);
  const std::string folder = vx::PupilFolder(paths);
  if (!vx::DirectoryExists(folder))
    throw EVexloError(vx::Cp("Нет ученика «") + user + vx::Cp("»: нет его папки ") +
                      vx::FromNativePath(vx::ResolvePath(folder)));
}

// What grading one pupil came to.
struct TGrade {
  enum class TKind { Graded, NoSavedWork, Failed };
  TKind Kind = TKind::Failed;
  int Code = 0;
  std::string Verdict;  // UTF-8, "" when the exercise shows none
  std::string Reason;   // UTF-8, why; "" when the exercise gives none
  std::string Error;    // code page, for Failed
};

// The player that grades: a window never shown.
struct TGrader {
  QWidget Window;
  vx::TVexlo* Player;
  TGrader() : Player(new vx::TVexlo(&Window)) { Player->resize(862, 602); }
};

// Grades one pupil's saved work on the page (userCp in the code page) as the
// page's Load and Check do, recording the result; with `original` the
// exercise as delivered, recording nothing.
TGrade GradePupil(vx::TVexlo& player, const vx::TPageAddress& page, const std::string& exercise,
                  const std::string& userCp, bool original) {
  TGrade grade;
  try {
    if (page.Local() && (!original || !userCp.empty())) CheckPupilExists(page, userCp);
    player.Load(vx::FromUtf8(exercise), page.Text(), userCp);
    vx::TfmCns* form = player.Form.data();
    const bool saved = form && !form->WorkFile.empty() && vx::FileExists(form->WorkFile);
    if (form && original) {
      vx::AsDelivered(*form);  // and no place to save or record anything
    } else if (form && !form->WorkFile.empty() && !saved) {
      grade.Kind = TGrade::TKind::NoSavedWork;
      return grade;
    }
    const vx::TCheckOutcome outcome = vx::CheckLoaded(player);
    grade.Code = outcome.Code;
    grade.Verdict = outcome.Verdict;
    grade.Reason = outcome.Reason;
    grade.Kind = TGrade::TKind::Graded;
  } catch (const EVexloError& e) {
    grade.Kind = TGrade::TKind::Failed;
    grade.Error = vx::ErrorText(e);
  }
  return grade;
}

// vexlo check ... --all: the line of each pupil, then the summary.
int CheckClass(const vx::TPageAddress& page, const std::string& exercise, bool original) {
  if (page.Web() || original) {
    vx::PrintFailure("check", vx::Cp(original ? "--all проверяет сохранённые работы учеников, а --original — "
                                                "упражнение в исходном виде: укажите одно из двух."
                                              : "--all проверяет учеников курса: укажите страницу курса на этом "
                                                "компьютере, а не адрес в сети."));
    return 2;
  }
  const vx::TUserPaths paths = vx::PagePathsOf(page, "");
  if (paths.CourseRoot.empty()) {
    vx::PrintFailure("check", vx::Cp("страница «") + page.Text() +
                                  vx::Cp("» не из курса (ПАПКА_КУРСА\\content\\РАЗДЕЛ\\ТЕМА\\СТРАНИЦА.htm): "
                                         "у неё нет учеников."));
    return 1;
  }
  const vx::TCoursePupils pupils = vx::ListPupils(vx::ResolvePath(paths.CourseRoot));
  vx::InitPlayer();
  TGrader grader;
  int counts[3] = {0, 0, 0}, noWork = 0, failed = 0;
  for (const std::string& name : pupils.Names) {
    const TGrade g = GradePupil(*grader.Player, page, exercise, name, false);
    std::string line = vx::ToUtf8(name) + "\t";
    switch (g.Kind) {
      case TGrade::TKind::Graded:
        ++counts[g.Code >= 0 && g.Code <= 2 ? g.Code : 0];
        line += std::to_string(g.Code) + "\t" + g.Verdict;
        break;
      case TGrade::TKind::NoSavedWork:
        ++noWork;
        line += "-\tнет сохранённой работы";
        break;
      case TGrade::TKind::Failed:
        ++failed;
        line += "-\tошибка: " + vx::ToUtf8(vx::Printable(g.Error, 400));
        break;
    }
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  }
  std::printf("Итог: учеников %zu; верно %d, ошибки %d, нечего проверять %d; без сохранённой работы %d; "
              "не проверено из-за ошибок %d.\n",
              pupils.Names.size(), counts[1], counts[2], counts[0], noWork, failed);
  return failed > 0 ? 1 : 0;
}

int RunCheck(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  std::string user;
  const bool hasUser = vx::TakeOption(args, "--user", user);
  const bool original = vx::TakeFlag(args, "--original");
  const bool all = vx::TakeFlag(args, "--all");
  if (args.size() != 2 || (all && hasUser)) {
    vx::PrintUsage("check", kUsage);
    return 2;
  }
  const vx::TPageAddress page = vx::CommandPage(args[0]);
  const std::string userCp = vx::Trim(vx::FromUtf8(user));
  if (all) return CheckClass(page, args[1], original);
  if (page.Local() && userCp.empty() && !original) {
    vx::PrintFailure("check", vx::Cp("укажите ученика: --user УЧЕНИК (ученика, у которого есть папка в курсе)."));
    return 2;
  }
  vx::InitPlayer();
  TGrader grader;
  const TGrade g = GradePupil(*grader.Player, page, args[1], userCp, original);
  switch (g.Kind) {
    case TGrade::TKind::NoSavedWork:
      vx::PrintFailure("check", vx::Cp("у ученика «") + userCp +
                                    vx::Cp("» нет сохранённой работы: проверять нечего, ничего не записано "
                                           "(--original проверяет упражнение в исходном виде)."));
      return kNoSavedWork;
    case TGrade::TKind::Failed:
      vx::PrintFailure("check", g.Error);
      return 1;
    case TGrade::TKind::Graded: break;
  }
  std::printf("code: %d\nverdict: %s\n%s\n", g.Code, g.Verdict.c_str(), CheckSentence(g.Code, g.Verdict).c_str());
  if (!g.Reason.empty()) std::printf("reason: %s\n", g.Reason.c_str());
  return 0;
}

const vx::TCommandRegistration reg{
    "check", kUsage,
    "проверяет сохранённую работу ученика, как кнопка «Проверить» страницы, и записывает результат; печатает "
    "строку «code: КОД», строку «verdict: ОТЗЫВ» для программ и итог фразой; для локальной страницы --user "
    "обязателен; без сохранённой работы "
    "ничего не записывает и выходит с кодом 3; --original проверяет упражнение в исходном виде и ничего не "
    "записывает; --all проверяет всех учеников курса: строка на ученика и итог",
    vx::TCommandGroup::Teachers, &RunCheck, true};

}  // namespace
