// The wheel over a control laid on a page: what the control does not use
// (a board zooms with Ctrl+wheel only) scrolls the page, as the wheel over
// the rest of the page does. The control's windows are children of the
// page's view beside the engine's own widget, so a wheel that none of them
// takes ends at the view; the view passes it on to the page.
#pragma once
#include <QObject>

class QWebEngineView;

namespace vx {

class TWheelToPage : public QObject {
  Q_OBJECT
 public:
  // Watches the view (and is deleted with it).
  explicit TWheelToPage(QWebEngineView* view);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  QWebEngineView* FView;
};

}  // namespace vx
