// The board's view: settings, drawing into the off-screen picture, the paint
// event, the blink and zoom timers, and what the document asks of its board.
#include "geometry/board/BulGeo.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QMetaMethod>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>

#include "platform/QtTouch.h"
#include "geometry/board/GeoDragPicture.h"
#include "geometry/board/GeoDrawText.h"
#include "platform/Cursors.h"
#include "platform/QtCanvas.h"
#include "platform/QtText.h"
#include "platform/Sound.h"
#include "platform/Text.h"

namespace vx::geo {

TBulGeo::TBulGeo(QWidget* parent)
    : QWidget(parent), FTexts(std::make_unique<TTextBatch>()), FDrag(std::make_unique<TDragPicture>()) {
  FDoc.SetHost(this);
  // The font of the form's board ("MS Sans Serif", 17 pixels).
  Font.Name = "MS Sans Serif";
  Font.Height = -17;
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  SetColor(clWhite);
  // A finger is the mouse; two fingers pinch to zoom.
  new TTouchBoard(this, [this](double factor, QPointF at) { ZoomAt(factor, at.x(), at.y()); });

  FBlinkTimer = new QTimer(this);
  FBlinkTimer->setInterval(100);
  connect(FBlinkTimer, &QTimer::timeout, this, &TBulGeo::BlinkTick);
  FBlinkTimer->start();

  FZoomTimer = new QTimer(this);
  FZoomTimer->setInterval(50);
  FZoomTimer->setTimerType(Qt::PreciseTimer);
  connect(FZoomTimer, &QTimer::timeout, this, &TBulGeo::ZoomTick);

  AskName = [this](const std::string& current, std::string& answer) {
    bool ok = false;
    QString text = QInputDialog::getText(this, ToQString(Cp("Ввод")), ToQString(Cp("Введи имя:")),
                                         QLineEdit::Normal, ToQString(current), &ok);
    if (ok) answer = FromQString(text);
    return ok;
  };
  SetTool(tcHand);
}

TBulGeo::~TBulGeo() {
  // The document frees its objects without telling a half-destroyed board.
  FDoc.SetHost(nullptr);
}

void TBulGeo::SetShowGrid(bool on) {
  FDoc.ShowGrid = on;
  Redraw();
}

void TBulGeo::SetShowAxes(bool on) {
  FDoc.ShowAxes = on;
  Redraw();
}

void TBulGeo::SetColor(TColor colour) {
  FColor = colour & 0xFFFFFF;
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ToQColor(FColor));
  setPalette(pal);
  Redraw();
}

TGeoView TBulGeo::View() const {
  TGeoView v;
  v.Width = width();
  v.Height = height();
  v.Scale = FDoc.Scale();
  v.CenterX = FDoc.CenterX();
  v.CenterY = FDoc.CenterY();
  return v;
}

TGeoLook TBulGeo::Look() const {
  TGeoLook look;
  look.BackColour = FColor;
  look.GridColour = GridColour;
  look.BlinkTick = FBlinkTag;
  look.Hovered = FInput.Hovered();
  look.Highlight1 = FInput.Highlight1();
  look.Highlight2 = FInput.Highlight2();
  return look;
}

// --- drawing ---

void TBulGeo::Redraw() {
  // Whatever changed may lie in the picture of what stays.
  FDrag->Clear();
  if (FBusy > 0) {
    FDirty = true;
    return;
  }
  DrawPicture();
  update();
}

void TBulGeo::DragStep() {
  if (FBusy > 0) {
    FDirty = true;
    return;
  }
  DrawPicture(true);
  update();
}

TBoardDrawing TBulGeo::Drawing() const { return {View(), Look(), Pen, Brush, Font}; }

void TBulGeo::DrawPicture(bool dragStep) {
  FDirty = false;
  int w = width(), h = height();
  if (w <= 0 || h <= 0) return;
  const TBoardDrawing drawing = Drawing();
  const TPoint* dragged = dragStep ? FInput.Dragged() : nullptr;
  if (!dragged) FDrag->Clear();
  if (!dragged || !FDrag->Draw(FScreen, FDoc, *dragged, drawing, *FTexts)) {
    if (FScreen.Width() != w || FScreen.Height() != h) FScreen = TBitmap(w, h, FColor);
    else FScreen.Fill(FColor);
    PaintBoard(FScreen, drawing, FTexts.get(), [&](TGeoPainter& painter) { painter.DrawAll(FDoc); });
  }
  // A preview that was on the board stays on it.
  FPreviewSpoilt = false;
  if (FPreviewShown) DrawPreview();
}

