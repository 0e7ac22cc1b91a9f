// Layout and painting of the base term, the sequence and the typed text.
//
// Measure computes every term's size bottom-up for the canvas font; Paint
// places the terms top-down. A typed text is drawn glyph by glyph: special
// bytes become their signs, Latin letters are italic except inside the
// reserved words (sin, cos, ...), a digit right after a letter is a small
// subscript, "*" is a dot and "-" and "=" are drawn lines. The same glyph
// widths serve measuring, painting, the caret and clicks, so the caret
// always stands between the drawn letters.
#include <algorithm>
#include <string_view>

#include "formula/model/Formula.h"
#include "formula/model/FormulaCanvas.h"
#include "formula/model/Terms.h"

namespace vx {

namespace {

constexpr std::uint32_t kCaretColor = 0xFF0000;  // blue
constexpr std::uint32_t kPlaceholderColor = 0x000000;

// Reserved words in the order of the names list; painting blanks them from
// the last to the first, so "arcsin" goes before "sin".
constexpr std::string_view kUprightWords[] = {
    "sin",  "cos",  "ln",   "lg",   "drob",  "skob",   "modl",   "sqrt",   "powr", "indx", "loga",
    "intg", "syst", "tg",   "ctg",  "arctg", "arcctg", "arcsin", "arccos", "vect", "round"};

// The "Symbol" glyph codes of the bytes 0xE7 to 0xEF (element of, pi,
// greater or equal, less or equal, not equal, infinity, delta, arrow,
// approximately).
constexpr unsigned char kSymbolGlyphs[] = {0xCE, 0x70, 0xB3, 0xA3, 0xB9, 0xA5, 0x44, 0xAE, 0xBB};

bool IsLatin(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

enum class TGlyphKind { Text, Symbol, Dot, Minus, Equals };

struct TGlyph {
  TGlyphKind Kind = TGlyphKind::Text;
  std::string Shown;  // what is drawn (Dot, Minus, Equals: the sign whose cell it takes)
  TFormulaFont Font;
  bool Subscript = false;
  int Width = 0;
};

// The text with every reserved word blanked out: its remaining Latin
// letters are the italic ones.
std::string ItalicMask(std::string_view text) {
  std::string copy(text);
  for (auto it = std::rbegin(kUprightWords); it != std::rend(kUprightWords); ++it) {
    for (size_t at = copy.find(*it); at != std::string::npos; at = copy.find(*it, at + it->size()))
      std::fill_n(copy.begin() + static_cast<std::ptrdiff_t>(at), it->size(), ' ');
  }
  return copy;
}

int SubscriptSize(int size) { return std::max(1, size * 2 / 3); }

// The glyphs of a typed text at the given font size, with their widths.
// The canvas font is left as it was.
std::vector<TGlyph> LayoutGlyphs(TFormulaCanvas& canvas, std::string_view text, int size) {
  TKeepFont keep(canvas);
  TFormulaFont base = canvas.Font();
  base.Size = size;
  base.Italic = false;
  const std::string mask = ItalicMask(text);
  std::vector<TGlyph> glyphs;
  glyphs.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    TGlyph g;
    g.Font = base;
    g.Shown = std::string(1, static_cast<char>(c));
    if (c == 0xE6) {
      g.Shown = "e";
      g.Font.Italic = true;
    } else if (c == 0xE0) {
      g.Shown = "<";
    } else if (c == 0xE1) {
      g.Shown = ">";
    } else if (c == '{') {
      g.Shown = "[";
    } else if (c == '}') {
      g.Shown = "]";
    } else if (c >= 0xE7 && c <= 0xEF) {
      g.Kind = TGlyphKind::Symbol;
      g.Font.Name = "Symbol";
      g.Shown = std::string(1, static_cast<char>(kSymbolGlyphs[c - 0xE7]));
    } else if (c == '*') {
      g.Kind = TGlyphKind::Dot;
    } else if (c == '-') {
      g.Kind = TGlyphKind::Minus;
      g.Shown = "+";
    } else if (c == '=') {
      g.Kind = TGlyphKind::Equals;
    } else if (IsDigit(c) && i > 0 && IsLatin(static_cast<unsigned char>(text[i - 1]))) {
      g.Subscript = true;
      g.Font.Size = SubscriptSize(size);
    } else if (IsLatin(c)) {
      g.Font.Italic = IsLatin(static_cast<unsigned char>(mask[i]));
    }
    canvas.SetFont(g.Font);
    g.Width = canvas.TextWidth(g.Shown);
    glyphs.push_back(std::move(g));
  }
  return glyphs;
}

// The editor's mark of a part with nothing in it (an empty sequence or a
// blank typed text), in the room the part measured: a filled box half as
// wide as that room and a third of its height, centred, so every empty part
// looks the same, smaller in an exponent or a degree as its text would be.
void PaintPlaceholder(TFormulaCanvas& canvas, int x, int y, int width, int height) {
  const int cx = x + width / 2, cy = y + height / 2;
  const int hw = std::max(1, width / 4), hh = std::max(1, height / 6);
  canvas.FillRect(cx - hw, cy - hh, cx + hw, cy + hh, kPlaceholderColor);
}

void DrawCaretLine(TFormulaCanvas& canvas, int x, int top, int height, int underlineFrom,
                   int underlineTo) {
  const std::uint32_t saved = canvas.PenColor();
  canvas.SetPenColor(kCaretColor);
  canvas.Line(x, top + 2, x, top + height - 2);
  canvas.Line(underlineFrom, top + height - 2, underlineTo, top + height - 2);
  canvas.SetPenColor(saved);
}

}  // namespace

// --- TTerm ----------------------------------------------------------------

void TTerm::Measure(TFormulaCanvas& canvas) { FontSize = canvas.FontSize(); }

void TTerm::Paint(TFormulaCanvas&, int x, int y) {
  Left = x;
  Top = y;
}

// --- TSostTerm ------------------------------------------------------------

void TSostTerm::Measure(TFormulaCanvas& canvas) {
  TTerm::Measure(canvas);
  if (Count() == 0) {
    Height = canvas.TextHeight("gG");
    Width = Height / 2;
    Center = Height / 2;
    return;
  }
  Width = Height = Center = 0;
  for (const auto& part : Parts) {
    part->Measure(canvas);
    Width += part->Width;
    Height = std::max(Height, part->Height);
    Center = std::max(Center, part->Center);
  }
}

void TSostTerm::Paint(TFormulaCanvas& canvas, int x, int y) {
  TTerm::Paint(canvas, x, y);
  if (Count() == 0) {
    // The editor shows where an empty part is.
    if (Formula && Formula->Editing) PaintPlaceholder(canvas, x, y, Width, Height);
    return;
  }
  int running = x;
  for (const auto& part : Parts) {
    part->Paint(canvas, running, y + Center - part->Center);
    running += part->Width;
  }
}

void TSostTerm::DrawCaret(TFormulaCanvas& canvas) {
  if (Pos < 1 || Pos % 2 == 0) return;
  int x = Left;
  for (int i = 1; i <= (Pos - 1) / 2 && i <= Count(); ++i) x += Part(i)->Width;
  DrawCaretLine(canvas, x, Top, Height, Left - 2, Left + Width + 2);
}

// --- TSimpleTerm ----------------------------------------------------------

std::vector<int> TSimpleTerm::GlyphWidths(TFormulaCanvas& canvas) const {
  std::vector<int> widths;
  for (const TGlyph& g : LayoutGlyphs(canvas, Text, FontSize)) widths.push_back(g.Width);
  return widths;
}

void TSimpleTerm::Measure(TFormulaCanvas& canvas) {
  TTerm::Measure(canvas);
  if (IsBlankText(Text)) {
    Height = canvas.TextHeight("gG");
    Width = Height / 2;
  } else {
    Height = canvas.TextHeight(Text);
    Width = 0;
    for (int w : GlyphWidths(canvas)) Width += w;
  }
  Center = Height / 2;
}

void TSimpleTerm::Paint(TFormulaCanvas& canvas, int x, int y) {
  TTerm::Paint(canvas, x, y);
  if (IsBlankText(Text) && Formula && Formula->Editing) {
    PaintPlaceholder(canvas, x, y, Width, Height);
    return;
  }
  TKeepFont keep(canvas);
  const std::vector<TGlyph> glyphs = LayoutGlyphs(canvas, Text, FontSize);
  TFormulaFont upright = canvas.Font();
  upright.Size = FontSize;
  upright.Italic = false;
  int running = x;
  for (const TGlyph& g : glyphs) {
    switch (g.Kind) {
      case TGlyphKind::Text: {
        int dy = 0;
        if (g.Subscript) {
          // Lower by the difference of the heights of "0" at both sizes.
          canvas.SetFont(upright);
          dy = canvas.TextHeight("0");
          canvas.SetFont(g.Font);
          dy -= canvas.TextHeight("0");
        }
        canvas.SetFont(g.Font);
        canvas.TextOut(running, y + dy, g.Shown);
        break;
      }
      case TGlyphKind::Symbol:
        canvas.SetFont(g.Font);
        canvas.TextOut(running, y - 2, g.Shown);
        break;
      case TGlyphKind::Dot: {
        canvas.SetFont(upright);
        TTextSize cell = canvas.TextExtent("*");
        const int cx = running + cell.Width / 2, cy = y + cell.Height / 2;
        canvas.FillEllipse(cx - 1, cy - 1, cx + 1, cy + 1);
        break;
      }
      case TGlyphKind::Minus: {
        canvas.SetFont(upright);
        TTextSize cell = canvas.TextExtent("+");
        canvas.Line(running + 1, y + cell.Height / 2, running + cell.Width - 1, y + cell.Height / 2);
        break;
      }
      case TGlyphKind::Equals: {
        canvas.SetFont(upright);
        TTextSize cell = canvas.TextExtent("=");
        const int middle = y + cell.Height / 2, d = cell.Height / 8;
        canvas.Line(running + 1, middle - d, running + cell.Width - 1, middle - d);
        canvas.Line(running + 1, middle + d, running + cell.Width - 1, middle + d);
        break;
      }
    }
    running += g.Width;
  }
}

void TSimpleTerm::DrawCaret(TFormulaCanvas& canvas) {
  if (Pos < 1) return;
  const std::vector<int> widths = GlyphWidths(canvas);
  int x = Left;
  for (int i = 0; i < Pos - 1 && i < static_cast<int>(widths.size()); ++i) x += widths[static_cast<size_t>(i)];
  DrawCaretLine(canvas, x, Top, Height, Left, Left + Width);
}

}  // namespace vx
