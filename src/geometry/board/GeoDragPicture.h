// The board's pictures while a point is dragged. At the drag's first step
// everything that stays where it is gets drawn once: the pieces, grid,
// figures and measures into one bitmap, and the points as a stamp (the runs
// of pixels they set, their names' smoothed edges blended with what lies
// below at each step). Each step then copies that bitmap, draws the figures
// and measures that follow the point, sets the still points' stamp over
// them and draws the points that follow. Points stay on top of every
// figure; what changes is that the figures and measures that follow the
// point come over the still ones (and over discs and polygons, which in the
// whole picture mask what lies before them), and the still points and their
// names come under the moving ones. The board draws the whole picture again
// when the drag ends.
#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "geometry/board/GeoDraw.h"
#include "geometry/board/GeoDrawText.h"
#include "geometry/board/GeoPixels.h"

namespace vx::geo {

// What a picture of the board is drawn with.
struct TBoardDrawing {
  TGeoView View;
  TGeoLook Look;
  TPen Pen;
  TBrush Brush;
  TFont Font;
};

// Draws on the bitmap with the board's pen, brush and font (set on its
// canvas before and again after), the texts through `texts`.
template <class Draw>
void PaintBoard(TBitmap& bitmap, const TBoardDrawing& drawing, TTextBatch* texts, Draw draw) {
  TCanvas& canvas = bitmap.Canvas();
  auto reset = [&] {
    canvas.Pen = drawing.Pen;
    canvas.Brush = drawing.Brush;
    canvas.Font = drawing.Font;
  };
  reset();
  if (texts) texts->SetTarget(&bitmap);
  TGeoPainter painter(canvas, drawing.View, drawing.Look, texts);
  draw(painter);
  reset();
}

class TDragPicture {
 public:
  // Draws the picture of a drag step of `point` into `screen` (the board's
  // size, filled or not); false, with nothing drawn, when the construction
  // needs the whole picture (a piece follows the point).
  bool Draw(TBitmap& screen, const TGeoDocument& doc, const TPoint& point, const TBoardDrawing& drawing,
            TTextBatch& texts);
  // Forgets the picture (the drag ended, or an object's look changed).
  void Clear();
  bool Empty() const { return FPoint == nullptr; }

 private:
  bool Fits(const TGeoDocument& doc, const TPoint& point, const TBoardDrawing& drawing) const;
  void Make(const TGeoDocument& doc, const TPoint& point, const TBoardDrawing& drawing, TTextBatch& texts);

  const TPoint* FPoint = nullptr;
  TBoardDrawing FDrawing;
  std::size_t FObjects = 0;
  std::uint64_t FAppended = 0;
  bool FGrid = false, FAxes = false;
  double FGridStep = 0;
  bool FUsable = false;
  std::vector<TGeo*> FMoving;
  TBitmap FStill;  // pieces, grid, figures and measures that stay
  TStamp FPoints;  // the pixels the still points set
};

}  // namespace vx::geo
