// The 3D board: buffers and painting, modes with their cursors and hints,
// files, and the demonstration.
#include "space/board/BulSpa.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>
#include <numbers>

#include "platform/Cursors.h"
#include "platform/QtCursors.h"
#include "platform/QtText.h"
#include "platform/QtTouch.h"
#include "platform/Text.h"

namespace vx::space {

namespace {

struct TModeLook {
  int Mode;
  int Cursor;
  const char* Hint;  // UTF-8
};

// The tools' cursors and hints; the body modes 1-8 share one entry.
constexpr int kBodyModes = -1;
const TModeLook kModeLooks[] = {
    {kModeHand, crDefault, "Левая кнопка - передвижение, правая кнопка - вращение"},
    {kBodyModes, crPenLine, "ТЕЛО: Нажми левую кнопку и растяни тело"},
    {kModeFill, crFill, "КРАСКА: Щелкни мышью по любому телу"},
    {kModeZoomIn, crLupaPlus, "УВЕЛИЧИТЬ: Дави мышью по любому телу или фону"},
    {kModeZoomOut, crLupaMinus, "УМЕНЬШИТЬ: Дави мышью по любому телу или фону"},
    {kModeEraser, crDelete, "ЛАСТИК: Щелкни мышью по любому телу"},
};

constexpr int kDemoSteps = 180;     // 2 degrees each, about y and then about x
constexpr int kDemoInterval = 5;   // ms between steps

}  // namespace

// Installed on the application while the demonstration runs: a key stops it
// and goes nowhere else; a press of the left or right button on the board
// stops it too and starts nothing there. Presses elsewhere pass untouched.
class TBulSpa::TDemoFilter : public QObject {
 public:
  explicit TDemoFilter(TBulSpa* board) : QObject(board), FBoard(board) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress:
        FBoard->StopDemonstration();
        return true;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: {
        const auto b = static_cast<QMouseEvent*>(e)->button();
        if (b != Qt::LeftButton && b != Qt::RightButton) return false;
        if (watched != FBoard) return false;
        FBoard->StopDemonstration();
        return true;
      }
      default:
        return false;
    }
  }

 private:
  TBulSpa* FBoard;
};

namespace {
}  // namespace

TBulSpa::TBulSpa(QWidget* owner) : QWidget(owner) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::ClickFocus);  // a click on the board brings the form's shortcuts back
  setMouseTracking(true);          // a board with Tag 1 or more passes every move on
  ZoomTimer = new QTimer(this);
  ZoomTimer->setInterval(50);
  ZoomTimer->setTimerType(Qt::PreciseTimer);
  connect(ZoomTimer, &QTimer::timeout, this, &TBulSpa::ZoomStep);
  FDemoTimer = new QTimer(this);
  FDemoTimer->setInterval(kDemoInterval);
  connect(FDemoTimer, &QTimer::timeout, this, &TBulSpa::DemoStep);
  SetMode(kModeHand);
  // A finger is the mouse; two fingers pinch to zoom.
  new TTouchBoard(this, [this](double factor, QPointF) { Zoom(factor); });
}

void TBulSpa::Zoom(double factor) {
  if (!(factor > 0)) return;
  if (OnZoom) return OnZoom(factor);
  Scene.ScaleAll(factor);
  Redraw();
}

void TBulSpa::wheelEvent(QWheelEvent* event) {
  const int notches = event->angleDelta().y();
  if (notches == 0 || !isEnabled() || !(event->modifiers() & Qt::ControlModifier)) return event->ignore();
  Zoom(std::pow(1.1, notches / 120.0));
  event->accept();
}

TBulSpa::~TBulSpa() {
  // A demonstration still running ends with the board, quietly: the status
  // bar it would write to may be gone already.
  if (FDemoFilter) qApp->removeEventFilter(FDemoFilter);
}

