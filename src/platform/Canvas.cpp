// The canvas's drawing: lines and shapes with pens and brushes in the raster
// modes, regions, text, pixels and bitmaps (fonts in CanvasFonts.cpp,
// bitmaps in CanvasBitmap.cpp, regions in CanvasRegion.cpp).
#include "platform/Canvas.h"

#include <QGuiApplication>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "platform/CanvasImpl.h"
#include "platform/Errors.h"
#include "platform/QtText.h"

using vx::canvas::FromRgb;
using vx::canvas::ToRgb;

namespace {

// The cast also fails when there is no application object at all, so both cases raise before any
// font is touched.
void NeedGuiApp() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    throw EVexloError("text drawing needs the Qt application");
}

// Copy takes the default branch: source-over with an opaque colour simply replaces the pixel.
QPainter::CompositionMode ModeOf(TPenMode m) {
  switch (m) {
    case TPenMode::Xor: return QPainter::RasterOp_SourceXorDestination;
    case TPenMode::Mask: return QPainter::RasterOp_SourceAndDestination;
    case TPenMode::NotXor: return QPainter::RasterOp_NotSourceXorDestination;
    default: return QPainter::CompositionMode_SourceOver;
  }
}

// The same raster modes as ModeOf, for pixels written without a painter. XOR of two opaque pixels
// clears the alpha byte, so it is set again: 0xFFFF0000 with 0xFFFFFFFF gives 0xFF00FFFF, and a
// second time gives 0xFFFF0000 back.
inline void Combine(QRgb& px, QRgb src, TPenMode m) {
  switch (m) {
    case TPenMode::Copy: px = src; break;
    case TPenMode::Xor: px = (px ^ src) | 0xFF000000u; break;
    case TPenMode::Mask: px = (px & src) | 0xFF000000u; break;
    case TPenMode::NotXor: px = ~(px ^ src) | 0xFF000000u; break;
  }
}

// Dash patterns of one-pixel pens, in pixels on / off.
const std::vector<int>& PatternOf(TPenStyle s) {
  // Even entries are drawn and odd ones skipped, so each pattern needs an even number of entries.
  // An empty list means a solid line, which LineTo tests for. They are static because the caller
  // gets a reference.
  static const std::vector<int> solid, dash{18, 6}, dot{3, 3}, dashDot{9, 6, 3, 6},
      dashDotDot{9, 3, 3, 3, 3, 3};
  switch (s) {
    case TPenStyle::Dash: return dash;
    case TPenStyle::Dot: return dot;
    case TPenStyle::DashDot: return dashDot;
    case TPenStyle::DashDotDot: return dashDotDot;
    default: return solid;
  }
}

Qt::BrushStyle HatchOf(TBrushStyle s) {
  switch (s) {
    case TBrushStyle::Horizontal: return Qt::HorPattern;
    case TBrushStyle::Vertical: return Qt::VerPattern;
    case TBrushStyle::FDiagonal: return Qt::BDiagPattern;
    case TBrushStyle::BDiagonal: return Qt::FDiagPattern;
    case TBrushStyle::Cross: return Qt::CrossPattern;
    case TBrushStyle::DiagCross: return Qt::DiagCrossPattern;
    case TBrushStyle::Clear: return Qt::NoBrush;
    default: return Qt::SolidPattern;
  }
}

}  // namespace

// --------------------------------------------------------------- canvas ----

TCanvas::TCanvas(std::unique_ptr<Impl> impl) : FImpl(std::move(impl)) {}
// Defined here, where Impl is a complete type, because the unique_ptr has to delete it.
TCanvas::~TCanvas() = default;

