#include "platform/Canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <cmath>

#include "platform/Errors.h"
#include "platform/QtCanvas.h"
#include "platform/QtText.h"
#include "platform/Text.h"

// ---------------------------------------------------------------- fonts ----

int TFont::Size() const { return int(std::lround(-Height * 72.0 / 96.0)); }
void TFont::SetSize(int points) { Height = -int(std::lround(points * 96.0 / 72.0)); }

char32_t SymbolToUnicode(unsigned char c) {
  // Greek letters of the font, upper and lower case, from 'A' / 'a'.
  static const char32_t upper[26] = {0x391, 0x392, 0x3A7, 0x394, 0x395, 0x3A6, 0x393, 0x397, 0x399,
                                     0x3D1, 0x39A, 0x39B, 0x39C, 0x39D, 0x39F, 0x3A0, 0x398, 0x3A1,
                                     0x3A3, 0x3A4, 0x3A5, 0x3C2, 0x3A9, 0x39E, 0x3A8, 0x396};
  static const char32_t lower[26] = {0x3B1, 0x3B2, 0x3C7, 0x3B4, 0x3B5, 0x3C6, 0x3B3, 0x3B7, 0x3B9,
                                     0x3D5, 0x3BA, 0x3BB, 0x3BC, 0x3BD, 0x3BF, 0x3C0, 0x3B8, 0x3C1,
                                     0x3C3, 0x3C4, 0x3C5, 0x3D6, 0x3C9, 0x3BE, 0x3C8, 0x3B6};
  static const char32_t high[96] = {
      0x20AC, 0x3D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x192, 0x2663,    // A0
      0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191, 0x2192, 0x2193,  // A8
      0xB0, 0xB1, 0x2033, 0x2265, 0xD7, 0x221D, 0x2202, 0x2022,        // B0
      0xF7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5,    // B8
      0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229,  // C0
      0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209,  // C8
      0x2220, 0x2207, 0xAE, 0xA9, 0x2122, 0x220F, 0x221A, 0x22C5,      // D0
      0xAC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3,    // D8
      0x25CA, 0x2329, 0xAE, 0xA9, 0x2122, 0x2211, 0x239B, 0x239C,      // E0
      0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA,  // E8
      0xF8FF, 0x232A, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F,  // F0
      0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0x20};   // F8
  if (c >= 'A' && c <= 'Z') return upper[c - 'A'];
  if (c >= 'a' && c <= 'z') return lower[c - 'a'];
  if (c >= 0xA0) return high[c - 0xA0];
  switch (c) {
    case 0x22: return 0x2200;
    case 0x24: return 0x2203;
    case 0x27: return 0x220B;
    case 0x2A: return 0x2217;
    case 0x2D: return 0x2212;
    case 0x40: return 0x2245;
    case 0x5C: return 0x2234;
    case 0x5E: return 0x22A5;
    case 0x60: return 0xF8E5;
    case 0x7E: return 0x223C;
    default: return c;
  }
}

namespace {

bool IsSymbolFont(const TFont& f) { return vx::SameText(f.Name, "Symbol"); }

}  // namespace

namespace vx {

QFont QFontOf(const TFont& f) {
  QFont q(IsSymbolFont(f) ? QString("DejaVu Sans") : vx::ToQString(f.Name));
  int px = f.Height < 0 ? -f.Height : int(std::lround(f.Height * 0.82));
  q.setPixelSize(std::max(1, px));
  q.setBold(f.Bold);
  q.setItalic(f.Italic);
  q.setUnderline(f.Underline);
  q.setStrikeOut(f.StrikeOut);
  return q;
}

QString QTextOf(const TFont& f, std::string_view text) {
  if (!IsSymbolFont(f)) return vx::ToQString(std::string(text));
  QString out;
  for (unsigned char c : text) {
    char32_t u = SymbolToUnicode(c);
    out += QString::fromUcs4(&u, 1);
  }
  return out;
}

}  // namespace vx

namespace {

void NeedGuiApp() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    throw EVexloError("text drawing needs the Qt application");
}

inline QRgb ToRgb(TColor c) { return 0xFF000000u | (QRgb(GetRValue(c)) << 16) | (QRgb(GetGValue(c)) << 8) | QRgb(GetBValue(c)); }
inline TColor FromRgb(QRgb p) { return RGBColor(qRed(p), qGreen(p), qBlue(p)); }

