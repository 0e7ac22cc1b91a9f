/*
 * Keeps the unmoving part of the board between drag steps, so that a step repaints just what
 * depends on the held point. Draw is the way in: Fits compares the stored state with the current
 * one, Make rebuilds the stored pictures when they differ, and the step is then composed on the
 * screen from back to front. Make and Draw both paint through PaintBoard and share the caller's
 * text batch.
 */
#include "geometry/board/GeoDragPicture.h"

#include <algorithm>
#include <cstring>

#include "geometry/model/GeoEngine.h"

namespace vx::geo {

namespace {

using TLayer = TGeoPainter::TLayer;

bool SameFont(const TFont& a, const TFont& b) {
  return a.Name == b.Name && a.Height == b.Height && a.Color == b.Color && a.Bold == b.Bold &&
         a.Italic == b.Italic && a.Underline == b.Underline && a.StrikeOut == b.StrikeOut;
}

bool SameView(const TGeoView& a, const TGeoView& b) {
  return a.Width == b.Width && a.Height == b.Height && a.Scale == b.Scale && a.CenterX == b.CenterX &&
         a.CenterY == b.CenterY;
}

// Marked objects blink: their look changes with the tick's parity.
bool SameLook(const TGeoLook& a, const TGeoLook& b, bool blinking) {
  return a.BackColour == b.BackColour && a.GridColour == b.GridColour && a.Hovered == b.Hovered &&
         a.Highlight1 == b.Highlight1 && a.Highlight2 == b.Highlight2 &&
         (!blinking || a.BlinkTick % 2 == b.BlinkTick % 2);
}

bool SameDrawing(const TBoardDrawing& a, const TBoardDrawing& b, bool blinking) {
  return SameView(a.View, b.View) && SameLook(a.Look, b.Look, blinking) && a.Pen.Color == b.Pen.Color &&
         a.Pen.Width == b.Pen.Width && a.Pen.Style == b.Pen.Style && a.Pen.Mode == b.Pen.Mode &&
         a.Brush.Color == b.Brush.Color && a.Brush.Style == b.Brush.Style && a.Brush.Bitmap == b.Brush.Bitmap &&
         SameFont(a.Font, b.Font);
}

}  // namespace

void TDragPicture::Clear() {
  if (Empty()) return;
  // A null point is enough to make Fits fail, as it is compared with the address of a reference;
  // the fields not reset here may stay stale until Make overwrites them.
  FPoint = nullptr;
  FMoving.clear();
  FStill = TBitmap();
  FPoints = TStamp();
}

// Compares settings and counts, not the positions, colours or names of objects, so a change in
// those goes unnoticed until Clear. With a selection, blink ticks 4 and 6 match but 4 and 5 do
// not.
bool TDragPicture::Fits(const TGeoDocument& doc, const TPoint& point, const TBoardDrawing& drawing) const {
  return FPoint == &point && FObjects == doc.Objects().size() && FAppended == doc.AppendCount() &&
         FGrid == doc.ShowGrid && FAxes == doc.ShowAxes && FGridStep == doc.GridStep() &&
         SameDrawing(FDrawing, drawing, !doc.Selected().empty());
}

void TDragPicture::Make(const TGeoDocument& doc, const TPoint& point, const TBoardDrawing& drawing,
                        TTextBatch& texts) {
  Clear();
  FPoint = &point;
  FDrawing = drawing;
  FObjects = doc.Objects().size();
  FAppended = doc.AppendCount();
  FGrid = doc.ShowGrid;
  FAxes = doc.ShowAxes;
  FGridStep = doc.GridStep();
  FMoving = Dependants(point);
  // A piece is cut by the discs and polygons above it, and lies under the
  // grid: one that follows the point needs the whole picture.
  FUsable = std::none_of(FMoving.begin(), FMoving.end(), [](TGeo* obj) { return As<TPiece>(obj) != nullptr; });
  // The compared state is already stored, so later steps fit and are refused without running Make
  // again.
  if (!FUsable) return;
  const std::unordered_set<const TGeo*> moving(FMoving.begin(), FMoving.end());
  const int w = drawing.View.Width, h = drawing.View.Height;
  FStill = TBitmap(w, h, drawing.Look.BackColour);
  PaintBoard(FStill, drawing, &texts, [&](TGeoPainter& painter) {
    painter.DrawLayers(doc, doc.Objects(), TLayer::Pieces, TLayer::Measures, &moving);
  });
  // The still points drawn on black and on white: what they set, and how
  // much of what lies below their smoothed edges shows.
  TBitmap black(w, h, clBlack), white(w, h, clWhite);
  // An untouched pixel stays 0 on one and 255 on the other, a solid one is equal on both, and a
  // half-covered black edge gives about 0 and 128.
  for (TBitmap* layer : {&black, &white})
    PaintBoard(*layer, drawing, &texts, [&](TGeoPainter& painter) {
      painter.DrawLayers(doc, doc.Objects(), TLayer::Points, TLayer::Points, &moving);
    });
  // The batch still targets `white`, a local bitmap that is gone after the return.
  texts.SetTarget(nullptr);
  FPoints = CaptureStamp(black, white, 0, 0);
}

bool TDragPicture::Draw(TBitmap& screen, const TGeoDocument& doc, const TPoint& point,
                        const TBoardDrawing& drawing, TTextBatch& texts) {
  if (!Fits(doc, point, drawing)) Make(doc, point, drawing, texts);
  if (!FUsable) return false;
  const int w = drawing.View.Width, h = drawing.View.Height;
  if (screen.Width() != w || screen.Height() != h) screen = TBitmap(w, h, drawing.Look.BackColour);
  const TBitmap& still = FStill;
  TPixelRows rows = BitmapRows(screen);
  // Four bytes a pixel: a board 800 wide copies 3200 bytes a row. Fits has compared the view's
  // size, so both bitmaps have these dimensions.
  for (int y = 0; y < h; ++y) std::memcpy(rows.Row(y), still.ScanLine(y), std::size_t(w) * 4);
  // Starts above the grid layer, which is already in the copied bitmap and would otherwise cover
  // the still figures.
  PaintBoard(screen, drawing, &texts, [&](TGeoPainter& painter) {
    painter.DrawLayers(doc, FMoving, TLayer::Figures, TLayer::Measures);
  });
  // The still points, then those that follow.
  SetStamp(BitmapRows(screen), 0, 0, FPoints);
  PaintBoard(screen, drawing, &texts, [&](TGeoPainter& painter) {
    painter.DrawLayers(doc, FMoving, TLayer::Points, TLayer::Points);
  });
  return true;
}

}  // namespace vx::geo
