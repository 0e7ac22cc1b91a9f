// vexlo demo [--screenshot DIR]: opens the player window. With --screenshot
// it saves a picture of the window into DIR and exits (for runs without a
// display).
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

#include "Commands.h"

namespace {

int RunDemo(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  std::string shotDir;
  bool shot = vx::TakeOption(args, "--screenshot", shotDir);

  QWidget window;
  window.setWindowTitle(QString::fromUtf8("Vexlo"));
  window.resize(862, 640);
  auto* layout = new QVBoxLayout(&window);
  auto* panel = new QLabel(QString::fromUtf8("Проигрыватель упражнений Vexlo"), &window);
  panel->setAlignment(Qt::AlignCenter);
  panel->setAutoFillBackground(true);
  QPalette pal = panel->palette();
  pal.setColor(QPalette::Window, QColor(242, 251, 255));
  panel->setPalette(pal);
  panel->setFrameStyle(QFrame::Box);
  layout->addWidget(panel);
  window.show();

  if (shot) {
    QDir().mkpath(QString::fromStdString(shotDir));
    QApplication::processEvents();
    QString file = QDir(QString::fromStdString(shotDir)).filePath("player.png");
    if (!window.grab().save(file)) {
      std::fprintf(stderr, "vexlo demo: cannot save %s\n", file.toLocal8Bit().constData());
      return 1;
    }
    std::printf("vexlo demo: no display; the player window was drawn offscreen and saved as %s\n",
                file.toLocal8Bit().constData());
    return 0;
  }
  return QApplication::exec();
}

const vx::CommandRegistration reg{"demo", "[--screenshot DIR]",
                                  "opens the player window (with --screenshot: saves a picture and exits)",
                                  &RunDemo, true};

}  // namespace
