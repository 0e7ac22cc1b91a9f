/*
 * Draws formulas as SVG by standing in for the canvas that the layout code measures and paints on.
 * PaintFormulaSvg parses the markup, measures the tree with estimated text widths, then paints it,
 * each drawing call appending one element to FOut. FormulaSvg wraps that result in a complete
 * element with its title. Text and filled ellipses in the ink colour carry no fill and text names
 * no font family, so whoever embeds bare picture elements must put FormulaSvgAttributes on the
 * enclosing element.
 */
#include "formula/layout/SvgCanvas.h"

#include <cmath>
#include <cstdio>

#include "formula/model/Formula.h"
#include "platform/Errors.h"
#include "platform/SymbolFont.h"
#include "platform/Text.h"

namespace vx {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Points to pixels at 96 dots per inch.
double Pixels(int points) { return points * 96.0 / 72.0; }

bool IsSymbol(const TFormulaFont& f) { return SameText(f.Name, "Symbol"); }

// The typical advance of a character of a serif font, in ems.
double CharWidth(unsigned char c, bool symbol) {
  if (symbol) return c >= 'A' && c <= 'z' ? 0.55 : 0.6;
  if (c == ' ') return 0.25;
  if (c >= 0xC0) return 0.55;  // Cyrillic letters
  // The narrow and wide letters are tested before the capitals: "I" gives 0.3 and "M" 0.8 instead
  // of 0.68.
  if (std::string_view("iljtfrI.,:;!|'()[]").find(char(c)) != std::string_view::npos) return 0.3;
  if (std::string_view("mwMW").find(char(c)) != std::string_view::npos) return 0.8;
  if (c >= 'A' && c <= 'Z') return 0.68;
  if (std::string_view("+=<>*").find(char(c)) != std::string_view::npos) return 0.58;
  return 0.5;
}

std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  std::string s = buf;
  // Whole numbers lose their decimal: 12.0 becomes "12", while 12.5 stays "12.5".
  if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
  return s;
}

// The picture's own colour: what is drawn in it needs no colour of its own.
constexpr std::uint32_t kInk = 0;

// $00BBGGRR as #RRGGBB.
std::string Colour(std::uint32_t c) {
  // Room for "#", six digits and the terminator; the masks keep each channel to two digits.
  // 0x0000FF, red in the low byte, becomes "#FF0000".
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", unsigned(c & 0xFF), unsigned((c >> 8) & 0xFF),
                unsigned((c >> 16) & 0xFF));
  return buf;
}

// Text as SVG character data: markup characters as references, glyph codes
// of "Symbol" as the characters they draw.
std::string TextData(std::string_view text, bool symbol) {
  std::string out;
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    const char32_t u = symbol ? SymbolToUnicode(c) : 0;
    // A glyph code that maps to itself falls through to the tests below, so "<" or "&" in a Symbol
    // text is still escaped.
    if (symbol && u != c) out += "&#" + std::to_string(std::uint32_t(u)) + ";";
    else if (ch == '&') out += "&amp;";
    else if (ch == '<') out += "&lt;";
    else if (ch == '>') out += "&gt;";
    else if (ch == '"') out += "&quot;";
    else if (c < ' ') out += ' ';
    else out += ch;
  }
  return out;
}

// The point where the ray from the centre of the ellipse toward (x, y) meets it.
void OnEllipse(double cx, double cy, double rx, double ry, double x, double y, double& px, double& py) {
  double dx = x - cx, dy = y - cy;
  // The centre itself gives no direction, so the ray then points right; otherwise the next line
  // would divide by zero. The radii must be non-zero too, which Arc checks before calling.
  if (dx == 0 && dy == 0) dx = 1;
  const double t = 1.0 / std::sqrt((dx / rx) * (dx / rx) + (dy / ry) * (dy / ry));
  px = cx + t * dx;
  py = cy + t * dy;
}

}  // namespace

TTextSize TSvgFormulaCanvas::TextExtent(std::string_view text) {
  const double em = Pixels(FFont.Size);
  double w = 0;
  for (char c : text) w += CharWidth(static_cast<unsigned char>(c), IsSymbol(FFont));
  // Rounded once, after summing, so errors do not build up per character. At size 12 an em is 16
  // pixels: "log" upright is 1.3 em, 20.8, hence 21 wide, and 18 high.
  return {int(std::lround(w * em + (FFont.Italic ? em * 0.05 : 0))), int(std::lround(em * 1.15))};
}

void TSvgFormulaCanvas::TextOut(int x, int y, std::string_view text) {
  const double em = Pixels(FFont.Size);
  // The layout passes the top of the text but SVG places the baseline, hence the shift down by
  // 0.89 em.
  FOut += "<text x=\"" + Num(x) + "\" y=\"" + Num(y + em * 0.89) + "\" font-size=\"" + Num(em) + "\"" +
          (FFont.Italic ? " font-style=\"italic\"" : "") + (FPen == kInk ? "" : " fill=\"" + Colour(FPen) + "\"") + ">" +
          TextData(text, IsSymbol(FFont)) + "</text>";
}