namespace {

QPen MakePen(const TPen& pen) {
  if (pen.Style == TPenStyle::Clear) return Qt::NoPen;
  QPen q(vx::ToQColor(pen.Color));
  // Width 0 is Qt's cosmetic pen: one pixel wide whatever the painter's scale.
  q.setWidth(pen.Width <= 1 ? 0 : pen.Width);
  q.setCapStyle(Qt::RoundCap);
  q.setJoinStyle(Qt::RoundJoin);
  // Pens wider than one pixel ignore the dash style and draw solid, as GDI's plain pens do. Qt
  // counts dash lengths in pen widths, here one pixel, so PatternOf's numbers serve unchanged.
  if (pen.Style != TPenStyle::Solid && pen.Width <= 1) {
    const auto& pat = PatternOf(pen.Style);
    QList<qreal> dashes;
    for (int v : pat) dashes << v;
    q.setDashPattern(dashes);
    // A round cap would lengthen each dash into the gaps next to it.
    q.setCapStyle(Qt::FlatCap);
  }
  return q;
}

// A Pattern brush without a bitmap falls back to a solid fill in its colour; HatchOf is reached
// only for the other styles.
QBrush MakeBrush(const TBrush& b) {
  if (b.Style == TBrushStyle::Pattern && b.Bitmap) return QBrush(vx::ImageOf(*b.Bitmap));
  if (b.Style == TBrushStyle::Pattern) return QBrush(vx::ToQColor(b.Color));
  return QBrush(vx::ToQColor(b.Color), HatchOf(b.Style));
}

bool SimpleBrush(const TBrush& b) {
  return b.Style == TBrushStyle::Solid || b.Style == TBrushStyle::Clear;
}

}  // namespace

// Runs `shape` with the canvas's pen and brush. Copy mode and solid fills go
// straight to the painter; a hatched or pattern fill in a raster mode is
// drawn on a scratch layer first and combined pixel by pixel, so the pattern's
// gaps stay untouched as in GDI.
template <class Shape>
static void DrawShape(TCanvas& c, bool fill, Shape&& shape) {
  // The shape may run on the canvas's painter or on a scratch one, and once for the fill and again
  // for the outline. It must therefore draw only through the painter it is given, with the pen and
  // brush already set there.
  auto& d = c.Internals();
  QPainter& p = d.Painter();
  p.save();
  d.ApplyClip(p);
  p.setRenderHint(QPainter::Antialiasing, false);
  // Combining by hand needs pixels to read, so a canvas on an outside painter (no image) takes the
  // direct path even for hatches.
  bool slowFill = fill && d.image && c.Pen.Mode != TPenMode::Copy && !SimpleBrush(c.Brush);
  if (fill && !slowFill) {
    p.setCompositionMode(ModeOf(c.Pen.Mode));
    p.setPen(Qt::NoPen);
    p.setBrush(c.Brush.Style == TBrushStyle::Clear ? QBrush(Qt::NoBrush) : MakeBrush(c.Brush));
    if (c.Brush.Style != TBrushStyle::Clear) shape(p);
  }
  if (slowFill) {
    QImage layer(d.image->size(), QImage::Format_ARGB32);
    // Alpha 0 marks pixels the shape did not touch, including the gaps of a hatch; the loop below
    // skips them.
    layer.fill(Qt::transparent);
    {
      QPainter lp(&layer);
      lp.setRenderHint(QPainter::Antialiasing, false);
      lp.setPen(Qt::NoPen);
      lp.setBrush(MakeBrush(c.Brush));
      shape(lp);
    }
    // The scratch painter knows nothing of the canvas's clip, so InClip is asked for each pixel
    // here.
    for (int y = 0; y < layer.height(); ++y) {
      auto* src = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
      auto* dst = reinterpret_cast<QRgb*>(d.image->scanLine(y));
      for (int x = 0; x < layer.width(); ++x)
        if (qAlpha(src[x]) && d.InClip(x, y)) Combine(dst[x], src[x] | 0xFF000000u, c.Pen.Mode);
    }
  }
  // The outline comes after the fill, so it lies on top. Callers that want a fill alone set the
  // pen style to Clear first.
  if (c.Pen.Style != TPenStyle::Clear) {
    p.setCompositionMode(ModeOf(c.Pen.Mode));
    p.setPen(MakePen(c.Pen));
    p.setBrush(Qt::NoBrush);
    shape(p);
  }
  p.restore();
}

