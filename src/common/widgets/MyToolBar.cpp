/*
 * Implements the floating tool palette: a title strip that drags and folds it, and a surface below
 * for the tools. The palette filters the title's mouse events. A press starts a timer that keeps
 * moving the palette to the pointer until the release stops it, and a double click switches
 * between folded and full height. CreateToolPalette assembles a ready palette with a column of
 * buttons, and ColourTemplatePicture recolours a template picture.
 */
#include "common/widgets/MyToolBar.h"

#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/Cursors.h"
#include "platform/QtCursors.h"
#include "platform/QtText.h"
#include "platform/Text.h"

namespace vx {

void TFilledPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Uses the palette's Window colour, the one SetWidgetColor sets.
  p.fillRect(rect(), palette().window());
}

QIcon IconOf(const QImage& img) { return QIcon(QPixmap::fromImage(img)); }

namespace {

constexpr int kTitleHeight = 20;
constexpr int kFoldedHeight = 22;  // the title and the palette's bevel


}  // namespace

TMyToolBar::TMyToolBar(QWidget* owner) : TMyPanel(owner) {
  resize(64, 440);
  setFrameStyle(QFrame::Panel | QFrame::Raised);  // inner bevel raised, outer none
  setLineWidth(1);

  DragTimer = new QTimer(this);
  DragTimer->setInterval(10);
  connect(DragTimer, &QTimer::timeout, this, &TMyToolBar::DragTimerTimer);

  TitlePanel = new QLabel(this);
  TitlePanel->resize(width(), kTitleHeight);
  TitlePanel->setAutoFillBackground(true);
  SetWidgetColor(TitlePanel, RGBColor(0, 64, 128));  // $804000
  SetTextColor(TitlePanel, clWhite);
  TitlePanel->setFont(DesignFont("Tahoma", -12, true));
  TitlePanel->setAlignment(Qt::AlignCenter);
  TitlePanel->setCursor(CursorOf(crHandPoint));
  TitlePanel->setToolTip(QString::fromUtf8("Двойной щелчок - раскрыть/закрыть"));
  TitlePanel->installEventFilter(this);
  SetAlign(TitlePanel, TAlign::Top);

  Surface = new TFilledPanel(this);
  SetAlign(Surface, TAlign::Client);
}

// Deletes these children while the palette is still whole; left to QWidget's destructor, they
// would go after the TMyToolBar and TMyPanel parts had ended.
TMyToolBar::~TMyToolBar() {
  delete DragTimer;
  delete TitlePanel;
  delete Surface;
}

void TMyToolBar::SetCaption(const std::string& caption) {
  FCaption = caption;
  TitlePanel->setText(ToQString(caption));
}

QPoint TMyToolBar::PointerPos() const { return QCursor::pos(); }

void TMyToolBar::TitlePanelMouseDown(int x, int y) {
  DragTimer->start();
  GrabX = x;
  GrabY = y;
}

void TMyToolBar::TitlePanelMouseUp() { DragTimer->stop(); }

void TMyToolBar::DragTimerTimer() {
  QPoint p = PointerPos();
  if (QWidget* parent = parentWidget()) p = parent->mapFromGlobal(p);
  // The extra 1 is the frame, since the title lies one pixel inside it. Grabbed at (10, 5) with
  // the pointer now at (110, 55) in the parent, the palette moves to (99, 49), which puts the same
  // title point under the pointer.
  move(p.x() - GrabX - 1, p.y() - GrabY - 1);
}

void TMyToolBar::TitlePanelDblClick() {
  // Folds to the title and unfolds to the height remembered at the first
  // fold, even when the form changed the height in between.
  if (Tag == 0) Tag = height();
  if (Folded) {
    resize(width(), Tag);
    Folded = false;
  } else {
    resize(width(), kFoldedHeight);
    Folded = true;
  }
}

bool TMyToolBar::eventFilter(QObject* watched, QEvent* e) {
  if (watched == TitlePanel) {
    switch (e->type()) {
      case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(e);
        TitlePanelMouseDown(int(me->position().x()), int(me->position().y()));
        return true;
      }
      case QEvent::MouseButtonRelease:
        TitlePanelMouseUp();
        return true;
      // Qt sends this in place of the second press, so folding does not start a drag.
      case QEvent::MouseButtonDblClick:
        TitlePanelDblClick();
        return true;
      default: break;
    }
  }
  // The title's Show, Hide and Resize events must still reach the base filter, which lays the
  // panel out again.
  return TMyPanel::eventFilter(watched, e);
}

TToolColumn::TToolColumn(QWidget* owner, TColor colour) : TFilledPanel(owner) {
  SetWidgetColor(this, colour);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
}

QToolButton* TToolColumn::AddButton(const QImage& picture, const QString& hint) {
  auto* b = new QToolButton(this);
  b->setAutoRaise(true);  // flat
  b->setFixedSize(39, 38);
  b->setIconSize(QSize(32, 32));
  b->setIcon(IconOf(picture));
  b->setToolTip(hint);
  // Clicking a tool leaves the keyboard focus where it was.
  b->setFocusPolicy(Qt::NoFocus);
  layout()->addWidget(b);
  return b;
}

TMyToolBar* CreateToolPalette(QWidget* owner, QRect geometry, TToolColumn** column) {
  auto* palette = new TMyToolBar(owner);
  palette->setGeometry(geometry);
  palette->SetColor(clSilver);
  palette->SetCaption(Cp("Меню:"));
  palette->TitlePanel->setFont(DesignFont("Tahoma", -13));
  SetTextColor(palette->TitlePanel, clWhite);
  *column = new TToolColumn(palette, clSilver);
  // The column gets the same rectangle as Surface and covers it, being the later child. The
  // palette owns it, and the caller's pointer must not be null.
  TMyPanel::SetAlign(*column, TAlign::Client);
  return palette;
}

QImage ColourTemplatePicture(const QImage& templ, TColor colour) {
  const QImage src = templ.convertToFormat(QImage::Format_RGB32);
  QImage out(src.size(), QImage::Format_ARGB32);
  const QRgb silver = qRgb(192, 192, 192), red = qRgb(255, 0, 0);
  const QRgb chosen = qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
  for (int y = 0; y < src.height(); ++y) {
    auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < src.width(); ++x) {
      // RGB32 leaves the top byte undefined, so it is set to opaque before comparing with the qRgb
      // values. With the colour RGB(0, 128, 0), red 0xFFFF0000 becomes 0xFF008000, silver becomes
      // 0, fully transparent, and other pixels keep their colour.
      const QRgb c = in[x] | 0xFF000000u;
      to[x] = c == red ? chosen : c == silver ? 0u : c;
    }
  }
  return out;
}

}  // namespace vx
