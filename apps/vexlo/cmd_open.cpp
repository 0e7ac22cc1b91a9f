// vexlo open PAGE EXERCISE [--user USER] [--screenshot FILE]: a window with
// the player control (created by its class identifier, as a page creates it),
// loaded as the page PAGE would load its exercise EXERCISE
// for the pupil USER, and the page's usual buttons under it. PAGE is a path,
// a file: address or an http: address. With --screenshot the window is
// drawn once, saved as FILE (PNG) and closed.
#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <exception>

#include <QLabel>

#include "Commands.h"
#include "HostPage.h"
#include "common/model/MyLib.h"
#include "platform/Files.h"
#include "platform/QtText.h"
#include "platform/Text.h"
#include "HostPlayer.h"
#include "control/host/ControlSite.h"
#include "HostBar.h"

namespace {

int RunOpen(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  std::string user, shot;
  vx::TakeOption(args, "--user", user);
  bool screenshot = vx::TakeOption(args, "--screenshot", shot);
  if (args.size() != 2) {
    return vx::UsageError("open");
  }
  const vx::TPageAddress address = vx::CommandPage(args[0]);
  const std::string page = vx::PageAddress(args[0]);
  QWidget window;
  window.setWindowTitle(QString::fromUtf8("Vexlo — ") + QString::fromStdString(args[1]));
  auto* column = new QVBoxLayout(&window);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const bool web = address.Web();
  // A local page gives its task text and its buttons, as a browser shows it.
  vx::TPageTexts texts;
  if (address.Local()) texts = vx::ReadPageTexts(vx::ResolvePath(address.CoursePath()).string());
  auto* task = new QLabel(texts.Task, &window);
  task->setWordWrap(true);
  task->setContentsMargins(6, 4, 6, 4);
  task->setVisible(!texts.Task.isEmpty());
  column->addWidget(task);
  vx::THostPlayer player;
  vx::TWorkWatch watch([&player] { return player.Site().Host(); });
  // The player as a page has it: created by its class identifier.
  player = vx::AddHostPlayer(&window, column, [web] { return web; });
  player.Bar->ShowOnly(texts.Buttons);
  player.Load(args[1], page, user);
  vx::AskBeforeClosing(&window, &watch);
  window.show();

  if (screenshot) {
    QApplication::processEvents();
    if (!window.grab().save(QString::fromStdString(shot), "PNG")) {
      std::fprintf(stderr, "vexlo open: не удалось сохранить %s\n", shot.c_str());
      return 1;
    }
    std::printf("vexlo open: упражнение %s загружено, окно сохранено в %s\n", args[1].c_str(), shot.c_str());
    return 0;
  }
  return QApplication::exec();
}

const vx::TCommandRegistration reg{
    "open", "СТРАНИЦА УПРАЖНЕНИЕ [--user УЧЕНИК] [--screenshot РИСУНОК.png]",
    "открывает УПРАЖНЕНИЕ так, как его открывает страница курса, с её кнопками (Проверить, Сохранить, "
    "Отменить, Вернуть, Подсказка, Решение)",
    vx::TCommandGroup::Pupils, &RunOpen, true};

}  // namespace
