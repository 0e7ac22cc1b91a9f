// A formula canvas with simple, exact metrics that records what is drawn:
// every character is as wide as the font size in points (one more when
// italic, two more in "Symbol"), every text is twice the size high.
#pragma once
#include <string>
#include <vector>

#include "formula/model/FormulaCanvas.h"

namespace vx::test {

struct DrawnText {
  int X, Y;
  std::string Text;
  TFormulaFont Font;
};

struct DrawnLine {
  int X1, Y1, X2, Y2;
  std::uint32_t Color;
  bool operator==(const DrawnLine&) const = default;
};

class FakeCanvas : public TFormulaCanvas {
 public:
  FakeCanvas() { FFont.Size = 12; }
  explicit FakeCanvas(int size) { FFont.Size = size; }

  TFormulaFont Font() const override { return FFont; }
  void SetFont(const TFormulaFont& font) override { FFont = font; }
  TTextSize TextExtent(std::string_view text) override {
    return {static_cast<int>(text.size()) * CharWidth(FFont), 2 * FFont.Size};
  }
  void TextOut(int x, int y, std::string_view text) override {
    Texts.push_back({x, y, std::string(text), FFont});
  }
  std::uint32_t PenColor() const override { return FPen; }
  void SetPenColor(std::uint32_t color) override { FPen = color; }
  void Line(int x1, int y1, int x2, int y2) override { Lines.push_back({x1, y1, x2, y2, FPen}); }
  void Polyline(const std::vector<TFormulaPoint>& points) override { Polylines.push_back(points); }
  void Arc(int x1, int y1, int x2, int y2, int, int, int, int) override {
    Arcs.push_back({x1, y1, x2, y2, FPen});
  }
  void FillEllipse(int x1, int y1, int x2, int y2) override { Ellipses.push_back({x1, y1, x2, y2, FPen}); }
  void FillRect(int x1, int y1, int x2, int y2, std::uint32_t color) override {
    Rects.push_back({x1, y1, x2, y2, color});
  }

  static int CharWidth(const TFormulaFont& f) {
    return f.Size + (f.Italic ? 1 : 0) + (f.Name == "Symbol" ? 2 : 0);
  }
  void Clear() {
    Texts.clear();
    Lines.clear();
    Polylines.clear();
    Arcs.clear();
    Ellipses.clear();
    Rects.clear();
  }

  std::vector<DrawnText> Texts;
  std::vector<DrawnLine> Lines;
  std::vector<std::vector<TFormulaPoint>> Polylines;
  std::vector<DrawnLine> Arcs;      // the boxes of the arcs
  std::vector<DrawnLine> Ellipses;  // their boxes
  std::vector<DrawnLine> Rects;     // with their fill colour

 private:
  TFormulaFont FFont;
  std::uint32_t FPen = 0;
};

}  // namespace vx::test