void TCanvas::MoveTo(int x, int y) { PenPos = {x, y}; }

void TCanvas::LineTo(int x, int y) {
  int x0 = PenPos.X, y0 = PenPos.Y;
  // The position moves before the checks, so a clear pen still advances it and the next LineTo
  // starts in the right place.
  PenPos = {x, y};
  if (Pen.Style == TPenStyle::Clear) return;
  // Wide pens, and canvases without an image, leave the line to Qt; the pixel walk below needs
  // direct access to the image.
  if (Pen.Width > 1 || !FImpl->image) {
    DrawShape(*this, false, [&](QPainter& p) { p.drawLine(x0, y0, x, y); });
    return;
  }
  // One-pixel pens: our own line walk, the last pixel left out as GDI does,
  // every pixel touched once (so exclusive-or twice restores the picture).
  QImage& img = *FImpl->image;
  const QRgb src = ToRgb(Pen.Color);
  const auto& pat = PatternOf(Pen.Style);
  int patIndex = 0, patLeft = pat.empty() ? 0 : pat[0];
  // Bresenham's walk with dy kept negative. From (0,0) to (4,2): dx = 4, dy = -2, err = 2, and the
  // pixels are (0,0), (1,1), (2,1), (3,2); the walk then stands on (4,2) and stops without drawing
  // it.
  int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
  int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
  int err = dx + dy;
  const int w = img.width(), h = img.height();
  uchar* bits = img.bits();  // rows taken from one pointer: no per-pixel detach check
  const qsizetype stride = img.bytesPerLine();
  const bool clipped = FImpl->clipRect || FImpl->clipRegion;
  if (pat.empty() && !clipped && Pen.Mode == TPenMode::Copy) {
    // The common case in a loop of its own: solid, unclipped, copy. The
    // walk takes max(dx, -dy) steps; a line within the image needs no test
    // per pixel.
    const int steps = std::max(dx, -dy);
    // The walk never leaves the box spanned by its two ends, so testing the ends covers every
    // pixel between them.
    const bool inside = std::min(x0, x) >= 0 && std::max(x0, x) < w && std::min(y0, y) >= 0 && std::max(y0, y) < h;
    for (int i = 0; i < steps; ++i) {
      // As unsigned, a negative coordinate becomes a huge number, so one comparison checks both
      // bounds.
      if (inside || (unsigned(x0) < unsigned(w) && unsigned(y0) < unsigned(h)))
        reinterpret_cast<QRgb*>(bits + y0 * stride)[x0] = src;
      int e2 = 2 * err;
      if (e2 >= dy) { err += dy; x0 += sx; }
      if (e2 <= dx) { err += dx; y0 += sy; }
    }
    return;
  }
  // A line whose ends are equal draws nothing.
  while (!(x0 == x && y0 == y)) {
    bool on = pat.empty() || (patIndex % 2 == 0);
    if (on && x0 >= 0 && y0 >= 0 && x0 < w && y0 < h && (!clipped || FImpl->InClip(x0, y0)))
      Combine(reinterpret_cast<QRgb*>(bits + y0 * stride)[x0], src, Pen.Mode);
    // The pattern advances on pixels outside the image or clip too, so the visible dashes stay
    // where they would be on the whole line. A dot pen draws pixels 0 to 2, skips 3 to 5 and draws
    // again from 6. Each LineTo starts the pattern anew.
    if (!pat.empty() && --patLeft == 0) {
      patIndex = (patIndex + 1) % int(pat.size());
      patLeft = pat[size_t(patIndex)];
    }
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x0 += sx; }
    if (e2 <= dx) { err += dx; y0 += sy; }
  }
}

