/*
 * Carries formula measuring and painting over to a TCanvas, converting the formula layer's fonts,
 * sizes and points to the platform's types. The canvas state is shared with whoever else draws on
 * it: a font or pen colour set here stays until it is set again, while text and fills put the
 * brush back.
 */
#include "formula/widgets/FormulaOnCanvas.h"

namespace vx {

TFormulaOnCanvas::TFormulaOnCanvas(TCanvas& canvas)
    : FCanvas(canvas), FBaseSize(canvas.Font.Size()), FBaseHeight(canvas.Font.Height) {}

TFormulaFont TFormulaOnCanvas::Font() const {
  return {FCanvas.Font.Name, FCanvas.Font.Size(), FCanvas.Font.Italic};
}

void TFormulaOnCanvas::SetFont(const TFormulaFont& font) {
  FCanvas.Font.Name = font.Name;
  FCanvas.Font.Italic = font.Italic;
  // Whole points are coarser than pixels, so the base size takes the stored height instead of one
  // computed from points. A size already in force keeps its height.
  if (font.Size == FBaseSize) FCanvas.Font.Height = FBaseHeight;
  else if (font.Size != FCanvas.Font.Size()) FCanvas.Font.SetSize(font.Size);
}

TTextSize TFormulaOnCanvas::TextExtent(std::string_view text) {
  TIntPoint e = FCanvas.TextExtent(text);
  return {e.X, e.Y};
}

void TFormulaOnCanvas::TextOut(int x, int y, std::string_view text) {
  // A clear brush keeps the text's background box from covering strokes already painted beside it.
  const TBrushStyle saved = FCanvas.Brush.Style;
  FCanvas.Brush.Style = TBrushStyle::Clear;
  FCanvas.TextOut(x, y, text);
  FCanvas.Brush.Style = saved;
}

void TFormulaOnCanvas::Line(int x1, int y1, int x2, int y2) {
  FCanvas.MoveTo(x1, y1);
  FCanvas.LineTo(x2, y2);
}

void TFormulaOnCanvas::Polyline(const std::vector<TFormulaPoint>& points) {
  std::vector<TIntPoint> p;
  p.reserve(points.size());
  for (const auto& q : points) p.push_back({q.X, q.Y});
  FCanvas.Polyline(p);
}

void TFormulaOnCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  FCanvas.Arc(x1, y1, x2, y2, x3, y3, x4, y4);
}

void TFormulaOnCanvas::FillEllipse(int x1, int y1, int x2, int y2) {
  const TBrush saved = FCanvas.Brush;
  // The fill takes the pen's colour, so inside and outline match.
  FCanvas.Brush.Color = FCanvas.Pen.Color;
  FCanvas.Brush.Style = TBrushStyle::Solid;
  FCanvas.Ellipse(x1, y1, x2, y2);
  FCanvas.Brush = saved;
}

void TFormulaOnCanvas::FillRect(int x1, int y1, int x2, int y2, std::uint32_t color) {
  const TBrush saved = FCanvas.Brush;
  FCanvas.Brush.Color = color;
  FCanvas.Brush.Style = TBrushStyle::Solid;
  FCanvas.FillRect({x1, y1, x2, y2});
  FCanvas.Brush = saved;
}

}  // namespace vx
