/*
 * Shows a click-to-dismiss message on squared paper, inside an owner widget or as a blocking
 * dialog. ShowMess keeps a fixed order: read the message file if there is one, delete the owner's
 * earlier popups, build the new one, fill and measure its text, then show it. Whether a caption
 * strip was built decides the rest: it shifts the content down and makes a click hide the popup
 * instead of ending the modal loop.
 */
#include "common/widgets/Mess.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <memory>

#include "common/widgets/MyPanel.h"
#include "platform/Cursors.h"
#include "platform/Files.h"
#include "platform/QtCursors.h"
#include "platform/QtText.h"
#include "platform/Text.h"

namespace vx {
namespace {

constexpr int kClientWidth = 474;
constexpr int kClientHeight = 157;
constexpr int kPictureWidth = 109;
constexpr int kTitleHeight = 20;  // the caption strip of a child popup
constexpr TColor kPaperColor = RGBColor(255, 255, 225);  // $E1FFFF
constexpr TColor kGridColor = RGBColor(239, 226, 252);   // $FCE2EF
constexpr int kLabelFontHeight = -17;

// The label's font made `points` points larger (negative: smaller).
QFont LabelFont(int points) {
  // The step is taken in points through TFont, and the resulting Height goes to DesignFont.
  TFont f;
  f.Height = kLabelFontHeight;
  f.SetSize(f.Size() + points);
  return DesignFont("Tahoma", f.Height);
}

}  // namespace

TffMess::TffMess(QWidget* owner) : QDialog(owner) {
  InitCommonResources();
  // A QDialog is a window of its own even with a parent; Qt::Widget turns it into an ordinary
  // child drawn inside the owner.
  if (owner) setWindowFlags(Qt::Widget);
  setFont(DesignFont("Tahoma", -17));
  setCursor(CursorOf(crHandPoint));

  int top = 0;
  if (owner) {
    FTitle = new QLabel(this);
    FTitle->setGeometry(0, 0, kClientWidth, kTitleHeight);
    FTitle->setAutoFillBackground(true);
    SetWidgetColor(FTitle, RGBColor(0, 64, 128));
    SetTextColor(FTitle, clWhite);
    FTitle->setFont(DesignFont("Tahoma", -13, true));
    FTitle->setContentsMargins(4, 0, 4, 0);
    FTitle->installEventFilter(this);
    top = kTitleHeight;
  }
  // 157 pixels high as a dialog, 177 as a child: the strip is added to the client area, not taken
  // from it.
  setFixedSize(kClientWidth, kClientHeight + top);

  Image1 = new QLabel(this);
  Image1->setGeometry(0, top, kPictureWidth, kClientHeight);
  Image1->setPixmap(QIcon(QStringLiteral(":/common/mess.svg")).pixmap(kPictureWidth, kClientHeight));
  Image1->setAttribute(Qt::WA_TranslucentBackground);
  Image1->installEventFilter(this);

  Label1 = new QLabel(this);
  Label1->setGeometry(kPictureWidth, top, kClientWidth - kPictureWidth, kClientHeight);
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setWordWrap(true);
  Label1->setFont(DesignFont("Tahoma", kLabelFontHeight));
  Label1->setText(QString::fromUtf8("У этого опыта больше исходов!"));
  Label1->installEventFilter(this);

  SetColor(kPaperColor);
  SetCaption(Cp(" • Внимание:"));
}

bool TffMess::IsChild() const { return FTitle != nullptr; }

QRect TffMess::ClientRect() const {
  return QRect(0, IsChild() ? kTitleHeight : 0, kClientWidth, kClientHeight);
}

void TffMess::SetColor(TColor c) {
  FColor = c;
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ToQColor(c));
  setPalette(pal);
  update();
}

void TffMess::SetCaption(const std::string& caption) {
  setWindowTitle(ToQString(caption));
  if (FTitle) FTitle->setText(ToQString(caption));
}

std::string TffMess::Caption() const { return FromQString(windowTitle()); }

