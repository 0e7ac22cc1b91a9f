/*
 * Reads the task text and button list out of a course page, and guards the pupil's unsaved work.
 * The page is searched with regular expressions, and its script is not run. For the work, a close
 * event reaches TCloseGuard, which asks TWorkWatch, which in turn queries the control's host
 * interface and saves through it if the pupil agrees.
 */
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
  t.Buttons = QStringList{"check", "save", "undo", "redo", "prompt", "solution"};
  QFile f(QString::fromStdString(nativePath));
  if (!f.open(QIODevice::ReadOnly)) return t;
  const QByteArray bytes = f.readAll();
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString html = utf8(bytes);
  // Bytes that are not valid UTF-8 are taken as code-page text instead.
  if (utf8.hasError()) html = QString::fromStdString(ToUtf8(std::string(bytes.constData(), size_t(bytes.size()))));

  // The \1 ties the closing tag to the opening one: in <p id="task">Find <b>x</b></p> the match
  // runs to </p>, and the second capture is the inside.
  static const QRegularExpression task(R"(<(\w+)[^>]*\bid\s*=\s*["']task["'][^>]*>(.*?)</\1\s*>)",
                                       QRegularExpression::CaseInsensitiveOption |
                                           QRegularExpression::DotMatchesEverythingOption);
  if (auto m = task.match(html); m.hasMatch())
    t.Task = QTextDocumentFragment::fromHtml(m.captured(2)).toPlainText().simplified();

  // [^}]*? keeps the search for "buttons" before the first closing brace. From
  // exercisePage({buttons: ["check", "undo"]}) the capture is the text between the square
  // brackets.
  static const QRegularExpression buttons(R"(exercisePage\s*\(\s*\{[^}]*?buttons\s*:\s*\[([^\]]*)\])",
                                          QRegularExpression::DotMatchesEverythingOption);
  if (auto m = buttons.match(html); m.hasMatch()) {
    static const QRegularExpression name(R"(["'](\w+)["'])");
    QStringList names;
    for (auto it = name.globalMatch(m.captured(1)); it.hasNext();) names << it.next().captured(1);
    // A list that is present but empty leaves no buttons; the defaults stay only when no list is
    // found.
    t.Buttons = names;
  }
  return t;
}

bool TWorkWatch::Changed() const {
  const TComPtr<IVexloXHost> host = FHost ? FHost() : TComPtr<IVexloXHost>();
  VARIANT_BOOL changed = VARIANT_FALSE;
  if (!host) return false;
  // A failed query counts as changed: an unneeded question costs less than lost work.
  return FAILED(host->WorkChanged(&changed)) || changed != VARIANT_FALSE;
}

bool TWorkWatch::AskToSave(QWidget* parent) {
  if (!Changed()) return true;
  const auto answer = QMessageBox::question(
      parent, QString::fromUtf8("Vexlo"),
      QString::fromUtf8("Сохранить работу?\nС последнего сохранения работа изменилась."),
      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
  if (answer == QMessageBox::Cancel) return false;
  if (answer == QMessageBox::No) return true;
  BSTR failure = nullptr;
  const HRESULT hr = FHost()->SaveWork(&failure);
  // The text is copied by its stored length before the BSTR is freed; the caller owns that string,
  // and freeing a null one is allowed.
  const QString why = failure ? QString::fromUtf16(failure, SysStringLen(failure)) : QString();
  SysFreeString(failure);
  if (SUCCEEDED(hr)) return true;
  QMessageBox::warning(parent, QString::fromUtf8("Vexlo"), QString::fromUtf8("Работа не сохранена: ") + why);
  return false;
}

namespace {

// The window owns the guard as its QObject parent, but not the watch, which must outlive the
// window.
class TCloseGuard : public QObject {
 public:
  TCloseGuard(QWidget* window, TWorkWatch* watch) : QObject(window), FWindow(window), FWatch(watch) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == FWindow && e->type() == QEvent::Close && !FWatch->AskToSave(FWindow)) {
      e->ignore();
      // Ignoring the event keeps the window open, and returning true stops it from reaching the
      // window's own close handler.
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