// A single point only moves the pen. Each segment leaves out its last pixel and the next one draws
// it, so joints are touched once; the final point stays undrawn.
void TCanvas::Polyline(const std::vector<TIntPoint>& pts) {
  if (pts.empty()) return;
  MoveTo(pts[0].X, pts[0].Y);
  for (size_t i = 1; i < pts.size(); ++i) LineTo(pts[i].X, pts[i].Y);
}

void TCanvas::Polygon(const std::vector<TIntPoint>& pts, TFillMode mode) {
  if (pts.size() < 2) return;
  QPolygon poly;
  for (const auto& p : pts) poly << QPoint(p.X, p.Y);
  Qt::FillRule rule = mode == TFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill;
  DrawShape(*this, true, [&](QPainter& p) { p.drawPolygon(poly, rule); });
}

// An empty or reversed box draws nothing. The fill goes through DrawShape with the pen cleared,
// and the outline is then walked with LineTo, whose right and bottom sides lie at x2 - 1 and y2 -
// 1.
void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (x2 - x1 <= 0 || y2 - y1 <= 0) return;
  QRect box(x1, y1, x2 - x1, y2 - y1);
  TPen pen = Pen;
  Pen.Style = TPenStyle::Clear;
  // The brush is read from the painter passed in, since this may be the scratch layer's.
  DrawShape(*this, true, [&](QPainter& p) { p.fillRect(box, p.brush()); });
  Pen = pen;
  if (Pen.Style != TPenStyle::Clear) {
    MoveTo(x1, y1);
    LineTo(x2 - 1, y1);
    LineTo(x2 - 1, y2 - 1);
    LineTo(x1, y2 - 1);
    LineTo(x1, y1);
  }
}

// Unlike Rectangle this ignores the pen's raster mode: the brush is painted over what is there.
void TCanvas::FillRect(const TIntRect& r) {
  if (r.Width() <= 0 || r.Height() <= 0 || Brush.Style == TBrushStyle::Clear) return;
  QPainter& p = FImpl->Painter();
  p.save();
  FImpl->ApplyClip(p);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()), MakeBrush(Brush));
  p.restore();
}