QPainter::CompositionMode ModeOf(TPenMode m) {
  switch (m) {
    case TPenMode::Xor: return QPainter::RasterOp_SourceXorDestination;
    case TPenMode::Mask: return QPainter::RasterOp_SourceAndDestination;
    case TPenMode::NotXor: return QPainter::RasterOp_NotSourceXorDestination;
    default: return QPainter::CompositionMode_SourceOver;
  }
}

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

// --------------------------------------------------------------- region ----

struct TRegion::Impl {
  QRegion r;
};

TRegion::TRegion() : d_(std::make_unique<Impl>()) {}
TRegion::TRegion(const TRegion& o) : d_(std::make_unique<Impl>(*o.d_)) {}
TRegion& TRegion::operator=(const TRegion& o) {
  *d_ = *o.d_;
  return *this;
}
TRegion::TRegion(TRegion&& o) noexcept : d_(std::move(o.d_)) {}
TRegion& TRegion::operator=(TRegion&& o) noexcept {
  d_ = std::move(o.d_);
  return *this;
}
TRegion::~TRegion() = default;

TRegion TRegion::Rect(const TIntRect& r) {
  TRegion g;
  g.d_->r = QRegion(r.Left, r.Top, r.Width(), r.Height());
  return g;
}

TRegion TRegion::Ellipse(const TIntRect& r) {
  TRegion g;
  g.d_->r = QRegion(r.Left, r.Top, r.Width(), r.Height(), QRegion::Ellipse);
  return g;
}

