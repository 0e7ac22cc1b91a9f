#include "geometry/board/GeoDrawPrimitives.h"

#include "geometry/board/GeoPixels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>

namespace vx::geo {

namespace {

constexpr double Pi = std::numbers::pi;
// Margin of the drawing box around the board, in pixels.
constexpr double BoxMargin = 4096;
// Circles up to this radius, lying within this distance of the board, go to
// the canvas's own ellipse and arc.
constexpr double CanvasLimit = 16384;
// Length in pixels of one chord of a large circle.
constexpr double ChordPixels = 4;

double Angle(TXY c, TXY p) { return std::atan2(-(p.Y - c.Y), p.X - c.X); }

// Angle interval [from, from + span) intersected with [wFrom, wFrom + wSpan),
// both taken around the circle; calls out(from, span) for each piece.
template <class Out>
void IntersectAngles(double from, double span, double wFrom, double wSpan, Out out) {
  for (int k = -2; k <= 2; ++k) {
    double a = std::max(from, wFrom + 2 * Pi * k);
    double b = std::min(from + span, wFrom + wSpan + 2 * Pi * k);
    if (b > a) out(a, b - a);
  }
}

}  // namespace

TClipBox DrawingBox(int w, int h) { return {-BoxMargin, -BoxMargin, w + BoxMargin, h + BoxMargin}; }

int RoundPixel(double v) {
  if (std::isnan(v)) return 0;
  v = std::clamp(v, -2147483647.0, 2147483647.0);
  return static_cast<int>(std::nearbyint(v));
}

bool ClipSegment(TXY& a, TXY& b, const TClipBox& box) {
  double dx = b.X - a.X, dy = b.Y - a.Y;
  double t0 = 0, t1 = 1;
  auto edge = [&](double p, double q) {
    if (p == 0) return q >= 0;
    double r = q / p;
    if (p < 0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
    return true;
  };
  if (!edge(-dx, a.X - box.Left) || !edge(dx, box.Right - a.X) || !edge(-dy, a.Y - box.Top) ||
      !edge(dy, box.Bottom - a.Y))
    return false;
  TXY start{a.X + t0 * dx, a.Y + t0 * dy}, end{a.X + t1 * dx, a.Y + t1 * dy};
  a = start;
  b = end;
  return true;
}

void ClipPolygon(const std::vector<TXY>& poly, const TClipBox& box, std::vector<TXY>& out) {
  // One side of the box at a time: keep the inside, cut the crossing edges.
  std::vector<TXY> in = poly;
  auto clipSide = [&](auto inside, auto cross) {
    out.clear();
    if (in.empty()) return;
    TXY prev = in.back();
    bool prevIn = inside(prev);
    for (TXY cur : in) {
      bool curIn = inside(cur);
      if (curIn != prevIn) out.push_back(cross(prev, cur));
      if (curIn) out.push_back(cur);
      prev = cur;
      prevIn = curIn;
    }
    in = out;
  };
  auto atX = [](TXY p, TXY q, double x) {
    return TXY{x, p.Y + (q.Y - p.Y) * (x - p.X) / (q.X - p.X)};
  };
  auto atY = [](TXY p, TXY q, double y) {
    return TXY{p.X + (q.X - p.X) * (y - p.Y) / (q.Y - p.Y), y};
  };
  clipSide([&](TXY p) { return p.X >= box.Left; },
           [&](TXY p, TXY q) { return atX(p, q, box.Left); });
  clipSide([&](TXY p) { return p.X <= box.Right; },
           [&](TXY p, TXY q) { return atX(p, q, box.Right); });
  clipSide([&](TXY p) { return p.Y >= box.Top; },
           [&](TXY p, TXY q) { return atY(p, q, box.Top); });
  clipSide([&](TXY p) { return p.Y <= box.Bottom; },
           [&](TXY p, TXY q) { return atY(p, q, box.Bottom); });
}

// --- TShapeDrawer ---

TShapeDrawer::TShapeDrawer(TCanvas& canvas, int width, int height)
    : FCanvas(canvas),
      FWidth(width),
      FHeight(height),
      FBox(DrawingBox(width, height)),
      FLineBox{-2.0, -2.0, width + 2.0, height + 2.0} {}

void TShapeDrawer::Line(TXY a, TXY b) {
  // Wide pens reach a little beyond the line.
  TClipBox box = FLineBox;
  double reach = FCanvas.Pen.Width;
  box.Left -= reach, box.Top -= reach, box.Right += reach, box.Bottom += reach;
  if (!box.Contains(a) || !box.Contains(b))
    if (!ClipSegment(a, b, box)) return;
  FCanvas.MoveTo(RoundPixel(a.X), RoundPixel(a.Y));
  FCanvas.LineTo(RoundPixel(b.X), RoundPixel(b.Y));
}

void TShapeDrawer::Dot(int x, int y, TColor colour) {
  FCanvas.Pen.Color = colour;
  FCanvas.Brush.Color = colour;
  FCanvas.Brush.Style = TBrushStyle::Solid;
  if (FCanvas.Pen.Width > 1 || FCanvas.Pen.Mode != TPenMode::Copy || FCanvas.Pen.Style != TPenStyle::Solid) {
    FCanvas.Ellipse(x - 2, y - 2, x + 3, y + 3);
    return;
  }
  // The pixels the canvas's ellipse sets for a dot, found once.
  static const std::vector<TIntPoint> pixels = [] {
    TBitmap scratch(9, 9, clWhite);
    TCanvas& c = scratch.Canvas();
    c.Pen.Color = clBlack;
    c.Brush.Color = clBlack;
    c.Ellipse(2, 2, 7, 7);
    std::vector<TIntPoint> out;
    for (int py = 0; py < 9; ++py)
      for (int px = 0; px < 9; ++px)
        if (scratch.Pixel(px, py) == clBlack) out.push_back({px - 4, py - 4});
    return out;
  }();
  if (TPixelRows rows = PixelRowsOf(FCanvas)) {
    const std::uint32_t value = PixelValue(colour);
    for (TIntPoint d : pixels)
      if (unsigned(x + d.X) < unsigned(rows.Width) && unsigned(y + d.Y) < unsigned(rows.Height))
        rows.Row(y + d.Y)[x + d.X] = value;
    return;
  }
  for (TIntPoint d : pixels) FCanvas.SetPixel(x + d.X, y + d.Y, colour);
}

void TShapeDrawer::Polyline(const std::vector<TXY>& points) {
  for (std::size_t i = 1; i < points.size(); ++i) Line(points[i - 1], points[i]);
}

void TShapeDrawer::ToCanvasPoints(const std::vector<TXY>& points) {
  FIntPoints.clear();
  for (TXY p : points) FIntPoints.push_back({RoundPixel(p.X), RoundPixel(p.Y)});
}

void TShapeDrawer::Polygon(const std::vector<TXY>& points, TFillMode mode) {
  if (points.empty()) return;
  // Nothing when the polygon's box misses the board (and what a pen reaches).
  auto [minX, maxX] = std::minmax_element(points.begin(), points.end(), [](TXY a, TXY b) { return a.X < b.X; });
  auto [minY, maxY] = std::minmax_element(points.begin(), points.end(), [](TXY a, TXY b) { return a.Y < b.Y; });
  const double reach = FCanvas.Pen.Width + 1.0;
  if (maxX->X < -reach || maxY->Y < -reach || minX->X > FWidth + reach || minY->Y > FHeight + reach) return;
  bool inside = std::all_of(points.begin(), points.end(), [&](TXY p) { return FBox.Contains(p); });
  if (inside) {
    ToCanvasPoints(points);
  } else {
    ClipPolygon(points, FBox, FClipped);
    ToCanvasPoints(FClipped);
  }
  if (FIntPoints.size() >= 2) FCanvas.Polygon(FIntPoints, mode);
}

bool TShapeDrawer::CanvasCircle(TXY c, double r) const {
  return r <= CanvasLimit && c.X - r >= -CanvasLimit && c.Y - r >= -CanvasLimit &&
         c.X + r <= FWidth + CanvasLimit && c.Y + r <= FHeight + CanvasLimit;
}

bool TShapeDrawer::AroundBoard(int x, int y, int r) const {
  // The outline's pixels lie within a pixel of the radius, a wide pen's
  // within its width more.
  double inner = r - 2.0 - FCanvas.Pen.Width;
  if (inner <= 0) return false;
  double dx = std::max(std::fabs(x + 1.0), std::fabs(FWidth - x + 1.0));
  double dy = std::max(std::fabs(y + 1.0), std::fabs(FHeight - y + 1.0));
  return dx * dx + dy * dy < inner * inner;
}

bool TShapeDrawer::ThinCircle(int x, int y, int r) {
  const TPen& pen = FCanvas.Pen;
  if (pen.Width > 1 || pen.Style != TPenStyle::Solid || pen.Mode != TPenMode::Copy) return false;
  TPixelRows rows = PixelRowsOf(FCanvas);
  if (!rows) return false;
  ThinEllipse(rows, x - r, y - r, x + r, y + r, PixelValue(pen.Color));
  return true;
}

bool TShapeDrawer::NearAngles(TXY c, double r, double& from, double& span) const {
  TXY v{FWidth / 2.0, FHeight / 2.0};
  double rv = std::hypot(FWidth, FHeight) / 2 + 8;  // a circle around the board
  double d = std::hypot(v.X - c.X, v.Y - c.Y);
  if (!(d - r < rv) || !(r - d < rv)) return false;  // beyond the board, or the board inside
  if (d <= rv || r <= rv) {
    from = 0;
    span = 2 * Pi;
    return true;
  }
  // Half the angle of the arc within rv of the board's centre: 1 - cos = x,
  // written so that it stays exact for radii of any size.
  double x = (rv * rv - (d - r) * (d - r)) / (2 * d * r);
  double half = 2 * std::asin(std::sqrt(std::clamp(x / 2, 0.0, 1.0)));
  from = Angle(c, v) - half;
  span = 2 * half;
  return true;
}

void TShapeDrawer::CirclePoints(TXY c, double r, double from, double span,
                                std::vector<TXY>& out) const {
  int n = static_cast<int>(std::clamp(std::ceil(span * r / ChordPixels), 16.0, 4096.0));
  for (int i = 0; i <= n; ++i) {
    double a = from + span * i / n;
    out.push_back({c.X + r * std::cos(a), c.Y - r * std::sin(a)});
  }
}

bool TShapeDrawer::OnBoard(TXY c, double r) const {
  return c.X - r >= FLineBox.Left && c.Y - r >= FLineBox.Top && c.X + r <= FLineBox.Right &&
         c.Y + r <= FLineBox.Bottom;
}

void TShapeDrawer::VisibleAngles(TXY c, double r, std::vector<std::pair<double, double>>& out) const {
  out.clear();
  double reach = FCanvas.Pen.Width;
  TClipBox box{FLineBox.Left - reach, FLineBox.Top - reach, FLineBox.Right + reach, FLineBox.Bottom + reach};
  double cuts[8];
  int n = 0;
  for (double x : {box.Left, box.Right}) {
    double dx = x - c.X;
    if (std::fabs(dx) >= r) continue;
    double dy = std::sqrt(r * r - dx * dx);
    cuts[n++] = Angle(c, {x, c.Y + dy});
    cuts[n++] = Angle(c, {x, c.Y - dy});
  }
  for (double y : {box.Top, box.Bottom}) {
    double dy = y - c.Y;
    if (std::fabs(dy) >= r) continue;
    double dx = std::sqrt(r * r - dy * dy);
    cuts[n++] = Angle(c, {c.X + dx, y});
    cuts[n++] = Angle(c, {c.X - dx, y});
  }
  auto inside = [&](double a) { return box.Contains({c.X + r * std::cos(a), c.Y - r * std::sin(a)}); };
  if (n == 0) {
    if (inside(0)) out.push_back({0, 2 * Pi});
    return;
  }
  for (int i = 1; i < n; ++i)  // at most eight: sorted by insertion
    for (int j = i; j > 0 && cuts[j - 1] > cuts[j]; --j) std::swap(cuts[j - 1], cuts[j]);
  for (int i = 0; i < n; ++i) {
    double a = cuts[i], b = i + 1 < n ? cuts[i + 1] : cuts[0] + 2 * Pi;
    if (b - a > 1e-12 && inside((a + b) / 2)) out.push_back({a, b - a});
  }
}

// The canvas strokes an arc half a pixel inside the ellipse of the same
// square; one pixel more to the right and bottom brings it onto the ellipse,
// so arcs and the circles they belong to coincide.
void TShapeDrawer::CanvasArc(int x, int y, int r, double from, double span) {
  if (span >= 2 * Pi - 1e-9) {
    FCanvas.Arc(x - r, y - r, x + r + 1, y + r + 1, x + r, y, x + r, y);  // equal rays: the whole circle
    return;
  }
  // Rays through points far out, so that their angles are exact enough.
  constexpr double far = 100000;
  double to = from + span;
  FCanvas.Arc(x - r, y - r, x + r + 1, y + r + 1, RoundPixel(x + far * std::cos(from)),
              RoundPixel(y - far * std::sin(from)), RoundPixel(x + far * std::cos(to)), RoundPixel(y - far * std::sin(to)));
}

void TShapeDrawer::Circle(TXY c, double r, bool fill) {
  if (!(r >= 0.5) || !std::isfinite(r)) return;
  // Nothing when the circle's square misses the board.
  if (c.X + r < -1 || c.Y + r < -1 || c.X - r > FWidth + 1 || c.Y - r > FHeight + 1) return;
  if (CanvasCircle(c, r)) {
    int x = RoundPixel(c.X), y = RoundPixel(c.Y), ir = RoundPixel(r);
    if (!fill && (AroundBoard(x, y, ir) || ThinCircle(x, y, ir))) return;
    if (fill || OnBoard(c, r)) {
      FCanvas.Ellipse(x - ir, y - ir, x + ir, y + ir);
      return;
    }
    // Partly off the board: only the parts that can be seen.
    VisibleAngles({double(x), double(y)}, ir, FAngles);
    for (auto [from, span] : FAngles) CanvasArc(x, y, ir, from, span);
    return;
  }
  FScratch.clear();
  if (fill) {
    if (LargeDiscPolygon(c, r, FScratch)) Polygon(FScratch, TFillMode::Winding);
    return;
  }
  double from, span;
  if (!NearAngles(c, r, from, span)) return;
  CirclePoints(c, r, from, span, FScratch);
  Polyline(FScratch);
}

void TShapeDrawer::Arc(TXY c, double r, TXY from, TXY to) {
  if (!(r >= 0.5) || !std::isfinite(r)) return;
  if (c.X + r < -1 || c.Y + r < -1 || c.X - r > FWidth + 1 || c.Y - r > FHeight + 1) return;
  double a0 = Angle(c, from), a1 = Angle(c, to);
  double span = a1 - a0;
  while (span <= 1e-9) span += 2 * Pi;
  while (span > 2 * Pi) span -= 2 * Pi;
  if (CanvasCircle(c, r)) {
    int x = RoundPixel(c.X), y = RoundPixel(c.Y), ir = RoundPixel(r);
    a0 = Angle({double(x), double(y)}, from);
    span = Angle({double(x), double(y)}, to) - a0;
    while (span <= 1e-9) span += 2 * Pi;
    while (span > 2 * Pi) span -= 2 * Pi;
    if (OnBoard(c, r)) {
      CanvasArc(x, y, ir, a0, span);
      return;
    }
    VisibleAngles({double(x), double(y)}, ir, FAngles);
    for (auto [vFrom, vSpan] : FAngles)
      IntersectAngles(a0, span, vFrom, vSpan, [&](double f, double s) { CanvasArc(x, y, ir, f, s); });
    return;
  }
  double wFrom, wSpan;
  if (!NearAngles(c, r, wFrom, wSpan)) return;
  IntersectAngles(a0, span, wFrom, wSpan, [&](double f, double s) {
    FScratch.clear();
    CirclePoints(c, r, f, s, FScratch);
    Polyline(FScratch);
  });
}

bool TShapeDrawer::LargeDiscPolygon(TXY c, double r, std::vector<TXY>& out) const {
  TXY v{FWidth / 2.0, FHeight / 2.0};
  double rv = std::hypot(FWidth, FHeight) / 2 + 8;
  double d = std::hypot(v.X - c.X, v.Y - c.Y);
  if (!(d - r < rv)) return false;
  if (d + rv <= r) {
    // The board lies inside the disc.
    out = {{-1, -1}, {FWidth + 1.0, -1}, {FWidth + 1.0, FHeight + 1.0}, {-1, FHeight + 1.0}};
    return true;
  }
  if (d <= rv) {
    CirclePoints(c, r, 0, 2 * Pi, out);
    return true;
  }
  // The part of the ring between d - rv and r that the board's circle can
  // see from the centre holds every pixel near the board inside the disc.
  double half = std::asin(std::min(1.0, rv / d));
  double mid = Angle(c, v);
  CirclePoints(c, r, mid - half, 2 * half, out);
  double inner = d - rv;
  out.push_back({c.X + inner * std::cos(mid + half), c.Y - inner * std::sin(mid + half)});
  out.push_back({c.X + inner * std::cos(mid - half), c.Y - inner * std::sin(mid - half)});
  return true;
}

TRegion TShapeDrawer::DiscRegion(TXY c, double r) {
  if (!(r >= 0.5) || !std::isfinite(r)) return TRegion();
  if (c.X + r < -1 || c.Y + r < -1 || c.X - r > FWidth + 1 || c.Y - r > FHeight + 1) return TRegion();
  if (CanvasCircle(c, r)) {
    int x = RoundPixel(c.X), y = RoundPixel(c.Y), ir = RoundPixel(r);
    return TRegion::Ellipse({x - ir, y - ir, x + ir, y + ir});
  }
  FScratch.clear();
  if (!LargeDiscPolygon(c, r, FScratch)) return TRegion();
  return PolygonRegion(FScratch, TFillMode::Winding);
}

TRegion TShapeDrawer::PolygonRegion(const std::vector<TXY>& points, TFillMode mode) {
  ClipPolygon(points, FBox, FClipped);
  ToCanvasPoints(FClipped);
  if (FIntPoints.size() < 3) return TRegion();
  return TRegion::Polygon(FIntPoints, mode);
}

// --- texts ---

std::string FormatFixed(double value, int decimals) {
  if (!std::isfinite(value)) value = 0;
  decimals = std::clamp(decimals, 0, 15);
  // The 15 significant digits as an integer D with value = D * 10^(exp - 14).
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", value);
  bool negative = buf[0] == '-';
  const char* s = buf + (negative ? 1 : 0);
  std::string digits(1, s[0]);
  digits.append(s + 2, 14);
  int exponent = std::atoi(std::strchr(s, 'e') + 1);
  // N = value * 10^decimals, rounded half away from zero.
  int shift = exponent - 14 + decimals;
  std::string n;
  if (shift >= 0) {
    n = digits + std::string(static_cast<std::size_t>(shift), '0');
  } else if (-shift > 15) {
    n = "0";
  } else {
    std::size_t keep = static_cast<std::size_t>(15 + shift);
    n = digits.substr(0, keep);
    bool up = digits[keep] >= '5';
    if (n.empty()) n = "0";
    if (up) {
      int i = static_cast<int>(n.size()) - 1;
      while (i >= 0 && n[i] == '9') n[i--] = '0';
      if (i < 0) n.insert(n.begin(), '1');
      else ++n[i];
    }
  }
  if (n.size() < static_cast<std::size_t>(decimals) + 1)
    n.insert(0, static_cast<std::size_t>(decimals) + 1 - n.size(), '0');
  std::string whole = n.substr(0, n.size() - decimals), frac = n.substr(n.size() - decimals);
  std::size_t nz = whole.find_first_not_of('0');
  whole = nz == std::string::npos ? "0" : whole.substr(nz);
  bool zero = whole == "0" && frac.find_first_not_of('0') == std::string::npos;
  std::string out = negative && !zero ? "-" : "";
  out += whole;
  if (decimals > 0) out += "." + frac;
  return out;
}

}  // namespace vx::geo
