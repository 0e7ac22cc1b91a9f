/*
 * Asks whether to install and does the whole work inside the handler of the "yes" button.
 * btOKClick makes the install folder, then gives InstallFiles a callback that moves the progress
 * bar and RunAndWait as the way to run the registration tool. Failures go to Report and into
 * FFailed. Everything runs on the window's thread, so copying holds up its events, while the wait
 * for the tool spins a nested event loop.
 */
#include "setup/SetupWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QEventLoop>

#include <cstdio>

#include "platform/Text.h"
#include "setup/Install.h"

namespace vx {

TfmMain::TfmMain(std::filesystem::path sourceDir, std::filesystem::path installDir, QWidget* parent)
    : QWidget(parent), FSourceDir(std::move(sourceDir)), FInstallDir(std::move(installDir)) {
  setWindowTitle(QString::fromUtf8("Установка Vexlo"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint);
  setFixedSize(380, 135);
  QFont f("MS Sans Serif");
  f.setPixelSize(13);
  setFont(f);

  btOK = new QPushButton(QString::fromUtf8("Да"), this);
  btOK->setGeometry(96, 88, 75, 25);
  PBar = new QProgressBar(this);
  PBar->setGeometry(32, 48, 313, 20);
  PBar->setRange(0, 4);
  PBar->setValue(0);
  PBar->hide();
  Label1 = new QLabel(QString::fromUtf8("Устанавливать Vexlo на Ваш компьютер?"), this);
  Label1->move(40, 16);
  Label1->adjustSize();
  btCancel = new QPushButton(QString::fromUtf8("Нет"), this);
  btCancel->setGeometry(200, 88, 75, 25);
  connect(btOK, &QPushButton::clicked, this, &TfmMain::btOKClick);
  connect(btCancel, &QPushButton::clicked, this, &TfmMain::btCancelClick);
}

// The text goes to stderr in any case. The box takes this window as its parent just while it is
// visible, as a quiet run never shows it.
void TfmMain::Report(const QString& text) {
  std::fprintf(stderr, "setup: %s\n", text.toUtf8().constData());
  // Without a screen nobody could answer a message box.
  if (QGuiApplication::platformName() != "offscreen")
    QMessageBox::warning(isVisible() ? this : nullptr, windowTitle(), text);
}

namespace {

constexpr int kRegistrationMs = 120000;  // the registration tool is stopped after this

// Runs a program and waits for it with the window alive (it repaints; input
// is not taken while the installation runs).
TProgramRun RunAndWait(const std::string& program, const std::vector<std::string>& args) {
  TProgramRun run;
  QStringList list;
  for (const auto& a : args) list << QString::fromStdString(a);
  QProcess p;
  p.setProgram(QString::fromStdString(program));
  p.setArguments(list);
  p.setProcessChannelMode(QProcess::MergedChannels);
  // A tool that reads its input meets the end of it at once instead of waiting for an answer.
  p.setStandardInputFile(QProcess::nullDevice());
  QEventLoop loop;
  QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
  // A program that fails to start emits no finished signal, so this error must end the loop
  // itself; after a crash, finished still follows.
  QObject::connect(&p, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError e) {
    if (e == QProcess::FailedToStart) loop.quit();
  });
  QTimer::singleShot(kRegistrationMs, &loop, &QEventLoop::quit);
  p.start();
  // A failed start may already be reported inside start(). The quit() it caused came before exec()
  // and has no effect, so entering the loop would wait out the whole time limit.
  if (p.state() != QProcess::NotRunning || p.error() != QProcess::FailedToStart)
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  run.Started = p.error() != QProcess::FailedToStart;
  // Still running here means that the time ran out: Finished stays false and ExitCode -1. The
  // short wait lets the killed process end before p is destroyed.
  if (p.state() != QProcess::NotRunning) {
    p.kill();
    p.waitForFinished(5000);
  } else if (run.Started) {
    // A crash also leaves Finished false, so it is reported like a run that was stopped.
    run.Finished = p.exitStatus() == QProcess::NormalExit;
    run.ExitCode = p.exitCode();
  }
  const QByteArray said = p.readAll();
  run.Output.assign(said.constData(), size_t(said.size()));
  return run;
}

}  // namespace

void TfmMain::btOKClick() {
  PBar->show();
  PBar->repaint();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  auto restore = [this] {
    QApplication::restoreOverrideCursor();
    PBar->repaint();
    PBar->hide();
  };
  if (const std::string why = MakeInstallDirectory(FInstallDir); !why.empty()) {
    // Called before each Report, so that the message box does not appear under the wait cursor.
    restore();
    Report(QString::fromStdString(ToUtf8(why)));
    FFailed = true;
    return;  // the window stays open
  }
  TInstallOutcome out = InstallFiles(FSourceDir, FInstallDir, [this](int step) { PBar->setValue(step); }, RunAndWait);
  restore();
  const std::string registration = out.RegistrationFailure(RegistrationToolFor(FSourceDir));
  // Set afresh on every full run, so a successful second try clears the failure of a first one
  // that left the window open.
  FFailed = !out.Failures.empty() || !registration.empty();
  if (!out.Failures.empty()) {
    QString text = QString::fromUtf8("Не удалось скопировать:");
    for (const auto& f : out.Failures)
      text += "\n" + QString::fromStdString(f.File.string()) + " (" + QString::fromStdString(f.Reason) + ")";
    Report(text);
  }
  if (!registration.empty()) Report(QString::fromStdString(ToUtf8(registration)));
  close();
}

void TfmMain::btCancelClick() { close(); }

}  // namespace vx
