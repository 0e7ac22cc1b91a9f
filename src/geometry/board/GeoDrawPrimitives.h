// Drawing primitives of the geometry board that stay safe and fast whatever
// the coordinates: segments and polygons are clipped to a box around the
// board before they reach the canvas (a point of a missing intersection lies
// billions of pixels away), and circles too large for the canvas are drawn
// as polylines over the part that can be seen. Also the texts of the values
// the board shows (two decimals, whole degrees).
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/Canvas.h"

namespace vx::geo {

// A rectangle of the screen plane that drawing is held to.
struct TClipBox {
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool Contains(TXY p) const { return p.X >= Left && p.X <= Right && p.Y >= Top && p.Y <= Bottom; }
};

// The box that drawing of a board of w x h pixels is held to: the board with a
// wide margin, so that what is drawn inside the board does not change, and
// nothing far away is walked pixel by pixel.
TClipBox DrawingBox(int w, int h);

// Cuts the segment a-b to the box; false when no part of it lies inside.
bool ClipSegment(TXY& a, TXY& b, const TClipBox& box);

// Cuts a closed polygon to the box (each side in turn), so that every pixel
// inside the box keeps its winding number. `out` receives the result.
void ClipPolygon(const std::vector<TXY>& poly, const TClipBox& box, std::vector<TXY>& out);

// Rounds to the nearest integer, halves to even, held within the int range.
int RoundPixel(double v);

// The canvas drawing of one board; `Width` and `Height` are the board's.
class TShapeDrawer {
 public:
  TShapeDrawer(TCanvas& canvas, int width, int height);

  TCanvas& Canvas() { return FCanvas; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }

  // A line with the canvas's pen from a to b (the last pixel left out, as the
  // canvas does). A line with both ends on the board is drawn exactly as
  // given; others are cut to the board's edges (a pixel beyond them) first.
  void Line(TXY a, TXY b);
  // The point's dot, the filled ellipse (x - 2, y - 2) - (x + 3, y + 3), in
  // one colour: set pixel by pixel with the canvas's one-pixel pen in copy
  // mode, else through the canvas's ellipse.
  void Dot(int x, int y, TColor colour);
  // A filled polygon with the canvas's pen and brush.
  void Polygon(const std::vector<TXY>& points, TFillMode mode);
  // The outline of the circle of radius r (pixels) around c; a filled disc
  // when fill is set (with the canvas's brush and raster mode). Circles whose
  // square fits the canvas go to its ellipse (a one-pixel solid outline set
  // straight into its bitmap, the same pixels); larger ones are cut to the
  // part near the board. A circle whose ring holds the whole board draws
  // nothing.
  void Circle(TXY c, double r, bool fill);
  // The arc of that circle counter-clockwise on the screen from the ray
  // through `from` to the ray through `to` (equal rays: the whole circle).
  void Arc(TXY c, double r, TXY from, TXY to);
  // The disc as a region of pixels, for pieces.
  TRegion DiscRegion(TXY c, double r);
  TRegion PolygonRegion(const std::vector<TXY>& points, TFillMode mode);

 private:
  // Whether a circle is small and near enough for the canvas's own ellipse.
  bool CanvasCircle(TXY c, double r) const;
  // Whether the board lies wholly inside the ring of the circle's outline
  // around (x, y), so that none of it shows.
  bool AroundBoard(int x, int y, int r) const;
  // The outline set straight into the canvas's bitmap, the pixels its
  // ellipse sets, when the pen is one solid pixel in copy mode; false when
  // the canvas has to draw it.
  bool ThinCircle(int x, int y, int r);
  // Whether the circle's square lies within the line box.
  bool OnBoard(TXY c, double r) const;
  // The parts of a circle that cross the line box, as angle intervals
  // (radians, counter-clockwise on the screen): the canvas then strokes
  // only what can be seen.
  void VisibleAngles(TXY c, double r, std::vector<std::pair<double, double>>& out) const;
  // The canvas's arc of the circle around (x, y) from angle `from` over `span`.
  void CanvasArc(int x, int y, int r, double from, double span);
  // Angles (radians, counter-clockwise on the screen) of the part of a large
  // circle that lies near the board; false when none does.
  bool NearAngles(TXY c, double r, double& from, double& span) const;
  // Points of a large circle from angle `from` over `span`.
  void CirclePoints(TXY c, double r, double from, double span, std::vector<TXY>& out) const;
  // A polygon that holds every pixel near the board that lies in the large
  // disc; false when the disc misses the board.
  bool LargeDiscPolygon(TXY c, double r, std::vector<TXY>& out) const;
  void Polyline(const std::vector<TXY>& points);
  void ToCanvasPoints(const std::vector<TXY>& points);

  TCanvas& FCanvas;
  int FWidth, FHeight;
  TClipBox FBox;      // polygons and circles are cut to this
  TClipBox FLineBox;  // lines are cut to this
  std::vector<TXY> FScratch, FClipped;
  std::vector<TIntPoint> FIntPoints;
  std::vector<std::pair<double, double>> FAngles;
};

// The value with exactly `decimals` decimals and "." ("2.35" for 2.345):
// rounded half away from zero on its 15 significant digits, so a value that
// prints as 2.345 rounds up as the pupil expects.
std::string FormatFixed(double value, int decimals);

}  // namespace vx::geo
