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

#include "Commands.h"
#include "platform/QtText.h"
#include "platform/Text.h"
#include "HostPlayer.h"

namespace {

int RunOpen(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  std::string user, shot;
  vx::TakeOption(args, "--user", user);
  bool screenshot = vx::TakeOption(args, "--screenshot", shot);
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: vexlo open PAGE EXERCISE [--user USER] [--screenshot FILE]\n");
    return 2;
  }
  const std::string page = vx::PageAddress(args[0]);
  if (page.rfind("https:", 0) == 0) {
    // The player knows local pages and http: pages only.
    std::fprintf(stderr, "vexlo open: the player opens local pages and http: pages, not https: ones\n");
    return 1;
  }
  QWidget window;
  window.setWindowTitle(QString::fromUtf8("Vexlo — ") + QString::fromStdString(args[1]));
  auto* column = new QVBoxLayout(&window);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const bool web = page.rfind("http:", 0) == 0;
  try {
    // The player as a page has it: created by its class identifier.
    vx::THostPlayer player = vx::AddHostPlayer(&window, column, [web] { return web; });
    player.Load(args[1], page, user);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vexlo open: %s\n", vx::ToUtf8(e.what()).c_str());
    return 1;
  }
  window.show();

  if (screenshot) {
    QApplication::processEvents();
    if (!window.grab().save(QString::fromStdString(shot), "PNG")) {
      std::fprintf(stderr, "vexlo open: cannot save %s\n", shot.c_str());
      return 1;
    }
    std::printf("vexlo open: %s loaded; the window was saved as %s\n", args[1].c_str(), shot.c_str());
    return 0;
  }
  return QApplication::exec();
}

const vx::CommandRegistration reg{
    "open", "PAGE EXERCISE [--user USER] [--screenshot FILE]",
    "opens EXERCISE as the course page PAGE would, with the page's buttons (check, save, undo, redo, hint, "
    "solution)",
    &RunOpen, true};

}  // namespace
