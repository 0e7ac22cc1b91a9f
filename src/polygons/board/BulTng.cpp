// The polygons board: creation, painting, hit testing and files.
#include "polygons/board/BulTng.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>

#include "platform/QtTouch.h"
#include "platform/QtCanvas.h"
#include "platform/QtText.h"
#include "polygons/model/TngFile.h"
#include "polygons/board/TngResources.h"

namespace vx::tng {

namespace {

// The paint box that fills the board: shows its picture, passes the mouse on.
class TTngSurface : public QWidget {
 public:
  TTngSurface(TBulTng* board) : QWidget(board), FBoard(board) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);  // a click on the board brings the form's shortcuts back
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    FBoard->SurfacePaint(p);
  }
  void mousePressEvent(QMouseEvent* e) override {
    FBoard->SurfaceMouseDown(e->button(), e->modifiers(), e->position().toPoint().x(), e->position().toPoint().y());
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    FBoard->SurfaceMouseMove(e->buttons(), e->modifiers(), e->position().toPoint().x(), e->position().toPoint().y());
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    FBoard->SurfaceMouseUp(e->button(), e->modifiers(), e->position().toPoint().x(), e->position().toPoint().y());
  }
  // Ctrl+wheel zooms about the pointer: a notch (120) is one step of 1.1.
  // The wheel alone goes on to what holds the board (a page scrolls).
  void wheelEvent(QWheelEvent* e) override {
    const int notches = e->angleDelta().y();
    if (notches == 0 || FBoard->DraggedPart() >= 0 || !(e->modifiers() & Qt::ControlModifier)) return e->ignore();
    const QPoint at = e->position().toPoint();
    FBoard->ZoomAt(std::pow(1.1, notches / 120.0), at.x(), at.y());
    e->accept();
  }

 private:
  TBulTng* FBoard;
};

// The piece's polygon on the screen, moved by (dx, dy), cut to the area that
// can be seen: the board and the span of the drag shape around it.
std::vector<TIntPoint> ScreenPoints(const TTngView& view, const TPart& piece, int dx, int dy) {
  std::vector<TIntPoint> pts;
  pts.reserve(piece.Count);
  for (int i = 0; i < piece.Count; ++i) {
    TIntPoint s = view.ToScreen(piece.Points[i]);
    pts.push_back({int(std::clamp<long long>(s.X + (long long)dx, INT_MIN, INT_MAX)),
                   int(std::clamp<long long>(s.Y + (long long)dy, INT_MIN, INT_MAX))});
  }
  const int w = view.Width, h = view.Height, m = 64;
  ClipPolygon(pts, {-w - m, -h - m, 2 * w + m, 2 * h + m});
  return pts;
}

}  // namespace

TBulTng::TBulTng(QWidget* owner, QSize size) : QFrame(owner) {
  if (size.isValid()) resize(size);
  setFrameStyle(QFrame::NoFrame);
  OriginX = width() / 2;
  OriginY = height() / 2;
  Texture = TextureStrip();
  Surface = new TTngSurface(this);
  // A finger is the mouse; two fingers pinch to zoom (not while a piece is dragged).
  new TTouchBoard(Surface, [this](double factor, QPointF at) {
    if (DraggedPart() < 0) ZoomAt(factor, int(std::lround(at.x())), int(std::lround(at.y())));
  });
  Surface->setGeometry(rect());
  DragShape = new QWidget(this);
  DragShape->setAttribute(Qt::WA_TransparentForMouseEvents);
  DragShape->setAutoFillBackground(true);
  DragShape->hide();
  DragShape->move(0, -height());  // above the visible area
}

TBulTng::~TBulTng() = default;

void TBulTng::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  Surface->setGeometry(rect());
  Redraw();
}

void TBulTng::Clear() {
  CancelDrag();
  ClearParts();
}

void TBulTng::LoadFromFile(const std::string& path) {
  CancelDrag();
  LoadTngFile(path, *this);
  Panning = false;
  LatticeDrag = 0;
  SetScale(Scale);
}

void TBulTng::SaveToFile(const std::string& path) const { SaveTngFile(path, *this); }

void TBulTng::ZoomAt(double factor, int x, int y) {
  const double s = Scale * factor;
  if (!(s > 0) || !std::isfinite(s)) return;
  const auto before = View().ToBoard(x, y);
  Scale = s;
  const auto after = View().ToBoard(x, y);
  OriginX += before.X - after.X;
  OriginY += before.Y - after.Y;
  Redraw();
}

