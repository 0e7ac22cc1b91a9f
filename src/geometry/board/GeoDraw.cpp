#include "geometry/board/GeoDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <unordered_map>

#include "geometry/board/GeoPixels.h"
#include "geometry/model/GeoEngine.h"
#include "platform/Text.h"

namespace vx::geo {

namespace {

// Lines and rays are drawn this far (pixels) to each side of the foot of the
// board's centre, or farther on a board whose half diagonal is longer.
constexpr double LineReach = 800;
// A line or ray is drawn only while that foot lies within this margin of the
// board.
constexpr int LineFootMargin = 100;
constexpr int AngleRadius = 20;

int Mid(int a, int b) { return static_cast<int>((static_cast<std::int64_t>(a) + b) / 2); }

bool SamePlace(const TPoint& a, const TPoint& b) { return a.X == b.X && a.Y == b.Y; }

TXY Unit(double x, double y) {
  double len = std::hypot(x, y);
  if (!(len > 0)) return {0, 0};
  return {x / len, y / len};
}

}  // namespace

// --- texts ---

std::string DistanceText(const TDistance& d) { return FormatFixed(d.Value(), 2); }

std::string AngleDegreesText(const TAngle& a) {
  return FormatFixed(a.Value() * 180 / std::numbers::pi, 0) + Cp("°");
}

// --- the painter ---

// --- texts straight onto the canvas ---

TIntPoint TCanvasTextOutput::Extent(const TFont& font, const std::string& text) {
  TFont saved = FCanvas.Font;
  FCanvas.Font = font;
  TIntPoint size = FCanvas.TextExtent(text);
  FCanvas.Font = saved;
  return size;
}

void TCanvasTextOutput::Add(const TFont& font, int x, int y, const std::string& text) {
  TFont saved = FCanvas.Font;
  TBrush brush = FCanvas.Brush;
  FCanvas.Font = font;
  FCanvas.Brush.Style = TBrushStyle::Clear;
  FCanvas.TextOut(x, y, text);
  FCanvas.Font = saved;
  FCanvas.Brush = brush;
}

TGeoPainter::TGeoPainter(TCanvas& canvas, const TGeoView& view, const TGeoLook& look, TTextOutput* texts)
    : FCanvas(canvas),
      FView(view),
      FLook(look),
      FShapes(canvas, view.Width, view.Height),
      FBasePen(canvas.Pen),
      FBaseFont(canvas.Font),
      FCanvasTexts(canvas),
      FTextOut(texts ? texts : &FCanvasTexts) {
  FLineReach = std::max(LineReach, std::hypot(FView.Width, FView.Height) / 2 + LineFootMargin);
  FBasePen.Mode = TPenMode::Copy;
  FBasePen.Style = TPenStyle::Solid;
  if (FBasePen.Width < 1) FBasePen.Width = 1;
}

void TGeoPainter::DrawAll(const TGeoDocument& doc) { DrawLayers(doc, doc.Objects(), TLayer::Pieces, TLayer::Points); }

void TGeoPainter::DrawLayers(const TGeoDocument& doc, const std::vector<TGeo*>& objects, TLayer first, TLayer last,
                             const std::unordered_set<const TGeo*>* skip) {
  for (TLayer l : {TLayer::Pieces, TLayer::Grid, TLayer::Figures, TLayer::Measures, TLayer::Points}) {
    if (l < first || l > last) continue;
    FLayer = l;
    if (l == TLayer::Grid) {
      FLayer = TLayer::Any;
      DrawGrid(doc.GridStep(), doc.ShowGrid, doc.ShowAxes);
    } else {
      for (TGeo* obj : objects)
        if (obj->Visible() && !(skip && skip->count(obj))) obj->Accept(*this);
    }
    FTextOut->Flush();
  }
  FLayer = TLayer::Any;
}

void TGeoPainter::Draw(TGeo& obj) {
  FLayer = TLayer::Any;
  if (obj.Visible()) obj.Accept(*this);
  FTextOut->Flush();
}

void TGeoPainter::DrawBlink(TGeo& obj) {
  if (!obj.Visible() || !obj.Marked()) return;
  if (As<TKrug>(&obj) || As<TPolygon>(&obj) || As<TPiece>(&obj) ||
      As<TMeasure>(&obj))
    return;
  FTexts = false;
  Draw(obj);
  if (As<TFigure>(&obj))
    for (TGeo* ref : obj.References())
      if (auto* p = As<TPoint>(ref)) DrawPoint(*p, false);
  FTexts = true;
}

// --- texts ---

void TGeoPainter::Text(int x, int y, const std::string& text) {
  if (!FTexts || text.empty()) return;
  // Far outside the board nothing of a short text shows.
  if (x > FView.Width + 2 || y > FView.Height + 2 || x < -2000 || y < -200) return;
  FTextOut->Add(FCanvas.Font, x, y, text);
}

void TGeoPainter::TextCentred(const std::string& text, int cx, int cy) {
  if (!FTexts || text.empty()) return;
  if (cx < -2000 || cy < -200 || cx > FView.Width + 2000 || cy > FView.Height + 200) return;
  TIntPoint size = FTextOut->Extent(FCanvas.Font, text);
  Text(cx - size.X / 2, cy - size.Y / 2, text);
}

void TGeoPainter::SizeText(double value, int cx, int cy) { TextCentred(FormatFixed(value, 2), cx, cy); }

// --- points ---

TColor TGeoPainter::PointColour(const TPoint& p) const {
  if (p.RootNo < 0) return FLook.BackColour;  // off its ray or segment: vanished
  if (p.Marked()) return FLook.BlinkTick % 2 ? HighlightColour : clBlack;
  if (&p == FLook.Hovered) return HighlightColour;
  if (p.IsFree()) return FreePointColour;
  if (p.IsOnFigure()) return BoundPointColour;
  return DependentPointColour;
}

void TGeoPainter::VisitPoint(TPoint& p) {
  if (InLayer(TLayer::Points)) DrawPoint(p, true);
}

void TGeoPainter::DrawPoint(const TPoint& p, bool withName) {
  if (!p.Visible()) return;
  int sx = FView.WorldToScreenX(p.X), sy = FView.WorldToScreenY(p.Y);
  if (sx < -2000 || sy < -200 || sx > FView.Width + 3 || sy > FView.Height + 200) return;
  FCanvas.Pen = FBasePen;
  FShapes.Dot(sx, sy, PointColour(p));
  if (withName && p.RootNo >= 0) Text(sx, sy - 25, p.Name);
}

// --- straight figures ---

template <class Stroke>
void TGeoPainter::StrokeCurve(const TFigure& f, int width, Stroke stroke) {
  FCanvas.Brush.Style = TBrushStyle::Clear;
  FCanvas.Pen = FBasePen;
  FCanvas.Pen.Width = width;
  if (f.Marked()) {
    bool odd = FLook.BlinkTick % 2;
    FCanvas.Pen.Color = odd ? clBlack : FLook.BackColour;  // the gaps
    stroke();
    FCanvas.Pen.Color = odd ? FLook.BackColour : clBlack;  // the dots
    FCanvas.Pen.Style = TPenStyle::Dot;
    stroke();
  } else {
    bool lit = &f == FLook.Highlight1 || &f == FLook.Highlight2;
    FCanvas.Pen.Color = lit ? HighlightColour : f.Colour;
    stroke();
  }
  FCanvas.Pen = FBasePen;
}

void TGeoPainter::StraightName(const TFigureLine& f) {
  if (f.Name.empty()) return;
  int mx = Mid(FView.WorldToScreenX(f.P1->X), FView.WorldToScreenX(f.P2->X));
  int my = Mid(FView.WorldToScreenY(f.P1->Y), FView.WorldToScreenY(f.P2->Y));
  Text(mx - 12, my - 18, f.Name);
}

void TGeoPainter::VisitLine(TLine& l) {
  if (!InLayer(TLayer::Figures) || SamePlace(*l.P1, *l.P2)) return;
  // The foot of the board's centre on the line.
  double dx = l.P2->X - l.P1->X, dy = l.P2->Y - l.P1->Y;
  double t = ((FView.CenterX - l.P1->X) * dx + (FView.CenterY - l.P1->Y) * dy) / (dx * dx + dy * dy);
  double fx = l.P1->X + t * dx, fy = l.P1->Y + t * dy;
  int sx = FView.WorldToScreenX(fx), sy = FView.WorldToScreenY(fy);
  if (sx < -LineFootMargin || sx > FView.Width + LineFootMargin || sy < -LineFootMargin ||
      sy > FView.Height + LineFootMargin)
    return;
  TXY foot = FView.ToScreen(fx, fy), u = Unit(dx, -dy);
  const double reach = FLineReach;
  StrokeCurve(l, FBasePen.Width, [&] {
    FShapes.Line({foot.X - reach * u.X, foot.Y - reach * u.Y}, {foot.X + reach * u.X, foot.Y + reach * u.Y});
  });
  StraightName(l);
}

void TGeoPainter::VisitLuch(TLuch& l) {
  if (!InLayer(TLayer::Figures) || SamePlace(*l.P1, *l.P2)) return;
  double dx = l.P2->X - l.P1->X, dy = l.P2->Y - l.P1->Y;
  double t = ((FView.CenterX - l.P1->X) * dx + (FView.CenterY - l.P1->Y) * dy) / (dx * dx + dy * dy);
  t = std::max(t, 0.0);  // the foot is held to the ray
  double fx = l.P1->X + t * dx, fy = l.P1->Y + t * dy;
  int sx = FView.WorldToScreenX(fx), sy = FView.WorldToScreenY(fy);
  if (sx < -LineFootMargin || sx > FView.Width + LineFootMargin || sy < -LineFootMargin ||
      sy > FView.Height + LineFootMargin)
    return;
  TXY start = FView.ToScreen(*l.P1), foot = FView.ToScreen(fx, fy), u = Unit(dx, -dy);
  const double reach = FLineReach;
  StrokeCurve(l, FBasePen.Width, [&] { FShapes.Line(start, {foot.X + reach * u.X, foot.Y + reach * u.Y}); });
  StraightName(l);
}

void TGeoPainter::VisitSegment(TSegment& s) {
  if (!InLayer(TLayer::Figures)) return;
  TXY a = FView.ToScreen(*s.P1), b = FView.ToScreen(*s.P2);
  StrokeCurve(s, FBasePen.Width, [&] { FShapes.Line(a, b); });
  StraightName(s);
}

void TGeoPainter::VisitVector(TVector& v) {
  if (!InLayer(TLayer::Figures) || SamePlace(*v.P1, *v.P2)) return;
  // Two barbs half a world unit long, about 18.4 degrees off the shaft.
  double dx = v.P1->X - v.P2->X, dy = v.P1->Y - v.P2->Y;
  double h1x = 3 * dx - dy, h1y = 3 * dy + dx;
  double h2x = 3 * dx + dy, h2y = 3 * dy - dx;
  double len = 2 * std::hypot(h1x, h1y);
  TXY a = FView.ToScreen(*v.P1), b = FView.ToScreen(*v.P2);
  TXY b1 = FView.ToScreen(v.P2->X + h1x / len, v.P2->Y + h1y / len);
  TXY b2 = FView.ToScreen(v.P2->X + h2x / len, v.P2->Y + h2y / len);
  StrokeCurve(v, FBasePen.Width, [&] {
    FShapes.Line(a, b);
    FShapes.Line(b, b1);
    FShapes.Line(b, b2);
  });
  StraightName(v);
}

// --- circles ---

void TGeoPainter::CircleShape(const TCircle& c, bool fill) {
  double r = std::nearbyint(ClampFinite(c.Radius() * FView.Scale, 1e15));
  FShapes.Circle(FView.ToScreen(*c.Centre), r, fill);
}

void TGeoPainter::VisitCircle(TCircle& c) {
  // TCircle and TCircle1; circles draw no name.
  if (!InLayer(TLayer::Figures)) return;
  StrokeCurve(c, FBasePen.Width, [&] { CircleShape(c, false); });
  if (c.ShowSize())
    SizeText(c.Size(), FView.WorldToScreenX(c.Centre->X), FView.WorldToScreenY(c.Centre->Y));
}

void TGeoPainter::VisitArc(TArc& a) {
  if (!InLayer(TLayer::Figures)) return;
  double r = std::nearbyint(ClampFinite(a.Radius() * FView.Scale, 1e15));
  TXY c = FView.ToScreen(*a.Centre);
  TXY from = FView.ToScreen(*a.StartPoint), to = FView.ToScreen(*a.EndPoint);
  // Arcs are drawn with twice the pen's width.
  StrokeCurve(a, 2 * FBasePen.Width, [&] { FShapes.Arc(c, r, from, to); });
}

void TGeoPainter::VisitKrug(TKrug& k) {
  if (!InLayer(TLayer::Figures)) return;
  // No outline; the fill is ANDed with what lies below, so lines under a
  // disc stay visible and overlapping discs show the AND of their colours.
  FCanvas.Pen = FBasePen;
  FCanvas.Pen.Style = TPenStyle::Clear;
  FCanvas.Pen.Mode = TPenMode::Mask;
  FCanvas.Brush.Color = k.Colour;
  FCanvas.Brush.Style = k.Marked() ? TBrushStyle::DiagCross : TBrushStyle::Solid;
  CircleShape(k, true);
  FCanvas.Pen = FBasePen;
  FCanvas.Brush.Style = TBrushStyle::Solid;
  if (k.ShowSize())
    SizeText(k.Size(), FView.WorldToScreenX(k.Centre->X), FView.WorldToScreenY(k.Centre->Y));
}

// --- polygons and pieces ---

void TGeoPainter::VisitPolygon(TPolygon& p) {
  if (!InLayer(TLayer::Figures) || p.Vertices.empty()) return;
  FPoints.clear();
  std::int64_t sumX = 0, sumY = 0;
  for (const TPoint* v : p.Vertices) {
    FPoints.push_back(FView.ToScreen(*v));
    sumX += FView.WorldToScreenX(v->X);
    sumY += FView.WorldToScreenY(v->Y);
  }
  FCanvas.Pen = FBasePen;
  FCanvas.Pen.Style = TPenStyle::Clear;
  FCanvas.Pen.Mode = TPenMode::Mask;
  FCanvas.Brush.Color = p.Colour;
  FCanvas.Brush.Style = p.Marked() ? TBrushStyle::DiagCross : TBrushStyle::Solid;
  FShapes.Polygon(FPoints, TFillMode::Alternate);
  FCanvas.Pen = FBasePen;
  FCanvas.Brush.Style = TBrushStyle::Solid;
  if (p.ShowSize()) {
    auto n = static_cast<std::int64_t>(p.Vertices.size());
    SizeText(PolygonArea(p), static_cast<int>(sumX / n), static_cast<int>(sumY / n));
  }
}

void TGeoPainter::VisitPiece(TPiece& piece) {
  if (!InLayer(TLayer::Pieces)) return;
  // Start from the board and cut it by every visible disc and polygon in list
  // order: inside the k-th for "1", outside it otherwise (missing = "0").
  TRegion region = TRegion::Rect({0, 0, FView.Width, FView.Height});
  std::size_t k = 0;
  for (TGeo* obj : piece.Board->Objects()) {
    if (!obj->Visible()) continue;
    TRegion shape;
    if (auto* disc = As<TKrug>(obj)) {
      double r = std::nearbyint(ClampFinite(disc->Radius() * FView.Scale, 1e15));
      shape = FShapes.DiscRegion(FView.ToScreen(*disc->Centre), r);
    } else if (auto* polygon = As<TPolygon>(obj)) {
      FPoints.clear();
      for (const TPoint* v : polygon->Vertices) FPoints.push_back(FView.ToScreen(*v));
      if (FPoints.size() >= 3) shape = FShapes.PolygonRegion(FPoints, TFillMode::Winding);
    } else {
      continue;
    }
    char inside = k < piece.Signature.size() ? piece.Signature[k] : '0';
    ++k;
    region.Combine(shape, inside == '1' ? TRegionOp::And : TRegionOp::Diff);
    if (region.IsEmpty()) return;
  }
  FCanvas.Pen = FBasePen;
  FCanvas.Brush.Color = piece.Colour;
  FCanvas.Brush.Style = TBrushStyle::Solid;
  FCanvas.FillRegion(region);
}

// --- measures ---

void TGeoPainter::VisitDistance(TDistance& d) {
  if (!InLayer(TLayer::Measures) || !FTexts) return;
  int mx = Mid(FView.WorldToScreenX(d.P1->X), FView.WorldToScreenX(d.P2->X));
  int my = Mid(FView.WorldToScreenY(d.P1->Y), FView.WorldToScreenY(d.P2->Y));
  FCanvas.Font.SetSize(std::max(1, FBaseFont.Size() - 2));
  Text(mx - 5, my + 6, DistanceText(d));
  FCanvas.Font = FBaseFont;
}

void TGeoPainter::VisitAngle(TAngle& a) {
  if (!InLayer(TLayer::Measures)) return;
  int vx = FView.WorldToScreenX(a.Vertex->X), vy = FView.WorldToScreenY(a.Vertex->Y);
  if (vx < -2000 || vy < -200 || vx > FView.Width + 2000 || vy > FView.Height + 200) return;
  int ax = FView.WorldToScreenX(a.A->X), ay = FView.WorldToScreenY(a.A->Y);
  int cx = FView.WorldToScreenX(a.C->X), cy = FView.WorldToScreenY(a.C->Y);
  double uax = double(ax) - vx, uay = double(ay) - vy, ucx = double(cx) - vx, ucy = double(cy) - vy;
  TXY ua = Unit(uax, uay), uc = Unit(ucx, ucy);
  // The sector of the inner angle: counter-clockwise on the screen from A to
  // C when the screen cross product is negative, from C to A otherwise. No
  // sector when a side has no length or the sides point the same way.
  double cross = uax * ucy - uay * ucx;
  bool sides = (ua.X != 0 || ua.Y != 0) && (uc.X != 0 || uc.Y != 0);
  bool flat = cross == 0 && uax * ucx + uay * ucy > 0;
  if (sides && !flat) {
    FCanvas.Pen = FBasePen;
    FCanvas.Pen.Color = AnglePenColour;
    FCanvas.Brush.Color = AngleBrushColour;
    FCanvas.Brush.Style = TBrushStyle::Solid;
    if (cross <= 0) Sector(vx, vy, ax, ay, cx, cy);
    else Sector(vx, vy, cx, cy, ax, ay);
    FCanvas.Pen = FBasePen;
  }
  if (!FTexts) return;
  int tx = static_cast<int>(std::nearbyint(vx + AngleRadius * (ua.X + uc.X)));
  int ty = static_cast<int>(std::nearbyint(vy + AngleRadius * (ua.Y + uc.Y)));
  FCanvas.Font.SetSize(std::max(1, FBaseFont.Size() - 2));
  // A named angle shows one Greek letter: the name's first character moved
  // down by 23 codes ("x" gives "a", the Symbol font's alpha).
  int code = a.Name.empty() ? 0 : static_cast<unsigned char>(a.Name[0]) - 23;
  if (a.Name.empty()) {
    TextCentred(AngleDegreesText(a), tx, ty);
  } else if (code >= 32) {
    FCanvas.Font.Name = "Symbol";
    TextCentred(std::string(1, static_cast<char>(code)), tx, ty);
  } else {
    TextCentred(a.Name, tx, ty);  // no glyph below the blank: the name as it is
  }
  FCanvas.Font = FBaseFont;
}

// A sector looks the same wherever its vertex lies: drawn once on a scratch
// bitmap, it is kept as a stamp (the pixels the canvas's pie set) and set
// again at the next vertex with the same sides (up to MaxStamps sides, then
// all are dropped).
void TGeoPainter::Sector(int vx, int vy, int fromX, int fromY, int toX, int toY) {
  const TPen& pen = FCanvas.Pen;
  const TBrush& brush = FCanvas.Brush;
  TPixelRows rows = PixelRowsOf(FCanvas);
  if (!rows || pen.Mode != TPenMode::Copy || pen.Style != TPenStyle::Solid || brush.Style != TBrushStyle::Solid) {
    FCanvas.Pie(vx - AngleRadius, vy - AngleRadius, vx + AngleRadius, vy + AngleRadius, fromX, fromY, toX, toY);
    return;
  }
  struct TKey {
    int FromX, FromY, ToX, ToY, Width;
    TColor Pen, Brush;
    bool operator==(const TKey&) const = default;
  };
  struct THash {
    std::size_t operator()(const TKey& k) const {
      std::size_t h = 0;
      for (std::uint64_t v : {std::uint64_t(k.FromX), std::uint64_t(k.FromY), std::uint64_t(k.ToX),
                              std::uint64_t(k.ToY), std::uint64_t(k.Width), std::uint64_t(k.Pen),
                              std::uint64_t(k.Brush)})
        h = (h ^ v) * 0x100000001B3ull;
      return h;
    }
  };
  // One user-interface thread draws every board.
  static std::unordered_map<TKey, TStamp, THash> stamps;
  constexpr std::size_t MaxStamps = 4096;
  TKey key{fromX - vx, fromY - vy, toX - vx, toY - vy, pen.Width, pen.Color, brush.Color};
  auto it = stamps.find(key);
  if (it == stamps.end()) {
    if (stamps.size() >= MaxStamps) stamps.clear();
    const int c = AngleRadius + pen.Width + 2;
    TStamp stamp = DrawnStamp(c, [&](TCanvas& scratch, int x, int y) {
      scratch.Pen = pen;
      scratch.Brush = brush;
      scratch.Pie(x - AngleRadius, y - AngleRadius, x + AngleRadius, y + AngleRadius, x + key.FromX,
                  y + key.FromY, x + key.ToX, y + key.ToY);
    });
    it = stamps.emplace(key, std::move(stamp)).first;
  }
  SetStamp(rows, vx, vy, it->second);
}

// --- grid and axes ---

void TGeoPainter::DrawGrid(double step, bool showGrid, bool showAxes) {
  if (!showGrid && !showAxes) return;
  double p = step * FView.Scale;  // pixels between grid lines
  bool usable = step > 0 && std::isfinite(p) && p >= 1;
  FCanvas.Pen = FBasePen;
  FCanvas.Pen.Width = 1;
  if (showGrid && usable) GridLines(step, p >= 10 ? 1 : p >= 5 ? 2 : p >= 2 ? 5 : 10);
  if (showAxes) {
    int ox = FView.WorldToScreenX(0), oy = FView.WorldToScreenY(0);
    FCanvas.Pen.Color = clBlack;
    FCanvas.MoveTo(0, oy);
    FCanvas.LineTo(FView.Width, oy);
    FCanvas.MoveTo(ox, 0);
    FCanvas.LineTo(ox, FView.Height);
    Text(ox - 10, oy + 2, "0");
    if (usable) AxisTicks(step, p >= 40 ? 1 : p >= 20 ? 2 : p >= 10 ? 5 : 10);
  }
  FCanvas.Pen = FBasePen;
}

// Calls line(k, pixel) for the grid lines k * step across the board, from
// the first one at or inside the left edge up to the first one right of the
// board (vertical), or from the top down to the first one below it.
template <class Line>
static void WalkGrid(const TGeoView& view, double step, bool vertical, Line line) {
  double edge = vertical ? view.ScreenToWorldX(0) : view.ScreenToWorldY(0);
  double k = std::trunc(edge / step);
  if (!std::isfinite(k) || std::fabs(k) > 1e15) return;
  int limit = vertical ? view.Width : view.Height;
  int guard = static_cast<int>(limit / (step * view.Scale)) + 4;
  for (int i = 0; i <= guard; ++i, k += vertical ? 1 : -1) {
    double world = k * step;
    if (std::fabs(world) < 1e-10) world = 0;
    int px = vertical ? view.WorldToScreenX(world) : view.WorldToScreenY(world);
    line(k, world, px);
    if (px > limit) break;
  }
}

static bool Multiple(double k, int thin) { return std::fmod(std::fabs(k), thin) == 0; }

void TGeoPainter::GridLines(double step, int thin) {
  FCanvas.Pen.Color = FLook.GridColour;
  WalkGrid(FView, step, true, [&](double k, double, int px) {
    if (!Multiple(k, thin)) return;
    FCanvas.MoveTo(px, 0);
    FCanvas.LineTo(px, FView.Height);
  });
  WalkGrid(FView, step, false, [&](double k, double, int py) {
    if (!Multiple(k, thin)) return;
    FCanvas.MoveTo(0, py);
    FCanvas.LineTo(FView.Width, py);
  });
}

void TGeoPainter::AxisTicks(double step, int thin) {
  int ox = FView.WorldToScreenX(0), oy = FView.WorldToScreenY(0);
  FCanvas.Pen.Color = clBlack;
  if (oy > -50 && oy < FView.Height + 50)
    WalkGrid(FView, step, true, [&](double k, double x, int px) {
      if (k == 0 || !Multiple(k, thin)) return;
      FCanvas.MoveTo(px, oy - 3);
      FCanvas.LineTo(px, oy + 3);
      std::string number = FormatReal(x);
      Text(px - FTextOut->Extent(FCanvas.Font, number).X / 2, oy + 2, number);
    });
  if (ox > -50 && ox < FView.Width + 50)
    WalkGrid(FView, step, false, [&](double k, double y, int py) {
      if (k == 0 || !Multiple(k, thin)) return;
      FCanvas.MoveTo(ox - 3, py);
      FCanvas.LineTo(ox + 3, py);
      std::string number = FormatReal(y);
      Text(ox - 5 - FTextOut->Extent(FCanvas.Font, number).X, py - 8, number);
    });
}

}  // namespace vx::geo
