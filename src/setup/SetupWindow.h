// The installer's window TfmMain: one question («Устанавливать Vexlo на Ваш
// компьютер?»), «Да» installs with a progress bar to 4, «Нет» closes.
#pragma once
#include <QWidget>

#include <filesystem>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vx {

class TfmMain : public QWidget {
  Q_OBJECT
 public:
  TfmMain(std::filesystem::path sourceDir, std::filesystem::path installDir, QWidget* parent = nullptr);

  QPushButton* btOK;
  QProgressBar* PBar;
  QLabel* Label1;
  QPushButton* btCancel;

  void btOKClick();
  void btCancelClick();

  // True when the last installation could not make the install folder, copy
  // a file or register the control (the registration tool failed or could
  // not run); the program's exit code says it.
  bool Failed() const { return FFailed; }

 private:
  void Report(const QString& text);

  std::filesystem::path FSourceDir;
  std::filesystem::path FInstallDir;
  bool FFailed = false;
};

}  // namespace vx
