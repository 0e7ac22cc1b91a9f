// vexlo check PAGE EXERCISE [--user USER]: grades a pupil's work as the page
// does with Load and then Check, without a window: the player loads the
// pupil's saved work (or the exercise as delivered when there is none),
// checks it, saves it and records the code in the pupil's results file.
// Prints "code: N" (0 nothing to check, 1 right, 2 errors) on the first line
// and "verdict: TEXT" on the second (empty when the exercise shows none).
// An animation (swf) grades itself: the command waits for the movie to start
// and then up to 10 s for its report, and prints the code then stored.
#include <QLabel>
#include <QWidget>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "Commands.h"
#include "geometry/form/CnsGeo.h"
#include "media/form/CnsSwf.h"
#include "platform/Files.h"
#include "platform/QtText.h"
#include "platform/Text.h"
#include "player/Vexlo.h"

namespace {

int RunCheck(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  std::string user;
  vx::TakeOption(args, "--user", user);
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: vexlo check PAGE EXERCISE [--user USER]\n");
    return 2;
  }
  const std::string page = vx::PageAddress(args[0]);
  if (page.rfind("https:", 0) == 0) {
    std::fprintf(stderr, "vexlo check: the player opens local pages and http: pages, not https: ones\n");
    return 1;
  }
  vx::InitPlayer();

  QWidget window;  // never shown
  auto* player = new vx::TVexlo(&window);
  player->resize(862, 602);
  try {
    player->Load(vx::FromUtf8(args[1]), vx::FromUtf8(page), vx::FromUtf8(user));
    vx::TfmCns* form = player->Form.data();
    if (auto* geo = dynamic_cast<vx::geo::TfmCnsGeo*>(form)) geo->PlaySounds = false;
    if (form && !form->WorkFile.empty() && !vx::FileExists(form->WorkFile))
      std::fprintf(stderr, "vexlo check: %s has no saved work here: the exercise as delivered is checked\n",
                   user.empty() ? "the pupil" : user.c_str());
    std::string verdict;
    int code;
    if (auto* swf = dynamic_cast<vx::media::TfmCnsSwf*>(form)) {
      // An animation reports its own verdict after Check: up to 10 s.
      code = swf->CheckAndWait([&] { return player->Check(); }, verdict, 90000, 10000);
    } else {
      code = player->Check();
      if (form && form->pnResult->isVisibleTo(form)) verdict = form->pnResult->text().toStdString();
    }
    std::printf("code: %d\nverdict: %s\n", code, verdict.c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vexlo check: %s\n", vx::ToUtf8(e.what()).c_str());
    return 1;
  }
}

const vx::CommandRegistration reg{
    "check", "PAGE EXERCISE [--user USER]",
    "checks the pupil's saved work (or the exercise) as the page's Check does, records the result; prints "
    "\"code: N\" and \"verdict: TEXT\"",
    &RunCheck, true};

}  // namespace