void TBulSpa::SetMode(int mode) {
  FMode = uint8_t(mode);
  const TModeLook* look = nullptr;
  for (const TModeLook& l : kModeLooks)
    if (l.Mode == FMode || (l.Mode == kBodyModes && FMode >= 1 && FMode <= 8)) look = &l;
  setCursor(CursorOf(look ? look->Cursor : crDefault));
  SetHint(look ? Cp(look->Hint) : std::string());
}

void TBulSpa::SetHint(const std::string& text) {
  FHint = text;
  if (StatusBar) StatusBar->setText(ToQString(text));
}

void TBulSpa::Redraw() {
  Renderer.Redraw(Scene, width(), height());
  update();
}

void TBulSpa::LoadFromFile(const std::string& path) {
  HitIndex = TDepthRenderer::kNoBody;
  // Redrawn also when reading fails: the bodies read before the error show.
  struct TRedrawAfter {
    TBulSpa* Board;
    ~TRedrawAfter() { Board->Redraw(); }
  } redraw{this};
  Scene.LoadFromFile(path);
}

void TBulSpa::SaveToFile(const std::string& path) const { Scene.SaveToFile(path); }

QImage TBulSpa::Picture() const {
  if (Renderer.Width() == 0 || Renderer.Height() == 0) return {};
  return QImage(Renderer.ColorBits(), Renderer.Width(), Renderer.Height(), qsizetype(Renderer.ColorStride()),
                QImage::Format_BGR888)
      .copy();
}

void TBulSpa::paintEvent(QPaintEvent*) {
  // The buffers are rendered by Redraw; a paint only shows them, so that the
  // rubber line drawn on them stays until the next Redraw.
  if (Renderer.Width() != width() || Renderer.Height() != height())
    Renderer.Redraw(Scene, width(), height());
  QPainter p(this);
  if (Renderer.Width() == 0 || Renderer.Height() == 0) return;
  const QImage shown(Renderer.ColorBits(), Renderer.Width(), Renderer.Height(), qsizetype(Renderer.ColorStride()),
                     QImage::Format_BGR888);
  p.drawImage(0, 0, shown);
}

void TBulSpa::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Redraw();
}

void TBulSpa::XorLine(int x0, int y0, int x1, int y1) {
  // Bresenham's line without its last pixel, as the system's line drawing
  // does; a line of no length draws nothing.
  const TBodyColor pen = TBodyColor::FromSystem((PaintColor ^ Renderer.BackgroundColor) & 0xFFFFFF);
  const int w = Renderer.Width(), h = Renderer.Height();
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  int x = x0, y = y0;
  while (x != x1 || y != y1) {
    if (x >= 0 && x < w && y >= 0 && y < h) {
      uint8_t* px = Renderer.ColorRow(y) + 3 * x;
      px[0] ^= pen.Blue;
      px[1] ^= pen.Green;
      px[2] ^= pen.Red;
    }
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
  update();
}

bool TBulSpa::Demonstrating() const { return FDemoTimer->isActive(); }

void TBulSpa::Demonstrate() {
  if (Demonstrating()) return;
  SetHint(Cp("Для прерывания - нажмите любую клавишу"));
  FDemoStep = 0;
  FDemoFilter = new TDemoFilter(this);
  qApp->installEventFilter(FDemoFilter);
  FDemoTimer->start();
}

void TBulSpa::DemoStep() {
  const double step = std::numbers::pi / 90;
  if (FDemoStep < kDemoSteps) Scene.RotateAllY(step);
  else Scene.RotateAllX(step);
  Redraw();
  if (++FDemoStep >= 2 * kDemoSteps) StopDemonstration();
}

void TBulSpa::StopDemonstration() {
  if (!FDemoFilter) return;
  FDemoTimer->stop();
  qApp->removeEventFilter(FDemoFilter);
  FDemoFilter->deleteLater();
  FDemoFilter = nullptr;
  SetMode(FMode);
  emit DemonstrationEnded();
}

}  // namespace vx::space