void TBulTng::SetScale(double s) {
  if (!(s > 0) || !std::isfinite(s)) return;
  Scale = s;
  Redraw();
}

TRegion TBulTng::PartRegion(const TPart& piece) const {
  const std::vector<TIntPoint> pts = ScreenPoints(View(), piece, 0, 0);
  const TRegion shape = TRegion::Polygon(pts, TFillMode::Alternate);
  TRegion grown = shape;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      if (dx == 0 && dy == 0) continue;
      TRegion moved = shape;
      moved.Offset(dx, dy);
      grown.Combine(moved, TRegionOp::Or);
    }
  return grown;
}

int TBulTng::PartAt(int x, int y) const {
  for (int i = Count() - 1; i >= 0; --i)
    if (PartRegion(Parts[i]).Contains(x, y)) return i;
  return -1;
}

void TBulTng::PaintPart(TPart& piece, TCanvas& canvas, int dx, int dy) {
  const std::vector<TIntPoint> pts = ScreenPoints(View(), piece, dx, dy);
  if (piece.Kind == pkStock) {
    const TColor shades[3] = {clGray, clSilver, clBlack};
    std::vector<TIntPoint> ring(pts);
    if (!ring.empty()) ring.push_back(ring.front());
    for (int k = 0; k < 3; ++k) {
      const int shift = 3 - k;
      std::vector<TIntPoint> shifted(ring);
      for (TIntPoint& p : shifted) p = {p.X + shift, p.Y + shift};
      canvas.Pen = TPen{shades[k]};
      canvas.Polyline(shifted);
    }
    canvas.Pen = TPen{clBlack};
    canvas.Brush = TBrush{clSilver};
    canvas.Polygon(pts, TFillMode::Alternate);
    return;
  }
  canvas.Pen = TPen{clBlack};
  canvas.Brush = TBrush{TColor(piece.Color) & 0xFFFFFF};
  TBitmap tile;
  const int h = Texture.Height();
  const int t = piece.TextureIndex;
  // A tile the strip does not have leaves the piece in its plain colour.
  if (t != 0 && h > 0 && t * h <= Texture.Width()) {
    tile.SetSize(h, h);
    tile.Canvas().CopyRect({0, 0, h, h}, Texture, {(t - 1) * h, 0, t * h, h});
    piece.Color = std::int32_t(tile.Pixel(0, 0));
    canvas.Brush = TBrush{TColor(piece.Color), TBrushStyle::Pattern, &tile};
  }
  canvas.Polygon(pts, TFillMode::Alternate);
  canvas.Brush = TBrush{};  // the tile ends here
}

void TBulTng::PaintBoard() {
  const int w = std::max(width(), 1), h = std::max(height(), 1);
  if (Bitmap.Width() != w || Bitmap.Height() != h) Bitmap.SetSize(w, h);
  Bitmap.Fill(Color);
  TCanvas& canvas = Bitmap.Canvas();
  if (!Mosaic) {
    for (TPart& p : Parts)
      if (p.Visible) PaintPart(p, canvas, 0, 0);
    return;
  }
  DefaultLattice(*this);
  const TTngView view = View();
  for (TPart& p : Parts) {
    if (p.Kind != pkMovable) continue;
    // Copies that fall wholly outside the picture are skipped.
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (int k = 0; k < p.Count; ++k) {
      const TIntPoint s = view.ToScreen(p.Points[k]);
      minX = std::min(minX, s.X), maxX = std::max(maxX, s.X);
      minY = std::min(minY, s.Y), maxY = std::max(maxY, s.Y);
    }
    for (int i = -10; i <= 10; ++i)
      for (int j = -10; j <= 10; ++j) {
        const TIntPoint o = MosaicOffset(*this, i, j);
        if (p.Count > 0 && (double(maxX) + o.X < -2 || double(minX) + o.X > w + 2 ||
                            double(maxY) + o.Y < -2 || double(minY) + o.Y > h + 2))
          continue;
        PaintPart(p, canvas, o.X, o.Y);
      }
  }
}

void TBulTng::Redraw() {
  PaintBoard();
  Surface->update();
}

void TBulTng::SurfacePaint(QPainter& painter) {
  if (Bitmap.Width() != std::max(width(), 1) || Bitmap.Height() != std::max(height(), 1)) PaintBoard();
  painter.drawImage(0, 0, vx::ImageOf(Bitmap));
}

}  // namespace vx::tng