// Uses the brush's colour whatever its style, even Clear. For a rectangle (0,0)-(10,5) the lower
// side is row 4 and the right side column 9.
void TCanvas::FrameRect(const TIntRect& r) {
  if (r.Width() <= 0 || r.Height() <= 0) return;
  QPainter& p = FImpl->Painter();
  p.save();
  FImpl->ApplyClip(p);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  QColor c = vx::ToQColor(Brush.Color);
  p.fillRect(QRect(r.Left, r.Top, r.Width(), 1), c);
  p.fillRect(QRect(r.Left, r.Bottom - 1, r.Width(), 1), c);
  p.fillRect(QRect(r.Left, r.Top, 1, r.Height()), c);
  p.fillRect(QRect(r.Right - 1, r.Top, 1, r.Height()), c);
  p.restore();
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  if (x2 - x1 <= 0 || y2 - y1 <= 0) return;
  // Qt's one-pixel outline reaches one pixel beyond the box's width and height, so both are one
  // less: for 0 to 10 the box is 9 wide and the outline covers columns 0 to 9.
  QRect box(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
  DrawShape(*this, true, [&](QPainter& p) { p.drawEllipse(box); });
}

namespace {
struct ArcAngles {
  // Sixteenths of a degree, the unit of Qt's arc calls; a positive span runs counter-clockwise.
  int start16, span16;
};
// The y differences are negated because screen y grows downwards while angles grow
// counter-clockwise. In the box (0,0)-(100,100), a start ray through (100,50) and an end ray
// through (50,0) give 0 and 90 degrees: start16 = 0, span16 = 1440. With the rays swapped the span
// is -90, raised to 270, so 4320. Equal rays give 360 degrees, the whole ellipse.
ArcAngles AnglesOf(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
  double a1 = std::atan2(-(y3 - cy), x3 - cx) * 180.0 / M_PI;
  double a2 = std::atan2(-(y4 - cy), x4 - cx) * 180.0 / M_PI;
  double span = a2 - a1;
  while (span <= 1e-9) span += 360.0;
  while (span > 360.0) span -= 360.0;
  return {int(std::lround(a1 * 16)), int(std::lround(span * 16))};
}
}  // namespace

void TCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  // An arc has no interior, so a clear pen leaves nothing to draw.
  if (x2 - x1 <= 0 || y2 - y1 <= 0 || Pen.Style == TPenStyle::Clear) return;
  QRect box(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
  ArcAngles a = AnglesOf(x1, y1, x2, y2, x3, y3, x4, y4);
  DrawShape(*this, false, [&](QPainter& p) { p.drawArc(box, a.start16, a.span16); });
}

// Fills the sector and outlines it together with its two radii; only the directions of the two ray
// points count, not their distances.
void TCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  if (x2 - x1 <= 0 || y2 - y1 <= 0) return;
  QRect box(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
  ArcAngles a = AnglesOf(x1, y1, x2, y2, x3, y3, x4, y4);
  DrawShape(*this, true, [&](QPainter& p) { p.drawPie(box, a.start16, a.span16); });
}

// Like Pie, but closed by a straight line between the arc's ends instead of the radii.
void TCanvas::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  if (x2 - x1 <= 0 || y2 - y1 <= 0) return;
  QRect box(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
  ArcAngles a = AnglesOf(x1, y1, x2, y2, x3, y3, x4, y4);
  DrawShape(*this, true, [&](QPainter& p) { p.drawChord(box, a.start16, a.span16); });
}

void TCanvas::FillRegion(const TRegion& region) {
  if (Brush.Style == TBrushStyle::Clear || region.IsEmpty()) return;
  QRegion r = region.Internals().r;
  QRect b = r.boundingRect();
  TPen saved = Pen;
  // DrawShape would otherwise outline the bounding box. Only the style changes, so the pen's
  // raster mode still governs the fill.
  Pen.Style = TPenStyle::Clear;
  DrawShape(*this, true, [&](QPainter& p) {
    p.save();
    // The region's form comes from clipping its bounding box. On the canvas's painter it must
    // narrow the clip already set there; the scratch layer has none, so there it becomes the clip.
    p.setClipRegion(r, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    p.drawRect(b);
    p.restore();
  });
  Pen = saved;
}

void TCanvas::FrameRegion(const TRegion& region, int width, int height) {
  QRegion r = region.Internals().r;
  // A pixel is inner when the pixels width to its left and right and height above and below also
  // belong to the region. For a 10 x 10 square with width and height 1 the inner part is 8 x 8,
  // leaving a frame of 36 pixels.
  QRegion inner = r & r.translated(width, 0) & r.translated(-width, 0) & r.translated(0, height) &
                  r.translated(0, -height);
  QRegion frame = r - inner;
  QPainter& p = FImpl->Painter();
  p.save();
  FImpl->ApplyClip(p);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  for (const QRect& rc : frame) p.fillRect(rc, vx::ToQColor(Brush.Color));
  p.restore();
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
  NeedGuiApp();
  const QFontMetrics& fm = FImpl->Metrics(Font);
  const QFont& f = FImpl->font;
  QString s = vx::QTextOf(Font, text);
  QPainter& p = FImpl->Painter();
  p.save();
  FImpl->ApplyClip(p);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // The background goes down before the glyphs and has the same size that TextExtent reports.
  if (Brush.Style != TBrushStyle::Clear)
    p.fillRect(QRect(x, y, fm.horizontalAdvance(s), fm.height()), vx::ToQColor(Brush.Color));
  p.setFont(f);
  p.setPen(vx::ToQColor(Font.Color));
  // Qt places text by its baseline, while y is the top edge: with y = 20 and an ascent of 11 the
  // baseline is at 31.
  p.drawText(QPoint(x, y + fm.ascent()), s);
  p.restore();
  // Leaves the pen position at the right end of the text, still at its top edge.
  PenPos = {x + fm.horizontalAdvance(s), y};
}

TIntPoint TCanvas::TextExtent(std::string_view text) {
  NeedGuiApp();
  const QFontMetrics& fm = FImpl->Metrics(Font);
  return {fm.horizontalAdvance(vx::QTextOf(Font, text)), fm.height()};
}

int TCanvas::FontAscent() {
  NeedGuiApp();
  return FImpl->Metrics(Font).ascent();
}

TColor TCanvas::Pixel(int x, int y) const {
  // An outside painter's pixels cannot be read back, so the answer there is black too.
  if (!FImpl->image) return clBlack;
  const QImage& img = *FImpl->image;
  if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return clBlack;
  return FromRgb(reinterpret_cast<const QRgb*>(img.constScanLine(y))[x]);
}

void TCanvas::SetPixel(int x, int y, TColor c) {
  if (!FImpl->image) {
    QPainter& p = FImpl->Painter();
    p.setPen(vx::ToQColor(c));
    p.drawPoint(x, y);
    return;
  }
  QImage& img = *FImpl->image;
  // The write below bypasses the painter, so bounds and clip are checked by hand. The pen's raster
  // mode plays no part.
  if (x < 0 || y < 0 || x >= img.width() || y >= img.height() || !FImpl->InClip(x, y)) return;
  reinterpret_cast<QRgb*>(img.scanLine(y))[x] = ToRgb(c);
}

void TCanvas::Draw(int x, int y, const TBitmap& bmp) {
  QPainter& p = FImpl->Painter();
  p.save();
  FImpl->ApplyClip(p);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.drawImage(x, y, vx::ImageOf(bmp));
  p.restore();
}

void TCanvas::CopyRect(const TIntRect& dest, const TBitmap& src, const TIntRect& s) {
  QPainter& p = FImpl->Painter();
  p.save();
  FImpl->ApplyClip(p);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // Qt scales the picture when the two rectangles differ in size.
  p.drawImage(QRect(dest.Left, dest.Top, dest.Width(), dest.Height()), vx::ImageOf(src),
              QRect(s.Left, s.Top, s.Width(), s.Height()));
  p.restore();
}

// Only records the clip: the drawing methods hand it to the painter through ApplyClip or ask
// InClip. The rectangle and the region have flags of their own, so setting one does not cancel the
// other.
void TCanvas::SetClipRect(const TIntRect& r) {
  FImpl->clipRect = true;
  FImpl->clipR = QRect(r.Left, r.Top, r.Width(), r.Height());
}

void TCanvas::SetClipRegion(const TRegion& r) {
  FImpl->clipRegion = true;
  FImpl->clipG = r.Internals().r;
}

void TCanvas::ClearClip() {
  FImpl->clipRect = FImpl->clipRegion = false;
}

int TCanvas::Width() const {
  if (FImpl->image) return FImpl->image->width();
  // A painter that is not active has no device; the size is then 0.
  return FImpl->external->device() ? FImpl->external->device()->width() : 0;
}

int TCanvas::Height() const {
  if (FImpl->image) return FImpl->image->height();
  return FImpl->external->device() ? FImpl->external->device()->height() : 0;
}

namespace vx {

// The canvas borrows the painter and does not own it, so the painter must outlive the canvas. With
// no image set, lines go through Qt instead of the pixel walk.
std::unique_ptr<TCanvas> CanvasOn(QPainter& painter) {
  auto impl = std::make_unique<TCanvas::Impl>();
  impl->external = &painter;
  return std::unique_ptr<TCanvas>(new TCanvas(std::move(impl)));
}

}  // namespace vx
