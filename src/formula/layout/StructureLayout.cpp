// Layout and painting of the structures: fraction, brackets, modulus, vector,
// root, power, subscript, logarithm, integral and system.
//
// The degree of a root, the exponent of a power, the subscript, the base of a
// logarithm and the limits of an integral are measured with the font 3
// points smaller, so they record and later paint at that size. A structure
// that lacks a part (markup that never closed a group) lays the missing part
// out as empty.
#include <algorithm>

#include "formula/model/FormulaCanvas.h"
#include "formula/model/StructureTerms.h"

namespace vx {

namespace {

constexpr int kSmallerBy = 3;  // points

struct TBox {
  int W = 0, H = 0, C = 0;
};

TBox BoxOf(const TTerm* part) { return part ? TBox{part->Width, part->Height, part->Center} : TBox{}; }

TBox MeasurePart(TTerm* part, TFormulaCanvas& canvas) {
  if (part) part->Measure(canvas);
  return BoxOf(part);
}

// Measured with the font made smaller than the term's own.
TBox MeasureSmall(TTerm* part, TFormulaCanvas& canvas, int size) {
  TKeepFont keep(canvas);
  canvas.SetFontSize(std::max(1, size - kSmallerBy));
  return MeasurePart(part, canvas);
}

void PaintPart(TTerm* part, TFormulaCanvas& canvas, int x, int y) {
  if (part) part->Paint(canvas, x, y);
}

// The canvas font size is the term's own while it paints.
class TPaintSize {
 public:
  TPaintSize(TFormulaCanvas& canvas, int size) : FKeep(canvas) { canvas.SetFontSize(size); }