void TSvgFormulaCanvas::Line(int x1, int y1, int x2, int y2) {
  // The half pixel puts a one-pixel stroke on the centre of a pixel row or column instead of
  // across two.
  FOut += "<line x1=\"" + Num(x1 + 0.5) + "\" y1=\"" + Num(y1 + 0.5) + "\" x2=\"" + Num(x2 + 0.5) + "\" y2=\"" +
          Num(y2 + 0.5) + "\" stroke=\"" + Colour(FPen) + "\"/>";
}

void TSvgFormulaCanvas::Polyline(const std::vector<TFormulaPoint>& points) {
  std::string list;
  for (const TFormulaPoint& p : points) list += (list.empty() ? "" : " ") + Num(p.X + 0.5) + "," + Num(p.Y + 0.5);
  FOut += "<polyline points=\"" + list + "\" fill=\"none\" stroke=\"" + Colour(FPen) + "\"/>";
}

void TSvgFormulaCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0, rx = std::abs(x2 - x1) / 2.0,
               ry = std::abs(y2 - y1) / 2.0;
  if (rx <= 0 || ry <= 0) return;
  double sx, sy, ex, ey;
  OnEllipse(cx, cy, rx, ry, x3, y3, sx, sy);
  OnEllipse(cx, cy, rx, ry, x4, y4, ex, ey);
  // Counter-clockwise on the screen: angles measured with y up.
  const double a3 = std::atan2(-(sy - cy), sx - cx), a4 = std::atan2(-(ey - cy), ex - cx);
  // For a left bracket in the box 0,0 to 10,20 the start (5,0) is at 90 degrees and the end (5,20)
  // at -90. The difference of -180 becomes 180 after one added turn, so the large-arc flag stays
  // 0. The sweep flag is fixed at 0, which SVG draws counter-clockwise.
  double sweep = a4 - a3;
  while (sweep <= 0) sweep += 2 * kPi;
  FOut += "<path d=\"M" + Num(sx) + "," + Num(sy) + " A" + Num(rx) + "," + Num(ry) + " 0 " +
          (sweep > kPi ? "1" : "0") + " 0 " + Num(ex) + "," + Num(ey) + "\" fill=\"none\" stroke=\"" +
          Colour(FPen) + "\"/>";
}

void TSvgFormulaCanvas::FillEllipse(int x1, int y1, int x2, int y2) {
  FOut += "<ellipse cx=\"" + Num((x1 + x2) / 2.0) + "\" cy=\"" + Num((y1 + y2) / 2.0) + "\" rx=\"" +
          Num(std::abs(x2 - x1) / 2.0) + "\" ry=\"" + Num(std::abs(y2 - y1) / 2.0) + "\"" +
          (FPen == kInk ? "" : " fill=\"" + Colour(FPen) + "\"") + "/>";
}

void TSvgFormulaCanvas::FillRect(int x1, int y1, int x2, int y2, std::uint32_t color) {
  if (x2 <= x1 || y2 <= y1) return;
  FOut += "<rect x=\"" + Num(x1) + "\" y=\"" + Num(y1) + "\" width=\"" + Num(x2 - x1) + "\" height=\"" +
          Num(y2 - y1) + "\" fill=\"" + Colour(color) + "\"/>";
}

bool PaintFormulaSvg(std::string_view markup, TFormulaPicture& picture) {
  // Cleared first, so that each failing return leaves an empty picture.
  picture = {};
  // Without a "]" the whole text would be the tolerance and the formula empty.
  if (markup.find(']') == std::string_view::npos) return false;
  TFormula formula;
  try {
    formula.SetText(markup);
  } catch (const EConvertError&) {
    return false;
  }
  if (!formula.Root || !ReadsWhole(formula, markup)) return false;
  TSvgFormulaCanvas canvas;
  canvas.SetFont(TFormulaFont{});
  int width = 0, height = 0;
  // Must come before Paint, which places parts by the sizes and font sizes that measuring recorded
  // in the terms.
  formula.GetSize(canvas, width, height);
  if (width <= 0 || height <= 0) return false;
  formula.Root->Paint(canvas, 2, 2);
  // Two pixels of margin on each side, matching the paint origin (2, 2): a formula of 30 by 18
  // gives a picture of 34 by 22.
  picture.Width = width + 4;
  picture.Height = height + 4;
  picture.Elements = canvas.Elements();
  picture.Tolerance = Trim(formula.Tolerance);
  return true;
}

std::string SvgTitle(std::string_view text) { return "<title>" + TextData(text, false) + "</title>"; }

std::string FormulaSvgAttributes() { return "fill=\"" + Colour(kInk) + "\" font-family=\"'Times New Roman', serif\""; }

std::string FormulaSvg(std::string_view markup, std::string* tolerance) {
  TFormulaPicture picture;
  // On failure *tolerance keeps its former value.
  if (!PaintFormulaSvg(markup, picture)) return {};
  if (tolerance) *tolerance = picture.Tolerance;
  const std::string w = Num(picture.Width), h = Num(picture.Height);
  return "<svg class=\"formula\" width=\"" + w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\" " +
         FormulaSvgAttributes() + " role=\"img\">" + SvgTitle(markup) + picture.Elements + "</svg>";
}

}  // namespace vx
