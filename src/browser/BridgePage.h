// TBridgePage: a page of the course browser. It runs the script bridge
// (bridge.js) in every document of its main frame before the document's own
// scripts, answers the bridge's synchronous requests itself (they arrive as
// prompts carrying the page's secret mark; real prompts of the page still
// show the usual dialog) and keeps the page's controls (TPageControls),
// laid over the view that shows the page.
//
// A page cannot trap the pupil with dialogs: after three alert, confirm or
// prompt dialogs of its own shown within five seconds (the bridge's prompts
// do not count), the next ones are not shown (DialogsHeld tells it; an
// alert is gone, a confirm says no, a prompt says nothing) until five
// seconds pass without one.
#pragma once
#include <QWebEnginePage>

#include <functional>
#include <vector>

namespace vx {

class TPageControls;

class TBridgePage : public QWebEnginePage {
  Q_OBJECT
 public:
  // `view` is the widget that shows the page (the controls are its children).
  TBridgePage(QWebEngineProfile* profile, QWidget* view);
  ~TBridgePage() override;

  TPageControls& Controls() const { return *FControls; }
  // Runs a script in the page's own world (the one its scripts see).
  void RunInPage(const QString& script);
  // Asks bridge.js how ready the page is: 0 loading, 1 loaded with every
  // control in its place, 2 also drawn; `done` gets the answer.
  void AskReady(const std::function<void(int)>& done);
  // Looks at each navigation of the main frame but a reload: when the filter
  // changes the address, the page goes to the changed one instead (a form's
  // submission goes where it was sent), or stays where it is when the filter
  // empties it.
  void SetNavigationFilter(std::function<bool(QUrl&)> filter) { FFilter = std::move(filter); }
  // Asked before the page with controls is left for another (a link, the
  // address line, back, forward, reload): false keeps the page.
  void SetLeaveGuard(std::function<bool()> guard) { FLeaveGuard = std::move(guard); }

   // True while the page's dialogs are being held back.
  bool DialogsHeld() const;

 signals:
  // A message the page's script wrote to the console (not the bridge's own).
  void ConsoleMessage(const QString& text, bool error);
  // The page asked for one dialog too many: it is not shown.
  void DialogHeld();

 protected:
  bool javaScriptPrompt(const QUrl& origin, const QString& msg, const QString& defaultValue,
                        QString* result) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                const QString& source) override;
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  void javaScriptAlert(const QUrl& origin, const QString& msg) override;
  bool javaScriptConfirm(const QUrl& origin, const QString& msg) override;

 private:
  // The request carried by a bridge message, or "" when it is not one.
  QString BridgeRequest(const QString& message) const;
  // Counts a dialog of the page's own; false when it must not be shown.
  bool MayShowDialog();

  QString FToken;
  QString FMagic;
  TPageControls* FControls;
  std::function<bool(QUrl&)> FFilter;
  std::function<bool()> FLeaveGuard;
  std::vector<qint64> FDialogTimes;  // when the page's latest dialogs were asked for (ms)
};

}  // namespace vx
