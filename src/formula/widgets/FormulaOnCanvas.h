// The formula canvas over the platform's canvas: formulas lay themselves out
// and paint on a widget's painter or on an off-screen bitmap through it.
//
//   TBitmap picture(200, 60);
//   picture.Canvas().Font.Name = "Times New Roman";
//   TFormulaOnCanvas canvas(picture.Canvas());
//   formula.Root->Measure(canvas);
//   formula.Root->Paint(canvas, 4, 2);
#pragma once
#include "formula/model/FormulaCanvas.h"
#include "platform/Canvas.h"

namespace vx {

class TFormulaOnCanvas : public TFormulaCanvas {
 public:
  // Draws on `canvas`, which must outlive this object. Font sizes in points
  // are turned into pixel heights; the canvas's own height is kept for its
  // own size, so that restoring the font gives back exactly that height.
  explicit TFormulaOnCanvas(TCanvas& canvas);

  TFormulaFont Font() const override;
  void SetFont(const TFormulaFont& font) override;
  TTextSize TextExtent(std::string_view text) override;
  void TextOut(int x, int y, std::string_view text) override;
  std::uint32_t PenColor() const override { return FCanvas.Pen.Color; }
  void SetPenColor(std::uint32_t color) override { FCanvas.Pen.Color = color; }
  void Line(int x1, int y1, int x2, int y2) override;
  void Polyline(const std::vector<TFormulaPoint>& points) override;
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
  void FillEllipse(int x1, int y1, int x2, int y2) override;
  void FillRect(int x1, int y1, int x2, int y2, std::uint32_t color) override;

 private:
  TCanvas& FCanvas;
  int FBaseSize;    // the points of the canvas font when we were made
  int FBaseHeight;  // and its height in pixels
};

}  // namespace vx