TRegion TRegion::Polygon(const std::vector<TIntPoint>& pts, TFillMode mode) {
  TRegion g;
  QPolygon poly;
  for (const auto& p : pts) poly << QPoint(p.X, p.Y);
  g.d_->r = QRegion(poly, mode == TFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
  return g;
}

void TRegion::Combine(const TRegion& o, TRegionOp op) {
  switch (op) {
    case TRegionOp::And: d_->r &= o.d_->r; break;
    case TRegionOp::Or: d_->r |= o.d_->r; break;
    case TRegionOp::Xor: d_->r ^= o.d_->r; break;
    case TRegionOp::Diff: d_->r -= o.d_->r; break;
    case TRegionOp::Copy: d_->r = o.d_->r; break;
  }
}

void TRegion::Offset(int dx, int dy) { d_->r.translate(dx, dy); }
bool TRegion::Contains(int x, int y) const { return d_->r.contains(QPoint(x, y)); }
bool TRegion::IsEmpty() const { return d_->r.isEmpty(); }
TIntRect TRegion::Bounds() const {
  QRect b = d_->r.boundingRect();
  return {b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
}
bool TRegion::operator==(const TRegion& o) const { return d_->r == o.d_->r; }

// --------------------------------------------------------------- canvas ----

struct TCanvas::Impl {
  QImage* image = nullptr;        // drawing on a bitmap
  QPainter* external = nullptr;   // or through a painter of a widget
  std::unique_ptr<QPainter> own;
  bool clipRect = false;
  QRect clipR;
  bool clipRegion = false;
  QRegion clipG;
  // The last font asked for, kept with its metrics: building them costs more
  // than drawing a short text.
  TFont cachedFor;
  bool cached = false;
  QFont font;
  std::unique_ptr<QFontMetrics> metrics;

  const QFontMetrics& Metrics(const TFont& f) {
    if (!cached || f.Name != cachedFor.Name || f.Height != cachedFor.Height || f.Bold != cachedFor.Bold ||
        f.Italic != cachedFor.Italic || f.Underline != cachedFor.Underline || f.StrikeOut != cachedFor.StrikeOut) {
      font = vx::QFontOf(f);
      metrics = std::make_unique<QFontMetrics>(font);
      cachedFor = f;
      cached = true;
    }
    return *metrics;
  }

  QPainter& Painter() {
    if (external) return *external;
    if (!own) own = std::make_unique<QPainter>(image);
    return *own;
  }
  void End() { own.reset(); }

  bool InClip(int x, int y) const {
    if (clipRect && !clipR.contains(x, y)) return false;
    if (clipRegion && !clipG.contains(QPoint(x, y))) return false;
    return true;
  }

  void ApplyClip(QPainter& p) {
    if (clipRegion) p.setClipRegion(clipRect ? clipG.intersected(clipR) : clipG);
    else if (clipRect) p.setClipRect(clipR);
    else p.setClipping(false);
  }
};

TCanvas::TCanvas(std::unique_ptr<Impl> impl) : d_(std::move(impl)) {}
TCanvas::~TCanvas() = default;

namespace {

QPen MakePen(const TPen& pen) {
  if (pen.Style == TPenStyle::Clear) return Qt::NoPen;
  QPen q(vx::ToQColor(pen.Color));
  q.setWidth(pen.Width <= 1 ? 0 : pen.Width);
  q.setCapStyle(Qt::RoundCap);
  q.setJoinStyle(Qt::RoundJoin);
  if (pen.Style != TPenStyle::Solid && pen.Width <= 1) {
    const auto& pat = PatternOf(pen.Style);
    QList<qreal> dashes;
    for (int v : pat) dashes << v;
    q.setDashPattern(dashes);
    q.setCapStyle(Qt::FlatCap);
  }
  return q;
}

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
  auto& d = c.impl();
  QPainter& p = d.Painter();
  p.save();
  d.ApplyClip(p);
  p.setRenderHint(QPainter::Antialiasing, false);
  bool slowFill = fill && d.image && c.Pen.Mode != TPenMode::Copy && !SimpleBrush(c.Brush);
  if (fill && !slowFill) {
    p.setCompositionMode(ModeOf(c.Pen.Mode));
    p.setPen(Qt::NoPen);
    p.setBrush(c.Brush.Style == TBrushStyle::Clear ? QBrush(Qt::NoBrush) : MakeBrush(c.Brush));
    if (c.Brush.Style != TBrushStyle::Clear) shape(p);
  }
  if (slowFill) {
    QImage layer(d.image->size(), QImage::Format_ARGB32);
    layer.fill(Qt::transparent);
    {
      QPainter lp(&layer);
      lp.setRenderHint(QPainter::Antialiasing, false);
      lp.setPen(Qt::NoPen);
      lp.setBrush(MakeBrush(c.Brush));
      shape(lp);
    }
    for (int y = 0; y < layer.height(); ++y) {
      auto* src = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
      auto* dst = reinterpret_cast<QRgb*>(d.image->scanLine(y));
      for (int x = 0; x < layer.width(); ++x)
        if (qAlpha(src[x]) && d.InClip(x, y)) Combine(dst[x], src[x] | 0xFF000000u, c.Pen.Mode);
    }
  }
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
  PenPos = {x, y};
  if (Pen.Style == TPenStyle::Clear) return;
  if (Pen.Width > 1 || !d_->image) {
    DrawShape(*this, false, [&](QPainter& p) { p.drawLine(x0, y0, x, y); });
    return;
  }
  // One-pixel pens: our own line walk, the last pixel left out as GDI does,
  // every pixel touched once (so exclusive-or twice restores the picture).
  QImage& img = *d_->image;
  const QRgb src = ToRgb(Pen.Color);
  const auto& pat = PatternOf(Pen.Style);
  int patIndex = 0, patLeft = pat.empty() ? 0 : pat[0];
  int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
  int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
  int err = dx + dy;
  const int w = img.width(), h = img.height();
  uchar* bits = img.bits();  // rows taken from one pointer: no per-pixel detach check
  const qsizetype stride = img.bytesPerLine();
  const bool clipped = d_->clipRect || d_->clipRegion;
  while (!(x0 == x && y0 == y)) {
    bool on = pat.empty() || (patIndex % 2 == 0);
    if (on && x0 >= 0 && y0 >= 0 && x0 < w && y0 < h && (!clipped || d_->InClip(x0, y0)))
      Combine(reinterpret_cast<QRgb*>(bits + y0 * stride)[x0], src, Pen.Mode);
    if (!pat.empty() && --patLeft == 0) {
      patIndex = (patIndex + 1) % int(pat.size());
      patLeft = pat[size_t(patIndex)];
    }
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x0 += sx; }
    if (e2 <= dx) { err += dx; y0 += sy; }
  }
}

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

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (x2 - x1 <= 0 || y2 - y1 <= 0) return;
  QRect box(x1, y1, x2 - x1, y2 - y1);
  TPen pen = Pen;
  Pen.Style = TPenStyle::Clear;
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

void TCanvas::FillRect(const TIntRect& r) {
  if (r.Width() <= 0 || r.Height() <= 0 || Brush.Style == TBrushStyle::Clear) return;
  QPainter& p = d_->Painter();
  p.save();
  d_->ApplyClip(p);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()), MakeBrush(Brush));
  p.restore();
}

