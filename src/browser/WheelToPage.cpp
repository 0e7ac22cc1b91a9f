#include "browser/WheelToPage.h"

#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <QWheelEvent>

#include <cmath>

namespace vx {
namespace {

// Scrolls the nearest box under (x, y) that can move that way, else the
// page. Run in the browser's own world: the page's script cannot change
// what it does.
const char kScroll[] = R"((function (x, y, dx, dy) {
  for (var e = document.elementFromPoint(x, y); e && e !== document.body && e !== document.documentElement;
       e = e.parentElement) {
    var s = getComputedStyle(e);
    var canY = dy && /auto|scroll/.test(s.overflowY) &&
               (dy > 0 ? e.scrollTop + e.clientHeight < e.scrollHeight : e.scrollTop > 0);
    var canX = dx && /auto|scroll/.test(s.overflowX) &&
               (dx > 0 ? e.scrollLeft + e.clientWidth < e.scrollWidth : e.scrollLeft > 0);
    if (canY || canX) { e.scrollBy(dx, dy); return; }
  }
  window.scrollBy(dx, dy);
})(%1, %2, %3, %4))";

}  // namespace

TWheelToPage::TWheelToPage(QWebEngineView* view, std::function<void(int direction)> zoom)
    : QObject(view), FView(view), FZoom(std::move(zoom)) {
  view->installEventFilter(this);
}

bool TWheelToPage::eventFilter(QObject* watched, QEvent* e) {
  if (watched != FView || e->type() != QEvent::Wheel) return false;
  auto* wheel = static_cast<QWheelEvent*>(e);
  QWidget* page = FView->focusProxy();
  const QPoint at = wheel->position().toPoint();
  QWidget* under = FView->childAt(at);
  // Only a wheel that came up from a control: the page's own widget has had
  // its wheel already.
  if (!page || !under || under == page || page->isAncestorOf(under) || !FView->page()) return false;
  e->accept();
  const QPoint notches = wheel->angleDelta();
  if (wheel->modifiers() & Qt::ControlModifier) {
    if (notches.y() != 0 && FZoom) FZoom(notches.y() > 0 ? 1 : -1);
    return true;
  }
  // The page's pixels (CSS pixels: the view's over its zoom); down is a
  // negative delta.
  const double zoom = FView->page()->zoomFactor();
  const QPoint pixels = wheel->pixelDelta().isNull() ? notches * kNotchPixels / 120 : wheel->pixelDelta();
  if (pixels.isNull()) return true;
  FView->page()->runJavaScript(QString(kScroll)
                                   .arg(std::lround(at.x() / zoom))
                                   .arg(std::lround(at.y() / zoom))
                                   .arg(std::lround(-pixels.x() / zoom))
                                   .arg(std::lround(-pixels.y() / zoom)),
                               QWebEngineScript::ApplicationWorld);
  return true;
}

}  // namespace vx
