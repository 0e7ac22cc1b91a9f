#include "HostPage.h"

#include <QEvent>
#include <QFile>
#include <QWidget>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextDocumentFragment>

#include <exception>

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace vx {

TPageTexts ReadPageTexts(const std::string& nativePath) {
  TPageTexts t;
  t.buttons = QStringList{"check", "save", "undo", "redo", "prompt", "solution"};
  QFile f(QString::fromStdString(nativePath));
  if (!f.open(QIODevice::ReadOnly)) return t;
  const QByteArray bytes = f.readAll();
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString html = utf8(bytes);
  if (utf8.hasError()) html = QString::fromStdString(ToUtf8(std::string(bytes.constData(), size_t(bytes.size()))));

  static const QRegularExpression task(R"(<(\w+)[^>]*\bid\s*=\s*["']task["'][^>]*>(.*?)</\1\s*>)",
                                       QRegularExpression::CaseInsensitiveOption |
                                           QRegularExpression::DotMatchesEverythingOption);
  if (auto m = task.match(html); m.hasMatch())
    t.task = QTextDocumentFragment::fromHtml(m.captured(2)).toPlainText().simplified();

  static const QRegularExpression buttons(R"(exercisePage\s*\(\s*\{[^}]*?buttons\s*:\s*\[([^\]]*)\])",
                                          QRegularExpression::DotMatchesEverythingOption);
  if (auto m = buttons.match(html); m.hasMatch()) {
    static const QRegularExpression name(R"(["'](\w+)["'])");
    QStringList names;
    for (auto it = name.globalMatch(m.captured(1)); it.hasNext();) names << it.next().captured(1);
    t.buttons = names;
  }
  return t;
}

std::string TWorkWatch::Current() const {
  QWidget* panel = FPanel ? FPanel() : nullptr;
  QByteArray bytes;
  if (!panel || !QMetaObject::invokeMethod(panel, "WorkSnapshot", Qt::DirectConnection, Q_RETURN_ARG(QByteArray, bytes)))
    return {};
  return bytes.toStdString();
}

void TWorkWatch::Reset() { FSaved = Current(); }

bool TWorkWatch::Changed() const {
  const std::string now = Current();
  return !now.empty() && now != FSaved;
}

bool TWorkWatch::AskToSave(QWidget* parent) {
  if (!Changed()) return true;
  const auto answer = QMessageBox::question(
      parent, QString::fromUtf8("Vexlo"),
      QString::fromUtf8("Сохранить работу?\nС последнего сохранения чертёж изменился."),
      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
  if (answer == QMessageBox::Cancel) return false;
  if (answer == QMessageBox::Yes) {
    if (FSave) FSave();
    Reset();
  }
  return true;
}

namespace {

class TCloseGuard : public QObject {
 public:
  TCloseGuard(QWidget* window, TWorkWatch* watch) : QObject(window), FWindow(window), FWatch(watch) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == FWindow && e->type() == QEvent::Close && !FWatch->AskToSave(FWindow)) {
      e->ignore();
      return true;
    }
    return false;
  }

 private:
  QWidget* FWindow;
  TWorkWatch* FWatch;
};

}  // namespace

void AskBeforeClosing(QWidget* window, TWorkWatch* watch) {
  window->installEventFilter(new TCloseGuard(window, watch));
}

}  // namespace vx
