#include "formula/widgets/FormulaOnCanvas.h"

namespace vx {

TFormulaOnCanvas::TFormulaOnCanvas(TCanvas& canvas)
    : Canvas_(canvas), BaseSize_(canvas.Font.Size()), BaseHeight_(canvas.Font.Height) {}

TFormulaFont TFormulaOnCanvas::Font() const {
  return {Canvas_.Font.Name, Canvas_.Font.Size(), Canvas_.Font.Italic};
}

void TFormulaOnCanvas::SetFont(const TFormulaFont& font) {
  Canvas_.Font.Name = font.Name;
  Canvas_.Font.Italic = font.Italic;
  if (font.Size == BaseSize_) Canvas_.Font.Height = BaseHeight_;
  else if (font.Size != Canvas_.Font.Size()) Canvas_.Font.SetSize(font.Size);
}

TTextSize TFormulaOnCanvas::TextExtent(std::string_view text) {
  TIntPoint e = Canvas_.TextExtent(text);
  return {e.X, e.Y};
}

void TFormulaOnCanvas::TextOut(int x, int y, std::string_view text) {
  const TBrushStyle saved = Canvas_.Brush.Style;
  Canvas_.Brush.Style = TBrushStyle::Clear;
  Canvas_.TextOut(x, y, text);
  Canvas_.Brush.Style = saved;
}

void TFormulaOnCanvas::Line(int x1, int y1, int x2, int y2) {
  Canvas_.MoveTo(x1, y1);
  Canvas_.LineTo(x2, y2);
}

void TFormulaOnCanvas::Polyline(const std::vector<TFormulaPoint>& points) {
  std::vector<TIntPoint> p;
  p.reserve(points.size());
  for (const auto& q : points) p.push_back({q.X, q.Y});
  Canvas_.Polyline(p);
}

void TFormulaOnCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  Canvas_.Arc(x1, y1, x2, y2, x3, y3, x4, y4);
}

void TFormulaOnCanvas::FillEllipse(int x1, int y1, int x2, int y2) {
  const TBrush saved = Canvas_.Brush;
  Canvas_.Brush.Color = Canvas_.Pen.Color;
  Canvas_.Brush.Style = TBrushStyle::Solid;
  Canvas_.Ellipse(x1, y1, x2, y2);
  Canvas_.Brush = saved;
}

void TFormulaOnCanvas::FillRect(int x1, int y1, int x2, int y2, std::uint32_t color) {
  const TBrush saved = Canvas_.Brush;
  Canvas_.Brush.Color = color;
  Canvas_.Brush.Style = TBrushStyle::Solid;
  Canvas_.FillRect({x1, y1, x2, y2});
  Canvas_.Brush = saved;
}

}  // namespace vx