void TCanvas::FrameRect(const TIntRect& r) {
  if (r.Width() <= 0 || r.Height() <= 0) return;
  QPainter& p = d_->Painter();
  p.save();
  d_->ApplyClip(p);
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
  QRect box(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
  DrawShape(*this, true, [&](QPainter& p) { p.drawEllipse(box); });
}

namespace {
struct ArcAngles {
  int start16, span16;
};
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
  if (x2 - x1 <= 0 || y2 - y1 <= 0 || Pen.Style == TPenStyle::Clear) return;
  QRect box(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
  ArcAngles a = AnglesOf(x1, y1, x2, y2, x3, y3, x4, y4);
  DrawShape(*this, false, [&](QPainter& p) { p.drawArc(box, a.start16, a.span16); });
}

void TCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  if (x2 - x1 <= 0 || y2 - y1 <= 0) return;
  QRect box(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
  ArcAngles a = AnglesOf(x1, y1, x2, y2, x3, y3, x4, y4);
  DrawShape(*this, true, [&](QPainter& p) { p.drawPie(box, a.start16, a.span16); });
}

void TCanvas::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  if (x2 - x1 <= 0 || y2 - y1 <= 0) return;
  QRect box(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
  ArcAngles a = AnglesOf(x1, y1, x2, y2, x3, y3, x4, y4);
  DrawShape(*this, true, [&](QPainter& p) { p.drawChord(box, a.start16, a.span16); });
}

void TCanvas::FillRegion(const TRegion& region) {
  if (Brush.Style == TBrushStyle::Clear || region.IsEmpty()) return;
  QRegion r = region.impl().r;
  QRect b = r.boundingRect();
  TPen saved = Pen;
  Pen.Style = TPenStyle::Clear;
  DrawShape(*this, true, [&](QPainter& p) {
    p.save();
    p.setClipRegion(r, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    p.drawRect(b);
    p.restore();
  });
  Pen = saved;
}

void TCanvas::FrameRegion(const TRegion& region, int width, int height) {
  QRegion r = region.impl().r;
  QRegion inner = r & r.translated(width, 0) & r.translated(-width, 0) & r.translated(0, height) &
                  r.translated(0, -height);
  QRegion frame = r - inner;
  QPainter& p = d_->Painter();
  p.save();
  d_->ApplyClip(p);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  for (const QRect& rc : frame) p.fillRect(rc, vx::ToQColor(Brush.Color));
  p.restore();
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
  NeedGuiApp();
  const QFontMetrics& fm = d_->Metrics(Font);
  const QFont& f = d_->font;
  QString s = vx::QTextOf(Font, text);
  QPainter& p = d_->Painter();
  p.save();
  d_->ApplyClip(p);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (Brush.Style != TBrushStyle::Clear)
    p.fillRect(QRect(x, y, fm.horizontalAdvance(s), fm.height()), vx::ToQColor(Brush.Color));
  p.setFont(f);
  p.setPen(vx::ToQColor(Font.Color));
  p.drawText(QPoint(x, y + fm.ascent()), s);
  p.restore();
  PenPos = {x + fm.horizontalAdvance(s), y};
}

TIntPoint TCanvas::TextExtent(std::string_view text) {
  NeedGuiApp();
  const QFontMetrics& fm = d_->Metrics(Font);
  return {fm.horizontalAdvance(vx::QTextOf(Font, text)), fm.height()};
}

int TCanvas::FontAscent() {
  NeedGuiApp();
  return d_->Metrics(Font).ascent();
}

TColor TCanvas::Pixel(int x, int y) const {
  if (!d_->image) return clBlack;
  const QImage& img = *d_->image;
  if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return clBlack;
  return FromRgb(reinterpret_cast<const QRgb*>(img.constScanLine(y))[x]);
}

void TCanvas::SetPixel(int x, int y, TColor c) {
  if (!d_->image) {
    QPainter& p = d_->Painter();
    p.setPen(vx::ToQColor(c));
    p.drawPoint(x, y);
    return;
  }
  QImage& img = *d_->image;
  if (x < 0 || y < 0 || x >= img.width() || y >= img.height() || !d_->InClip(x, y)) return;
  reinterpret_cast<QRgb*>(img.scanLine(y))[x] = ToRgb(c);
}

void TCanvas::Draw(int x, int y, const TBitmap& bmp) {
  QPainter& p = d_->Painter();
  p.save();
  d_->ApplyClip(p);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.drawImage(x, y, vx::ImageOf(bmp));
  p.restore();
}

void TCanvas::CopyRect(const TIntRect& dest, const TBitmap& src, const TIntRect& s) {
  QPainter& p = d_->Painter();
  p.save();
  d_->ApplyClip(p);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.drawImage(QRect(dest.Left, dest.Top, dest.Width(), dest.Height()), vx::ImageOf(src),
              QRect(s.Left, s.Top, s.Width(), s.Height()));
  p.restore();
}

void TCanvas::SetClipRect(const TIntRect& r) {
  d_->clipRect = true;
  d_->clipR = QRect(r.Left, r.Top, r.Width(), r.Height());
}

void TCanvas::SetClipRegion(const TRegion& r) {
  d_->clipRegion = true;
  d_->clipG = r.impl().r;
}

void TCanvas::ClearClip() {
  d_->clipRect = d_->clipRegion = false;
}

int TCanvas::Width() const {
  if (d_->image) return d_->image->width();
  return d_->external->device() ? d_->external->device()->width() : 0;
}

int TCanvas::Height() const {
  if (d_->image) return d_->image->height();
  return d_->external->device() ? d_->external->device()->height() : 0;
}

// --------------------------------------------------------------- bitmap ----

struct TBitmap::Impl {
  QImage image;
  std::unique_ptr<TCanvas> canvas;
  void EndPaint() {
    if (canvas) canvas->impl().End();
  }
};

TBitmap::TBitmap() : d_(std::make_unique<Impl>()) {}

TBitmap::TBitmap(int w, int h, TColor fill) : TBitmap() {
  d_->image = QImage(std::max(0, w), std::max(0, h), QImage::Format_RGB32);
  Fill(fill);
}

TBitmap::TBitmap(const TBitmap& o) : TBitmap() {
  o.d_->EndPaint();
  d_->image = o.d_->image.copy();
}

TBitmap& TBitmap::operator=(const TBitmap& o) {
  if (this != &o) {
    d_->EndPaint();
    o.d_->EndPaint();
    d_->image = o.d_->image.copy();
  }
  return *this;
}

TBitmap::~TBitmap() {
  if (d_) d_->EndPaint();
}

int TBitmap::Width() const { return d_->image.width(); }
int TBitmap::Height() const { return d_->image.height(); }

void TBitmap::SetSize(int w, int h) {
  w = std::max(0, w);
  h = std::max(0, h);
  if (w == Width() && h == Height() && !d_->image.isNull()) return;
  d_->EndPaint();
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  if (!d_->image.isNull()) {
    QPainter p(&img);
    p.drawImage(0, 0, d_->image);
  }
  d_->image = std::move(img);
}

std::uint8_t* TBitmap::ScanLine(int y) {
  d_->EndPaint();
  return d_->image.scanLine(y);
}

const std::uint8_t* TBitmap::ScanLine(int y) const {
  d_->EndPaint();
  return d_->image.constScanLine(y);
}

TColor TBitmap::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return clBlack;
  return FromRgb(reinterpret_cast<const QRgb*>(ScanLine(y))[x]);
}

void TBitmap::Fill(TColor c) {
  d_->EndPaint();
  d_->image.fill(ToRgb(c));
}

TCanvas& TBitmap::Canvas() {
  if (!d_->canvas) {
    auto impl = std::make_unique<TCanvas::Impl>();
    impl->image = &d_->image;
    d_->canvas = std::unique_ptr<TCanvas>(new TCanvas(std::move(impl)));
  }
  return *d_->canvas;
}

bool TBitmap::LoadFromFile(const std::string& path) {
  QImage img;
  if (!img.load(QString::fromStdString(path))) return false;
  d_->EndPaint();
  d_->image = img.convertToFormat(QImage::Format_RGB32);
  return true;
}

bool TBitmap::SaveToFile(const std::string& path) const {
  d_->EndPaint();
  return d_->image.save(QString::fromStdString(path));
}

// ------------------------------------------------------------- Qt side -----

namespace vx {

QImage& ImageOf(TBitmap& bmp) {
  bmp.impl().EndPaint();
  return bmp.impl().image;
}

const QImage& ImageOf(const TBitmap& bmp) {
  bmp.impl().EndPaint();
  return bmp.impl().image;
}

QRegion RegionOf(const TRegion& r) { return r.impl().r; }

std::unique_ptr<TCanvas> CanvasOn(QPainter& painter) {
  auto impl = std::make_unique<TCanvas::Impl>();
  impl->external = &painter;
  return std::unique_ptr<TCanvas>(new TCanvas(std::move(impl)));
}

}  // namespace vx