const TBitmap& TBulGeo::Picture() {
  if (FDirty && FBusy == 0) DrawPicture();
  if (FScreen.Width() != width() || FScreen.Height() != height()) DrawPicture();
  return FScreen;
}

void TBulGeo::paintEvent(QPaintEvent*) {
  const TBitmap& picture = Picture();
  QPainter p(this);
  p.drawImage(0, 0, ImageOf(picture));
}

void TBulGeo::resizeEvent(QResizeEvent*) { Redraw(); }

void TBulGeo::RedrawObject(TGeo&) {
  FDrag->Clear();
  // Flags changed (marked, shown, hidden): the picture is redrawn when it is
  // next shown or read, once for any number of changes.
  FDirty = true;
  update();
}

// --- timers ---

void TBulGeo::BlinkTick() {
  ++FBlinkTag;
  if (FDoc.Selected().empty() || FBusy > 0 || FScreen.Width() != width() || FScreen.Height() != height())
    return;
  if (FDirty) DrawPicture();
  TCanvas& canvas = FScreen.Canvas();
  canvas.Pen = Pen;
  canvas.Brush = Brush;
  canvas.Font = Font;
  TGeoPainter painter(canvas, View(), Look());
  for (TGeo* obj : FDoc.Selected()) painter.DrawBlink(*obj);
  if (FPreviewShown) FPreviewSpoilt = true;
  update();
}

void TBulGeo::ZoomTick() {
  if (Tool() == tcZoomIn) SetScale(Scale() * 1.1);
  else if (Tool() == tcZoomOut) SetScale(Scale() / 1.1);
  else FZoomTimer->stop();
}

// --- the document's host ---

void TBulGeo::LeftBoard(TGeo& obj) {
  FDrag->Clear();
  FInput.LeftBoard(obj);
}

void TBulGeo::PlayWaveAndWait(const std::string& path) {
  if (!PlaySounds) return;
  SetScreenCursor(crSound);
  PlaySound(path, true);
  SetScreenCursor(crDefault);
  QCoreApplication::processEvents();
}

void TBulGeo::BeginBusy(bool) {
  // While a file loads nothing is drawn; the board shows the result at the end.
  if (FBusy++ == 0) SetScreenCursor(crHourGlass);
}

void TBulGeo::EndBusy() {
  if (FBusy > 0 && --FBusy == 0) {
    SetScreenCursor(crDefault);
    Redraw();
  }
}

void TBulGeo::ShowMessage(const std::string& text) {
  if (isSignalConnected(QMetaMethod::fromSignal(&TBulGeo::MessageShown)))
    emit MessageShown(ToQString(text));
  else
    QMessageBox::information(this, QString(), ToQString(text));
}

// --- the mouse ---

void TBulGeo::mousePressEvent(QMouseEvent* event) {
  QPoint pos = event->position().toPoint();
  MouseDown(event->button(), event->modifiers(), pos.x(), pos.y());
}

void TBulGeo::mouseMoveEvent(QMouseEvent* event) {
  QPoint pos = event->position().toPoint();
  MouseMove(event->buttons(), event->modifiers(), pos.x(), pos.y());
}

void TBulGeo::mouseReleaseEvent(QMouseEvent* event) {
  QPoint pos = event->position().toPoint();
  MouseUp(event->button(), event->modifiers(), pos.x(), pos.y());
}

void TBulGeo::ZoomAt(double factor, double px, double py) {
  const double x = ScreenToWorldX(px), y = ScreenToWorldY(py);
  SetScale(Scale() * factor);
  // The world point under the pixel stays under it.
  SetCenter(CenterX() + x - ScreenToWorldX(px), CenterY() + y - ScreenToWorldY(py));
}

// Ctrl+wheel zooms about the pointer: a notch (120) is one step of 1.1, as
// Ctrl+plus and Ctrl+minus. The wheel alone is not the board's: it goes on
// to what holds the board (a page scrolls with it).
void TBulGeo::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  if (delta == 0 || !isEnabled() || !(event->modifiers() & Qt::ControlModifier)) return event->ignore();
  const QPointF pos = event->position();
  ZoomAt(std::pow(1.1, delta / 120.0), pos.x(), pos.y());
  event->accept();
}

}  // namespace vx::geo
