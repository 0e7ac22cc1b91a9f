// The board's view: coordinate mapping, scale and grid steps, grid lines with
// their thinning, axes with ticks, lines drawn around the visible part only,
// and coordinates far outside the view.
#include <QImage>
#include <QPixmap>

#include <cmath>

#include "BoardTestSupport.h"
#include "geometry/model/GeoEngine.h"

namespace vx::geo::test {
namespace {

using ViewTest = BoardTest;

TEST_F(ViewTest, MapsPixelsAndWorldWithTheCentreInTheMiddle) {
  EXPECT_EQ(SX(0), 431);
  EXPECT_EQ(SY(0), 290);
  EXPECT_EQ(SX(1), 471);
  EXPECT_EQ(SY(1), 250);  // y grows upward
  EXPECT_DOUBLE_EQ(board->ScreenToWorldX(471), 1);
  EXPECT_DOUBLE_EQ(board->ScreenToWorldY(330), -1);
  board->SetCenter(2, -1);
  EXPECT_EQ(SX(2), 431);
  EXPECT_EQ(SY(-1), 290);
  EXPECT_DOUBLE_EQ(board->ScreenToWorldX(431), 2);
  // Halves round to even.
  board->SetCenter(0.5, 0);
  board->SetScale(1);
  EXPECT_EQ(SX(0), 430);  // 430.5
  EXPECT_EQ(SX(2), 432);  // 432.5
  // Far positions are clamped, never overflowing.
  EXPECT_EQ(SX(1e300), 2147483647);
  EXPECT_EQ(SX(-1e300), -2147483647);
  EXPECT_EQ(SY(1e9), -10000);
  EXPECT_EQ(SY(-1e9), 10000);
}

TEST_F(ViewTest, PaintShowsThePictureAndTakesTheControlsColour) {
  TPoint* a = TPoint::Create(doc(), -2, 0);
  TPoint* b = TPoint::Create(doc(), 2, 1);
  TSegment::Create(doc(), *a, *b);
  board->SetColor(0xC2EDFF);
  QImage shown = board->grab().toImage();
  ASSERT_EQ(shown.size(), QSize(W, H));
  const TBitmap& picture = board->Picture();
  int differ = 0;
  for (int y = 0; y < H; y += 3)
    for (int x = 0; x < W; x += 3) differ += FromQColor(shown.pixelColor(x, y)) != picture.Pixel(x, y);
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(Pixel(5, 5), 0xC2EDFFu);
  EXPECT_EQ(PixelAt(-2, 0), FreePointColour);
}

TEST_F(ViewTest, ScaleSetsGridStepAndHitTolerance) {
  struct Case {
    double scale, step;
  } cases[] = {{40, 1}, {400, 0.1}, {4, 10}, {5, 1}, {4000, 0.01}, {0.4, 100}, {39, 1}, {41, 1}};
  for (const Case& c : cases) {
    board->SetScale(c.scale);
    EXPECT_DOUBLE_EQ(board->GridStep(), c.step) << "scale " << c.scale;
    EXPECT_DOUBLE_EQ(board->HitTol(), 10 / c.scale) << "scale " << c.scale;
  }
}

TEST_F(ViewTest, GridLinesAreThinnedWhenTheyComeClose) {
  board->SetShowGrid(true);
  const TColor grid = board->GridColour;
  const int row = 103;  // no horizontal grid line runs here at these scales
  struct Case {
    double scale;
    double drawn, skipped;  // world x of a drawn and of a left-out line (-1: none left out)
  } cases[] = {
      {40, 1, -1},     // 40 pixels apart: every line
      {400, 0.1, -1},  // step 0.1, 40 pixels
      {4, 10, -1},     // step 10, 40 pixels
      {5, 2, 1},       // step 1, 5 pixels: every second line
      {4.5, 5, 1},     // step 1, 4.5 pixels: every fifth line
  };
  for (const Case& c : cases) {
    board->SetScale(c.scale);
    EXPECT_EQ(Pixel(SX(c.drawn), row), grid) << "scale " << c.scale;
    EXPECT_EQ(Pixel(SX(0), row), grid) << "scale " << c.scale;
    if (c.skipped >= 0) {
      EXPECT_EQ(Pixel(SX(c.skipped), row), clWhite) << "scale " << c.scale;
    }
  }
  // Panned: the lines follow the world, up to the board's edges.
  board->SetScale(40);
  board->SetCenter(100.25, -50.5);
  EXPECT_EQ(Pixel(SX(100), row), grid);
  EXPECT_EQ(Pixel(SX(100.5), row), clWhite);
  EXPECT_EQ(Pixel(SX(std::ceil(board->ScreenToWorldX(0))), row), grid);
  EXPECT_EQ(Pixel(SX(std::floor(board->ScreenToWorldX(W - 1))), row), grid);
  EXPECT_EQ(Pixel(200, SY(-50)), grid);
  EXPECT_EQ(Pixel(200, SY(-50.5)), clWhite);
}

TEST_F(ViewTest, ExtremeScalesAndCentresDrawWithoutEndlessGrids) {
  TPoint* a = TPoint::Create(doc(), 1, 1);
  TPoint* b = TPoint::Create(doc(), 2, 3);
  TLine::Create(doc(), *a, *b);
  TCircle::Create(doc(), *a, *b);
  board->SetShowGrid(true);
  board->SetShowAxes(true);
  for (double scale : {1e-320, 1e-300, 1e-5, 1e5, 1e300}) {
    board->SetScale(scale);
    for (auto [x, y] : {std::pair{0.0, 0.0}, {1e18, -1e18}, {-1e300, 1e300}}) {
      board->SetCenter(x, y);
      board->Picture();  // drawn, in a bounded time
    }
  }
  // Grid lines closer than a pixel are not drawn at all; at a huge scale the
  // grid follows the scale down to its small step.
  board->SetCenter(0, 0);
  board->SetScale(1e-320);
  EXPECT_EQ(CountColour(0, 0, W, H, board->GridColour), 0);
  board->SetScale(1e5);
  EXPECT_DOUBLE_EQ(board->GridStep(), 0.001);
  EXPECT_EQ(Pixel(SX(0.001), 100), board->GridColour);
}

TEST_F(ViewTest, AxesHaveTicksThinnedByTheirSpacing) {
  board->SetShowAxes(true);
  // Axes across the whole board through the origin.
  EXPECT_EQ(Pixel(SX(0), 5), clBlack);
  EXPECT_EQ(Pixel(SX(0), H - 5), clBlack);
  EXPECT_EQ(Pixel(5, SY(0)), clBlack);
  EXPECT_EQ(Pixel(W - 5, SY(0)), clBlack);
  // Scale 40: a tick at every unit, 3 pixels to each side of the axis (the
  // last pixel of a line is left out).
  EXPECT_EQ(Pixel(SX(1), SY(0) - 3), clBlack);
  EXPECT_EQ(Pixel(SX(1), SY(0) - 4), clWhite);
  EXPECT_EQ(Pixel(SX(0) + 2, SY(2)), clBlack);
  EXPECT_EQ(Pixel(SX(0) - 3, SY(2)), clBlack);
  // A number under the tick of 1 and left of the tick of 2: dark pixels there.
  EXPECT_GT(CountColour(SX(1) - 8, SY(0) + 4, SX(1) + 8, SY(0) + 22, clBlack), 5);
  EXPECT_GT(CountColour(SX(0) - 20, SY(2) - 8, SX(0) - 5, SY(2) + 12, clBlack), 5);
  // Scale 5 (5 pixels apart): every tenth tick only.
  board->SetScale(5);
  EXPECT_EQ(Pixel(SX(10), SY(0) - 3), clBlack);
  EXPECT_EQ(Pixel(SX(2), SY(0) - 3), clWhite);
  EXPECT_EQ(Pixel(SX(0) - 3, SY(20)), clBlack);
  EXPECT_EQ(Pixel(SX(0) - 3, SY(4)), clWhite);
}

// A line through the pixel (fx, fy) in the direction (px, py), on hidden points.
TLine* LineThrough(TBulGeo& board, TGeoDocument& doc, double fx, double fy, double px, double py) {
  double x1 = board.ScreenToWorldX(fx), y1 = board.ScreenToWorldY(fy);
  double x2 = board.ScreenToWorldX(fx + px), y2 = board.ScreenToWorldY(fy + py);
  TPoint* a = TPoint::Create(doc, x1, y1);
  TPoint* b = TPoint::Create(doc, x2, y2);
  a->SetFlags(0);
  b->SetFlags(0);
  return TLine::Create(doc, *a, *b);
}

TEST_F(ViewTest, LinesAreDrawnOnlyWhileTheFootOfTheCentreIsNearTheBoard) {
  auto empty = Snapshot();
  // Normal at 60 degrees up and right; its foot 150 pixels above the board.
  double ux = 0.5, uy = -std::sqrt(3.0) / 2;
  double d150 = (290 + 150) / -uy, d50 = (290 + 50) / -uy;
  TLine* far = LineThrough(*board, doc(), 431 + ux * d150, 290 + uy * d150, -uy, ux);
  board->Redraw();
  EXPECT_EQ(Snapshot(), empty);
  far->SetFlags(0);
  // The same direction with its foot 50 pixels above: drawn, and it cuts the
  // top right corner of the board.
  LineThrough(*board, doc(), 431 + ux * d50, 290 + uy * d50, -uy, ux);
  board->Redraw();
  double fx = 431 + ux * d50, fy = 290 + uy * d50;
  int px = int(std::lround(fx + 150 * -uy)), py = int(std::lround(fy + 150 * ux));
  EXPECT_TRUE(ColourNear(px, py, clBlack)) << px << "," << py;
}

TEST_F(ViewTest, RaysStartAtTheirFirstPoint) {
  TPoint* a = TPoint::Create(doc(), 0, 0);
  TPoint* b = TPoint::Create(doc(), 1, 0);
  TLuch::Create(doc(), *a, *b);
  board->Redraw();
  EXPECT_EQ(Pixel(SX(-3), SY(0)), clWhite);
  EXPECT_EQ(Pixel(SX(5), SY(0)), clBlack);
  EXPECT_EQ(Pixel(W - 1, SY(0)), clBlack);
  // A ray that starts far to the left and points right crosses the whole board.
  a->X = -1e9;
  board->Redraw();
  EXPECT_EQ(Pixel(0, SY(0)), clBlack);
  EXPECT_EQ(Pixel(W - 1, SY(0)), clBlack);
}

TEST_F(ViewTest, FiguresThroughFarAwayPointsAreDrawnSafely) {
  // Points where a missing intersection puts them, and beyond.
  TPoint* o = TPoint::Create(doc(), 0, 0);
  TPoint* far = TPoint::Create(doc(), 1e12, 1e12);
  TPoint* huge = TPoint::Create(doc(), -1e300, -1e300);
  TSegment::Create(doc(), *o, *far);
  TSegment::Create(doc(), *huge, *o);
  TCircle::Create(doc(), *far, *o);   // a radius of billions of pixels through the origin
  TArc::Create(doc(), *far, *o, *o);
  TKrug::Create(doc(), *huge, *o);
  TPolygon* poly = TPolygon::Create(doc());
  poly->AddVertex(*o);
  poly->AddVertex(*far);
  poly->AddVertex(*huge);
  TVector::Create(doc(), *o, *far);
  TDistance::Create(doc(), *o, *far);
  TAngle::Create(doc(), *far, *o, *huge);
  board->Redraw();
  // The segment to the far point keeps its direction (45 degrees).
  EXPECT_TRUE(ColourNear(SX(2), SY(2), clBlack));
  // The huge circle through the origin passes there as an almost straight
  // line perpendicular to the direction of its centre.
  EXPECT_TRUE(ColourNear(SX(-2), SY(2), clBlack));
  EXPECT_TRUE(ColourNear(SX(2), SY(-2), clBlack));
}

TEST_F(ViewTest, CirclesPartlyOffTheBoardShowEveryVisiblePart) {
  // Circles and an arc that cross the board's edges and corners; every
  // visible pixel of theirs is drawn, and nothing beyond an arc's ends.
  struct Case {
    double cx, cy, r;
  } cases[] = {{10, 0, 3}, {-10, 7, 2.5}, {0, 0, 9}, {12, -8, 4}, {0, -30, 26}};
  const double pi = std::acos(-1.0);
  for (const Case& c : cases) {
    TPoint* o = TPoint::Create(doc(), c.cx, c.cy);
    TPoint* r = TPoint::Create(doc(), c.cx + c.r, c.cy);
    TCircle* circle = TCircle::Create(doc(), *o, *r);
    o->SetFlags(0);
    r->SetFlags(0);
    board->Redraw();
    int checked = 0;
    for (int deg = 0; deg < 360; deg += 5) {
      int px = SX(c.cx + c.r * std::cos(deg * pi / 180)), py = SY(c.cy + c.r * std::sin(deg * pi / 180));
      if (px < 2 || py < 2 || px >= W - 2 || py >= H - 2) continue;
      ++checked;
      EXPECT_TRUE(ColourNear(px, py, clBlack)) << c.cx << "," << c.cy << " at " << deg;
    }
    EXPECT_GT(checked, 5);
    circle->SetFlags(0);
  }
  // The upper half of the circle around (10, 0), as an arc from its right to
  // its left end (counter-clockwise).
  TPoint* o = TPoint::Create(doc(), 10, 0);
  TPoint* s = TPoint::Create(doc(), 13, 0);
  TPoint* e = TPoint::Create(doc(), 7, 0);
  TArc::Create(doc(), *o, *s, *e);
  for (TPoint* p : {o, s, e}) p->SetFlags(0);
  board->Redraw();
  for (int deg = 5; deg < 360; deg += 5) {
    int px = SX(10 + 3 * std::cos(deg * pi / 180)), py = SY(3 * std::sin(deg * pi / 180));
    if (px >= W - 3 || deg % 180 == 0) continue;
    EXPECT_EQ(ColourNear(px, py, clBlack), deg < 180) << deg;
  }
}

TEST_F(ViewTest, PointsDrawOnTopAndPiecesAtTheBottom) {
  TPoint* a = TPoint::Create(doc(), 0, 0);
  TPoint* b = TPoint::Create(doc(), 3, 0);
  TPoint* c = TPoint::Create(doc(), 0, 3);
  TSegment::Create(doc(), *b, *c);
  TPiece* piece = TPiece::Create(doc(), "");
  piece->Colour = clRed;
  TPoint* m = TPoint::Create(doc(), 1.5, 1.5);  // a point on the segment, made after it
  (void)a;
  board->SetShowGrid(true);
  EXPECT_EQ(PixelAt(1.5, 1.5), FreePointColour);
  EXPECT_EQ(PixelAt(1, 2), clBlack);              // the segment over the piece
  EXPECT_EQ(Pixel(SX(1), SY(0.5)), board->GridColour);  // the grid over the piece
  EXPECT_EQ(PixelAt(0.5, 0.25), clRed);
  (void)m;
}

}  // namespace
}  // namespace vx::geo::test
