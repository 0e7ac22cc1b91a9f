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
#include <QWidget>

#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"
#include "Grading.h"
#include "common/model/MyLib.h"
#include "common/model/PageSite.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/QtText.h"
#include "platform/Text.h"
#include "player/Vexlo.h"

namespace {

const char kUsage[] = "СТРАНИЦА УПРАЖНЕНИЕ [--user УЧЕНИК] [--original]";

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
void CheckPupilExists(const std::string& page, const std::string& user) {
  const vx::TUserPaths paths = vx::CheckedUserPaths(page, user);
  const std::string folder = vx::PupilFolder(paths);
  if (!vx::DirectoryExists(folder))
    throw EVexloError(vx::Cp("Нет ученика «") + user + vx::Cp("»: нет его папки ") +
                      vx::FromNativePath(vx::ResolvePath(folder)));
}

int RunCheck(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  std::string user;
  vx::TakeOption(args, "--user", user);
  const bool original = vx::TakeFlag(args, "--original");
  if (args.size() != 2) {
    vx::PrintUsage("check", kUsage);
    return 2;
  }
  const std::string page = vx::PageAddress(args[0]);
  if (page.rfind("https:", 0) == 0) {
    vx::PrintFailure("check", vx::Cp("проигрыватель открывает локальные страницы и страницы http:, но не https:"));
    return 1;
  }
  const std::string pageCp = vx::FromUtf8(page), userCp = vx::Trim(vx::FromUtf8(user));
  if (!vx::IsWebAddress(pageCp) && userCp.empty() && !original) {
    vx::PrintFailure("check", vx::Cp("укажите ученика: --user УЧЕНИК (ученика, у которого есть папка в курсе)."));
    return 2;
  }
  vx::InitPlayer();

  QWidget window;  // never shown
  auto* player = new vx::TVexlo(&window);
  player->resize(862, 602);
  try {
    if (!vx::IsWebAddress(pageCp) && (!original || !userCp.empty())) CheckPupilExists(pageCp, userCp);
    player->Load(vx::FromUtf8(args[1]), pageCp, userCp);
    vx::TfmCns* form = player->Form.data();
    const bool saved = form && !form->WorkFile.empty() && vx::FileExists(form->WorkFile);
    if (form && original) {
      vx::AsDelivered(*form);  // and no place to save or record anything
    } else if (form && !form->WorkFile.empty() && !saved) {
      vx::PrintFailure("check", vx::Cp("у ученика «") + userCp +
                                    vx::Cp("» нет сохранённой работы: проверять нечего, ничего не записано "
                                           "(--original проверяет упражнение в исходном виде)."));
      return kNoSavedWork;
    }
    const vx::TCheckOutcome outcome = vx::CheckLoaded(*player);
    const int code = outcome.Code;
    const std::string& verdict = outcome.Verdict;
    std::printf("code: %d\nverdict: %s\n%s\n", code, verdict.c_str(), CheckSentence(code, verdict).c_str());
    return 0;
  } catch (const EVexloError& e) {
    vx::PrintFailure("check", vx::ErrorText(e));
    return 1;
  }
}

const vx::CommandRegistration reg{
    "check", kUsage,
    "проверяет сохранённую работу ученика, как кнопка «Проверить» страницы, и записывает результат; печатает "
    "строку «code: КОД», строку «verdict: ОТЗЫВ» для программ и итог фразой; для локальной страницы --user "
    "обязателен; без сохранённой работы "
    "ничего не записывает и выходит с кодом 3; --original проверяет упражнение в исходном виде и ничего не "
    "записывает",
    vx::TCommandGroup::Teachers, &RunCheck, true};

}  // namespace
