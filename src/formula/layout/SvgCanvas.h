// Formulas as inline SVG, for pages the system writes (the class journal):
// the formula layout measures and paints on a canvas that writes SVG
// elements. No font is at hand here, so text widths come from a table of
// typical widths of a serif font; the picture is drawn with the reader's
// serif font at the same size, close enough that nothing overlaps.
#pragma once
#include <string>
#include <string_view>

#include "formula/model/FormulaCanvas.h"

namespace vx {

class TSvgFormulaCanvas : public TFormulaCanvas {
 public:
  TFormulaFont Font() const override { return FFont; }
  void SetFont(const TFormulaFont& font) override { FFont = font; }
  TTextSize TextExtent(std::string_view text) override;
  void TextOut(int x, int y, std::string_view text) override;
  std::uint32_t PenColor() const override { return FPen; }
  void SetPenColor(std::uint32_t color) override { FPen = color; }
  void Line(int x1, int y1, int x2, int y2) override;
  void Polyline(const std::vector<TFormulaPoint>& points) override;
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
  void FillEllipse(int x1, int y1, int x2, int y2) override;
  void FillRect(int x1, int y1, int x2, int y2, std::uint32_t color) override;

  // The elements drawn so far (code page; characters the code page lacks
  // are character references).
  const std::string& Elements() const { return FOut; }

 private:
  TFormulaFont FFont;
  std::uint32_t FPen = 0;
  std::string FOut;
};

// A formula typeset: the picture's size in pixels, its SVG elements (code
// page) and the tolerance written after the markup's last "]", trimmed.
struct TFormulaPicture {
  int Width = 0, Height = 0;
  std::string Elements;
  std::string Tolerance;
};
// Typesets a formula in markup; false (an empty picture) when the markup
// does not read whole as a formula.
bool PaintFormulaSvg(std::string_view markup, TFormulaPicture& picture);
// The attributes an element holding a picture's elements needs: its ink and font.
std::string FormulaSvgAttributes();
// <title>TEXT</title>, the text escaped: what a picture shows on hover.
std::string SvgTitle(std::string_view text);

// A formula in markup ("[drob[a*h][2]]") as one <svg> element for an HTML
// page, typeset by the formula layout (code page, no script), its markup on
// hover. The
// tolerance after the last "]" is not drawn: *tolerance gets it when given.
// "" when the markup does not read whole as a formula.
std::string FormulaSvg(std::string_view markup, std::string* tolerance = nullptr);

}  // namespace vx
