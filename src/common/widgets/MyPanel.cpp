/*
 * Lays out a panel's children by an alignment kept as a dynamic property on each child, and holds
 * the colour and font helpers the shared widgets use. Realign does all the placing; it runs again
 * when the panel is resized, its border changes, a child is removed, or an aligned child reports a
 * change through the event filter that SetAlign installs.
 */
#include "common/widgets/MyPanel.h"

#include <QEvent>
#include <QScrollBar>

#include "platform/QtText.h"

// Stands outside the namespace because Q_INIT_RESOURCE declares an external function and fails to
// link from within one.
static void InitCommonQrc() { Q_INIT_RESOURCE(common); }

namespace vx {
namespace {
const char* const kAlignProperty = "vxAlign";
}

void SetWidgetColor(QWidget* w, TColor c) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, ToQColor(c));
  pal.setColor(QPalette::Base, ToQColor(c));
  w->setPalette(pal);
  w->setAutoFillBackground(true);
}

void InitCommonResources() {
  static const bool done = (InitCommonQrc(), true);
  (void)done;
}

void SetTextColor(QWidget* w, TColor c) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::WindowText, ToQColor(c));
  pal.setColor(QPalette::Text, ToQColor(c));
  w->setPalette(pal);
}

QFont DesignFont(const char* name, int height, bool bold) {
  QFont f(QString::fromUtf8(name));
  // A height of -13 gives 13 pixels. A positive one is scaled to 82 percent, so 20 gives 16, and
  // never falls below 1.
  f.setPixelSize(height < 0 ? -height : std::max(1, height * 82 / 100));
  f.setBold(bold);
  return f;
}

TMyPanel::TMyPanel(QWidget* owner) : QScrollArea(owner) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  horizontalScrollBar()->hide();
  verticalScrollBar()->hide();
  viewport()->setBackgroundRole(QPalette::Window);
  viewport()->setAutoFillBackground(true);
  setFrameStyle(QFrame::NoFrame);
  SetColor(RGBColor(0xF0, 0xF0, 0xF0));
}

void TMyPanel::SetColor(TColor c) {
  FColor = c;
  SetWidgetColor(this, c);
  SetWidgetColor(viewport(), c);
}

void TMyPanel::SetBorder(bool single) {
  setFrameStyle(single ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
  setLineWidth(1);
  Realign();
}

bool TMyPanel::HasBorder() const { return frameShape() != QFrame::NoFrame; }

void TMyPanel::SetAlign(QWidget* child, TAlign align) {
  child->setProperty(kAlignProperty, int(align));
  if (auto* panel = qobject_cast<TMyPanel*>(child->parentWidget())) {
    child->installEventFilter(panel);  // once, however often it is asked
    panel->Realign();
  }
}

TAlign TMyPanel::AlignOf(const QWidget* child) {
  QVariant v = child->property(kAlignProperty);
  return v.isValid() ? TAlign(v.toInt()) : TAlign::None;
}

void TMyPanel::Realign() {
  QRect area = contentsRect();
  int top = area.top();
  QList<QWidget*> clients;
  // Top children stack in the order of children(), which Qt changes when a child is raised or
  // lowered. A hidden one takes no room.
  for (QObject* o : children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->isWindow() || w == viewport()) continue;
    TAlign a = AlignOf(w);
    if (a == TAlign::Top && w->isVisibleTo(this)) {
      w->setGeometry(area.left(), top, area.width(), w->height());
      top += w->height();
    } else if (a == TAlign::Client) {
      clients << w;
    }
  }
  // Clients wait until all top children are placed. In an area 200 high with a 20 pixel title they
  // get 180; the + 1 is there because QRect::bottom() is the last row inside.
  for (QWidget* w : clients)
    w->setGeometry(area.left(), top, area.width(), std::max(0, area.bottom() + 1 - top));
}

void TMyPanel::resizeEvent(QResizeEvent* e) {
  QScrollArea::resizeEvent(e);
  Realign();
}

bool TMyPanel::event(QEvent* e) {
  bool r = QScrollArea::event(e);
  if (e->type() == QEvent::ChildRemoved) Realign();
  return r;
}

bool TMyPanel::eventFilter(QObject* watched, QEvent* e) {
  // An aligned child shown or hidden, or a top child changing its height.
  if (watched->parent() == this &&
      (e->type() == QEvent::Show || e->type() == QEvent::Hide ||
       (e->type() == QEvent::Resize && AlignOf(static_cast<QWidget*>(watched)) == TAlign::Top)))
    Realign();
  return QScrollArea::eventFilter(watched, e);
}

}  // namespace vx
