// The wheel over a control laid on a page: what the control does not use
// (a board zooms with Ctrl+wheel only) goes to the page, as the wheel over
// the rest of the page does: it scrolls what is under the pointer (the
// nearest box of the page that can scroll that way, else the page itself),
// and with Ctrl it zooms the page. The control's windows are children of the
// page's view beside the engine's own widget, so a wheel that none of them
// takes ends at the view, which the engine does not hear (it takes only
// the wheel the window system gives it): here it is done in the page.
#pragma once
#include <QObject>

#include <functional>

class QWebEngineView;

namespace vx {

class TWheelToPage : public QObject {
  Q_OBJECT
 public:
  // Watches the view (and is deleted with it); zoom(+1 or -1) zooms the
  // page a step, as Ctrl+plus and Ctrl+minus do.
  TWheelToPage(QWebEngineView* view, std::function<void(int direction)> zoom);

  // The page's pixels one notch of the wheel (120) scrolls.
  static constexpr int kNotchPixels = 60;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  QWebEngineView* FView;
  std::function<void(int)> FZoom;
};

}  // namespace vx
