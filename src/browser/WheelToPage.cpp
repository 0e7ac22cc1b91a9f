#include "browser/WheelToPage.h"

#include <QApplication>
#include <QWebEngineView>
#include <QWheelEvent>

namespace vx {

TWheelToPage::TWheelToPage(QWebEngineView* view) : QObject(view), FView(view) { view->installEventFilter(this); }

bool TWheelToPage::eventFilter(QObject* watched, QEvent* e) {
  if (watched != FView || e->type() != QEvent::Wheel) return false;
  auto* wheel = static_cast<QWheelEvent*>(e);
  QWidget* page = FView->focusProxy();
  const QPoint at = wheel->position().toPoint();
  QWidget* under = FView->childAt(at);
  // Only a wheel that came up from a control: the page's own widget has had
  // its wheel already (and may hand back what the page did not use).
  if (!page || !under || under == page || page->isAncestorOf(under)) return false;
  QWheelEvent passed(page->mapFrom(FView, wheel->position()), wheel->globalPosition(), wheel->pixelDelta(),
                     wheel->angleDelta(), wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(),
                     Qt::MouseEventNotSynthesized, wheel->pointingDevice());
  QApplication::sendEvent(page, &passed);
  e->accept();
  return true;
}

}  // namespace vx
