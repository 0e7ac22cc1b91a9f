// setup: installs the player control from the folder this program is in
// (a disc, a share or a stick) and registers it. "/Q" installs without asking.
#include <QApplication>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "setup/Install.h"
#include "setup/SetupWindow.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("setup (Vexlo) %s\n", VEXLO_VERSION);
    return 0;
  }
  const bool quiet = argc > 1 && QString::fromLocal8Bit(argv[1]).toUpper() == "/Q";
  if (quiet && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  const std::filesystem::path sourceDir =
      std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
  vx::TfmMain fmMain(sourceDir, vx::InstallDirectory());
  if (quiet) {
    fmMain.btOKClick();
    return fmMain.Failed() ? 1 : 0;
  }
  if (QScreen* screen = QGuiApplication::primaryScreen())
    fmMain.move(screen->availableGeometry().center() - fmMain.rect().center());
  fmMain.show();
  app.exec();
  return fmMain.Failed() ? 1 : 0;
}