void TffMess::FormClick() {
  if (IsChild()) hide();
  else accept();  // ends the modal display
}

void TffMess::FormPaint() {
  QPainter p(this);
  p.fillRect(rect(), ToQColor(FColor));
  p.setPen(ToQColor(kGridColor));
  int w = width(), h = height();
  // At the width of 474 the last k is 24, a line at x = 480 that is clipped, so the grid reaches
  // the edge.
  for (int k = 0; k <= w / 20 + 1; ++k) p.drawLine(k * 20, 0, k * 20, h);
  for (int k = 0; k <= h / 20 + 1; ++k) p.drawLine(0, k * 20, w, k * 20);
}

void TffMess::paintEvent(QPaintEvent*) { FormPaint(); }

void TffMess::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) FormClick();
}

// Returning true ends the release at the label, so it cannot pass on to mouseReleaseEvent and run
// FormClick twice.
bool TffMess::eventFilter(QObject* watched, QEvent* e) {
  if ((watched == Label1 || watched == Image1 || watched == FTitle) && e->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    FormClick();
    return true;
  }
  return QDialog::eventFilter(watched, e);
}

TffMess* ShowMess(QWidget* owner, std::uint8_t kind, const std::string& text, TColor color) {
  // A file message is read before anything is shown or destroyed.
  std::vector<std::string> fileLines;
  if (kind == mkFile) fileLines = ReadLines(text);

  if (owner) {
    // Direct children only, so popups inside nested forms stay. A pointer returned by an earlier
    // call for this owner is invalid from here on.
    for (TffMess* old : owner->findChildren<TffMess*>(Qt::FindDirectChildrenOnly)) delete old;
  }
  auto mess = std::make_unique<TffMess>(owner);
  if (color != 0) mess->SetColor(color);

  if (kind == mkFile) {
    mess->SetCaption(Cp(" • ") + (fileLines.empty() ? std::string() : fileLines[0]));
    std::string rest;
    // Lines A, B and C give a caption with A and the text B, newline, C, with no newline at either
    // end.
    for (size_t i = 1; i < fileLines.size(); ++i) rest += (i > 1 ? "\n" : "") + fileLines[i];
    mess->Label1->setText(ToQString(rest));
    mess->Label1->setFont(LabelFont(-2));
  } else {
    mess->Label1->setText(ToQString(text));
    mess->Label1->setFont(LabelFont(+2));
  }

  // The label takes the height of its text and is centred right of the picture.
  QRect client = mess->ClientRect();
  int labelWidth = mess->Label1->width();
  int labelHeight = mess->Label1->heightForWidth(labelWidth);
  if (labelHeight < 0) labelHeight = mess->Label1->sizeHint().height();
  int top = (client.height() - labelHeight) / 2;
  // The label keeps its width of 365, so left is (474 - 365 - 109) / 2 + 109 = 109. A text 57 high
  // gets top 50, which becomes 70 in a child popup, where the client area starts at 20.
  int left = (client.width() - labelWidth - kPictureWidth) / 2 + kPictureWidth;
  mess->Label1->setGeometry(left, client.top() + top, labelWidth, labelHeight);

  TColor textColor = kind == mkSuccess ? clBlue : kind == mkFailure ? clMaroon : clBlack;
  SetTextColor(mess->Label1, textColor);

  if (owner) {
    TffMess* m = mess.release();  // owned by the owner from now on
    m->move((owner->width() - m->width()) / 2, (owner->height() - m->height()) / 2);
    m->raise();
    m->show();
    return m;
  }
  // Changing the window flags hides a widget, so this has to come before exec().
  mess->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    QRect r = s->availableGeometry();
    mess->move(r.left() + (r.width() - mess->width()) / 2, r.top() + (r.height() - mess->height()) / 2);
  }
  // Blocks until a click accepts the dialog or it is closed; the unique_ptr then deletes it on
  // return.
  mess->exec();
  return nullptr;
}

}  // namespace vx
