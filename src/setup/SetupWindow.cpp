#include "setup/SetupWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>

#include <cstdio>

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

void TfmMain::Report(const QString& text) {
  std::fprintf(stderr, "setup: %s\n", text.toUtf8().constData());
  // Without a screen nobody could answer a message box.
  if (QGuiApplication::platformName() != "offscreen")
    QMessageBox::warning(isVisible() ? this : nullptr, windowTitle(), text);
}

void TfmMain::btOKClick() {
  PBar->show();
  PBar->repaint();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  auto restore = [this] {
    QApplication::restoreOverrideCursor();
    PBar->repaint();
    PBar->hide();
  };
  if (!MakeInstallDirectory(FInstallDir)) {
    restore();
    Report(QString::fromUtf8("Нет прав на копирование"));
    FFailed = true;
    return;  // the window stays open
  }
  TInstallOutcome out = InstallFiles(
      FSourceDir, FInstallDir, [this](int step) { PBar->setValue(step); },
      [](const std::string& program, const std::vector<std::string>& args) {
        QStringList list;
        for (const auto& a : args) list << QString::fromStdString(a);
        QProcess p;
        p.setProgram(QString::fromStdString(program));
        p.setArguments(list);
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        p.setStandardInputFile(QProcess::nullDevice());
        return p.startDetached();
      });
  QThread::msleep(500);
  restore();
  FFailed = !out.failures.empty() || !out.registrationStarted;
  if (!out.failures.empty()) {
    QString text = QString::fromUtf8("Не удалось скопировать:");
    for (const auto& f : out.failures)
      text += "\n" + QString::fromStdString(f.file.string()) + " (" + QString::fromStdString(f.reason) + ")";
    Report(text);
  }
  if (!out.registrationStarted)
    Report(QString::fromUtf8("Не удалось запустить программу регистрации %1")
               .arg(QString::fromStdString(RegistrationToolFor(FSourceDir))));
  close();
}

void TfmMain::btCancelClick() { close(); }

}  // namespace vx
