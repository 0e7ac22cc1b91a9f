// What laying out and painting a formula needs from a drawing surface: a
// font (name, size in points, italic), text extents, text drawn with a
// transparent background, lines, arcs, small filled ellipses and filled
// rectangles, and a pen colour. The widgets supply it over the platform's
// canvas (formula/FormulaQtCanvas.h); tests may supply their own.
//
// Coordinates are integer pixels; lines and arcs have the meaning of the GDI
// canvas (a line leaves out its last pixel, an arc runs counter-clockwise on
// the screen from the ray through (x3, y3) to the ray through (x4, y4)).
// Colours are $00BBGGRR values. Texts are bytes of the Cyrillic code page;
// with the font "Symbol" a byte is a glyph code of that font.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

struct TFormulaFont {
  std::string Name = "Times New Roman";
  int Size = 12;  // points
  bool Italic = false;
  bool operator==(const TFormulaFont&) const = default;
};

struct TFormulaPoint {
  int X = 0, Y = 0;
  bool operator==(const TFormulaPoint&) const = default;
};

struct TTextSize {
  int Width = 0, Height = 0;
};

class TFormulaCanvas {
 public:
  virtual ~TFormulaCanvas() = default;

  virtual TFormulaFont Font() const = 0;
  virtual void SetFont(const TFormulaFont& font) = 0;
  virtual TTextSize TextExtent(std::string_view text) = 0;
  // Text with its top left corner at (x, y), in the font colour, background
  // left as it is.
  virtual void TextOut(int x, int y, std::string_view text) = 0;

  virtual std::uint32_t PenColor() const = 0;
  virtual void SetPenColor(std::uint32_t color) = 0;
  virtual void Line(int x1, int y1, int x2, int y2) = 0;
  virtual void Polyline(const std::vector<TFormulaPoint>& points) = 0;
  virtual void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
  // The ellipse in the box (x1, y1)-(x2, y2), outlined and filled in the pen colour.
  virtual void FillEllipse(int x1, int y1, int x2, int y2) = 0;
  // The rectangle (x1, y1)-(x2, y2), right and bottom edges excluded.
  virtual void FillRect(int x1, int y1, int x2, int y2, std::uint32_t color) = 0;

  // Helpers over the above.
  int TextWidth(std::string_view text) { return TextExtent(text).Width; }
  int TextHeight(std::string_view text) { return TextExtent(text).Height; }
  int FontSize() const { return Font().Size; }
  void SetFontSize(int points) {
    TFormulaFont f = Font();
    f.Size = points;
    SetFont(f);
  }
};

// Restores the canvas font when it goes out of scope.
class TKeepFont {
 public:
  explicit TKeepFont(TFormulaCanvas& canvas) : FCanvas(canvas), FSaved(canvas.Font()) {}
  ~TKeepFont() { FCanvas.SetFont(FSaved); }
  TKeepFont(const TKeepFont&) = delete;
  TKeepFont& operator=(const TKeepFont&) = delete;

 private:
  TFormulaCanvas& FCanvas;
  TFormulaFont FSaved;
};

}  // namespace vx