 private:
  TKeepFont FKeep;
};

}  // namespace

// --- fraction ---------------------------------------------------------------

void TDrobTerm::Measure(TFormulaCanvas& canvas) {
  TTerm::Measure(canvas);
  const TBox n = MeasurePart(Part(1), canvas), d = MeasurePart(Part(2), canvas);
  Width = std::max(n.W, d.W) + 4;
  Height = n.H + d.H;
  Center = n.H;
}

void TDrobTerm::Paint(TFormulaCanvas& canvas, int x, int y) {
  TTerm::Paint(canvas, x, y);
  TPaintSize size(canvas, FontSize);
  const TBox n = BoxOf(Part(1)), d = BoxOf(Part(2));
  PaintPart(Part(1), canvas, x + Width / 2 - n.W / 2, y);
  canvas.Line(x + 2, y + Center, x + Width - 2, y + Center);
  PaintPart(Part(2), canvas, x + Width / 2 - d.W / 2, y + Center + 1);
}

// --- round brackets ---------------------------------------------------------

void TSkobTerm::Measure(TFormulaCanvas& canvas) {
  TTerm::Measure(canvas);
  const TBox c = MeasurePart(Part(1), canvas);
  Width = c.W + 10;
  Height = c.H;
  Center = Height / 2;
}

void TSkobTerm::Paint(TFormulaCanvas& canvas, int x, int y) {
  TTerm::Paint(canvas, x, y);
  TPaintSize size(canvas, FontSize);
  PaintPart(Part(1), canvas, x + 5, y);
  // The left half of an ellipse, from its top to its bottom, and the right
  // half, from its bottom to its top.
  canvas.Arc(x, y, x + 10, y + Height, x + 5, y, x + 5, y + Height);
  canvas.Arc(x + Width - 10, y, x + Width, y + Height, x + Width - 5, y + Height, x + Width - 5, y);
}

// --- absolute value ---------------------------------------------------------

void TModulTerm::Measure(TFormulaCanvas& canvas) {
  TTerm::Measure(canvas);
  const TBox c = MeasurePart(Part(1), canvas);
  Width = c.W + 6;
  Height = c.H;
  Center = Height / 2;
}

void TModulTerm::Paint(TFormulaCanvas& canvas, int x, int y) {
  TTerm::Paint(canvas, x, y);
  TPaintSize size(canvas, FontSize);
  PaintPart(Part(1), canvas, x + 3, y);
  canvas.Line(x + 1, y, x + 1, y + Height);
  canvas.Line(x + Width - 2, y, x + Width - 2, y + Height);
}

// --- vector -----------------------------------------------------------------

void TVectorTerm::Measure(TFormulaCanvas& canvas) {
  TTerm::Measure(canvas);
  const TBox c = MeasurePart(Part(1), canvas);
  Width = c.W;
  Height = c.H + 1;
  Center = Height / 2;
}

void TVectorTerm::Paint(TFormulaCanvas& canvas, int x, int y) {
  TTerm::Paint(canvas, x, y);
  TPaintSize size(canvas, FontSize);
  PaintPart(Part(1), canvas, x, y + 1);
  canvas.Line(x, y, x + Width, y);
}

// --- root -------------------------------------------------------------------

void TSqrtTerm::Measure(TFormulaCanvas& canvas) {
  TTerm::Measure(canvas);
  const TBox d = MeasureSmall(Part(1), canvas, FontSize);
  const TBox r = MeasurePart(Part(2), canvas);
  Width = d.W + r.W + 10;
  Height = r.H + 2;
  Center = r.C + 2;
}

void TSqrtTerm::Paint(TFormulaCanvas& canvas, int x, int y) {
  TTerm::Paint(canvas, x, y);
  TPaintSize size(canvas, FontSize);
  const TBox d = BoxOf(Part(1)), r = BoxOf(Part(2));
  const int h = y + Height - r.H / 2;
  canvas.Polyline({{x + 4, h},
                   {x + 2 + d.W, h},
                   {x + 4 + d.W, y + Height - 2},
                   {x + 6 + d.W, y},
                   {x + Width - 1, y},
                   {x + Width - 1, y + 1}});
  PaintPart(Part(1), canvas, x + 1, h - d.H);
  PaintPart(Part(2), canvas, x + 9 + d.W, y + 2);
}

// --- power ------------------------------------------------------------------

void TPowerTerm::Measure(TFormulaCanvas& canvas) {
  TTerm::Measure(canvas);
  const TBox b = MeasurePart(Part(1), canvas);
  const TBox e = MeasureSmall(Part(2), canvas, FontSize);
  Width = b.W + e.W;
  Height = e.H + b.H - e.H / 2;
  Center = e.H - e.H / 2 + b.H / 2;
}

void TPowerTerm::Paint(TFormulaCanvas& canvas, int x, int y) {
  TTerm::Paint(canvas, x, y);
  TPaintSize size(canvas, FontSize);
  const TBox b = BoxOf(Part(1));
  PaintPart(Part(1), canvas, x, y + Height - b.H);
  PaintPart(Part(2), canvas, x + b.W, y);
}

// --- subscript --------------------------------------------------------------

void TIndexTerm::Measure(TFormulaCanvas& canvas) {
  TTerm::Measure(canvas);
  const TBox b = MeasurePart(Part(1), canvas);
  const TBox s = MeasureSmall(Part(2), canvas, FontSize);
  Width = b.W + s.W;
  Height = s.H + b.H - s.H / 2;
  Center = b.H / 2;
}

void TIndexTerm::Paint(TFormulaCanvas& canvas, int x, int y) {
  TTerm::Paint(canvas, x, y);
  TPaintSize size(canvas, FontSize);
  const TBox b = BoxOf(Part(1));
  PaintPart(Part(1), canvas, x, y);
  PaintPart(Part(2), canvas, x + b.W, y + Center);
}

// --- logarithm --------------------------------------------------------------

namespace {

// The width and half the height of "log", upright, at the canvas font size.
TTextSize LogText(TFormulaCanvas& canvas) {
  TKeepFont keep(canvas);
  TFormulaFont f = canvas.Font();
  f.Italic = false;
  canvas.SetFont(f);
  TTextSize s = canvas.TextExtent("log");
  return {s.Width, s.Height / 2};
}

}  // namespace

void TLogTerm::Measure(TFormulaCanvas& canvas) {
  TTerm::Measure(canvas);
  const TBox b = MeasureSmall(Part(1), canvas, FontSize);
  const TBox a = MeasurePart(Part(2), canvas);
  const TTextSize log = LogText(canvas);
  const int l = log.Width, k = log.Height;
  const int up = std::max(k, a.C), down = std::max(k, a.H - a.C);
  Height = std::max(up + down, k + up + b.H / 2);
  Width = b.W + l + a.W;
  Center = up;
}

void TLogTerm::Paint(TFormulaCanvas& canvas, int x, int y) {
  TTerm::Paint(canvas, x, y);
  TPaintSize size(canvas, FontSize);
  const TBox b = BoxOf(Part(1)), a = BoxOf(Part(2));
  const TTextSize log = LogText(canvas);
  const int l = log.Width, k = log.Height;
  {
    TKeepFont keep(canvas);
    TFormulaFont f = canvas.Font();
    f.Italic = false;
    canvas.SetFont(f);
    canvas.TextOut(x, y + Center - k, "log");
  }
  PaintPart(Part(1), canvas, x + l, y + Center + k - b.H / 2);
  PaintPart(Part(2), canvas, x + l + b.W, y + Center - a.C);
}

// --- integral ---------------------------------------------------------------

void TIntegralTerm::Measure(TFormulaCanvas& canvas) {
  // The integral keeps no font size of its own: it paints with the canvas font.
  const int size = canvas.FontSize();
  const TBox low = MeasureSmall(Part(1), canvas, size);
  const TBox high = MeasureSmall(Part(2), canvas, size);
  const TBox f = MeasurePart(Part(3), canvas);
  const int w = std::max({high.W, 6, low.W});
  Width = w + f.W;
  Height = low.H + high.H + f.H;
  Center = high.H + f.H / 2;
}

void TIntegralTerm::Paint(TFormulaCanvas& canvas, int x, int y) {
  TTerm::Paint(canvas, x, y);
  const TBox low = BoxOf(Part(1)), high = BoxOf(Part(2)), f = BoxOf(Part(3));
  const int w = std::max({high.W, 6, low.W});
  PaintPart(Part(2), canvas, x + (w - high.W) / 2, y);
  PaintPart(Part(3), canvas, x + w, y + high.H);
  PaintPart(Part(1), canvas, x + (w - low.W) / 2, y + high.H + f.H);
  const int a = x + (w - 6) / 2, b = x + (w + 6) / 2, t = y + high.H, u = t + f.H;
  canvas.Arc(a, t, b, t + 6, b, t + 3, a, t + 3);  // upper half
  canvas.Arc(a, u - 6, b, u, a, u - 3, b, u - 3);  // lower half
  canvas.Line(a, t + 3, b, u - 3);
}

// --- system -----------------------------------------------------------------

// The rows stand 6 pixels right of the brace; the width takes all of that
// room, so that a following element does not overlap the widest row.
void TSystemTerm::Measure(TFormulaCanvas& canvas) {
  int widest = 0;
  Height = 0;
  for (const auto& row : Parts) {
    row->Measure(canvas);
    widest = std::max(widest, row->Width);
    Height += row->Height;
  }
  Width = widest + 6;
  Center = Height / 2;
}

void TSystemTerm::Paint(TFormulaCanvas& canvas, int x, int y) {
  TTerm::Paint(canvas, x, y);
  int top = y;
  for (const auto& row : Parts) {
    row->Paint(canvas, x + 6, top);
    top += row->Height;
  }
  const int h = Height;
  canvas.Polyline({{x + 6, y},
                   {x + 3, y + 3},
                   {x + 3, y + h / 2 - 3},
                   {x, y + h / 2},
                   {x + 3, y + h / 2 + 3},
                   {x + 3, y + h - 3},
                   {x + 6, y + h}});
}

}  // namespace vx
