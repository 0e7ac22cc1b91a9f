// The board's own pixel drawing against the canvas drawing it stands in
// for, pixel for pixel: circle outlines set straight into the bitmap, angle
// sectors set from stamps, and the pictures of a drag against the whole
// picture of the same moment.
#include <functional>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "geometry/board/GeoDraw.h"
#include "geometry/board/GeoDrawPrimitives.h"
#include "geometry/model/GeoEngine.h"

namespace vx::geo::test {
namespace {

constexpr int kW = 120, kH = 90;

// The pixels of `small` that differ from those of `big` at an offset.
int Differences(const TBitmap& small, const TBitmap& big, int ox = 0, int oy = 0) {
  int n = 0;
  for (int y = 0; y < small.Height(); ++y)
    for (int x = 0; x < small.Width(); ++x)
      if (small.Pixel(x, y) != big.Pixel(x + ox, y + oy)) ++n;
  return n;
}

void ThinPen(TCanvas& canvas) {
  canvas.Pen.Color = clRed;
  canvas.Pen.Width = 1;
  canvas.Brush.Style = TBrushStyle::Clear;
}

int CountPixels(const TBitmap& bitmap, TColor colour) {
  int n = 0;
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) n += bitmap.Pixel(x, y) == colour;
  return n;
}

struct TCircleCase {
  std::string Where;
  int X, Y, R;
};

// Each circle on a small board against the canvas's ellipse of it (which
// the canvas cuts to the bitmap): every radius up to 60 around the middle
// (cut by the edges from 46 on), and circles cut by each edge and corner,
// around the board, holding it inside their ring, and far larger than it.
TEST(BoardPixels, CircleOutlinesSetTheCanvasEllipsePixelsWhereverTheyAreCut) {
  std::vector<TCircleCase> cases = {
      {"cut by the left edge", 5, 45, 30},    {"cut by the right edge", 115, 45, 30},
      {"cut by the top edge", 60, 3, 30},     {"cut by the bottom edge", 60, 88, 40},
      {"centre off the board", -20, 40, 35},  {"at a corner", 118, 88, 50},
      {"around the board", 60, 45, 80},       {"the board inside its ring", 60, 45, 400},
      {"centre far off, one arc in", -300, 45, 310}, {"touching a corner", -100, -100, 142},
      {"large, across the top", 60, -1000, 1040},   {"large, across the left edge", -5000, 45, 5010},
      {"large, through the middle", 5000, -5000, 7064},
  };
  for (int r = 1; r <= 60; ++r) cases.push_back({"radius " + std::to_string(r), 60, 45, r});
  for (const TCircleCase& c : cases) {
    TBitmap board(kW, kH, clWhite);
    ThinPen(board.Canvas());
    TShapeDrawer(board.Canvas(), kW, kH).Circle({double(c.X), double(c.Y)}, c.R, false);

    TBitmap canvas(kW, kH, clWhite);
    ThinPen(canvas.Canvas());
    canvas.Canvas().Ellipse(c.X - c.R, c.Y - c.R, c.X + c.R, c.Y + c.R);
    EXPECT_EQ(Differences(board, canvas), 0) << c.Where;
  }
}

// A polygon next to the board draws nothing; one that reaches in by a pixel
// draws there what the canvas draws.
TEST(BoardPixels, PolygonsBesideTheBoardAreLeftOutAndThoseReachingInAreDrawn) {
  const std::vector<std::vector<TXY>> polygons = {
      {{-30, 10}, {-1, 10}, {-1, 40}},      {{-30, 10}, {0, 10}, {0, 40}},
      {{kW, 10}, {kW + 30, 10}, {kW, 40}},  {{kW - 1, 10}, {kW + 30, 10}, {kW - 1, 40}},
      {{10, -20}, {50, -1}, {30, -20}},     {{10, -20}, {50, 1}, {30, -20}},
      {{10, kH + 20}, {50, kH}, {30, kH}},  {{10, kH + 20}, {50, kH - 1}, {30, kH}},
      {{-50, -50}, {kW + 50, -50}, {kW + 50, kH + 50}, {-50, kH + 50}},
  };
  for (std::size_t i = 0; i < polygons.size(); ++i) {
    TBitmap shaped(kW, kH, clWhite), canvas(kW, kH, clWhite);
    for (TBitmap* b : {&shaped, &canvas}) {
      b->Canvas().Pen.Color = clRed;
      b->Canvas().Brush.Color = clBlue;
    }
    TShapeDrawer(shaped.Canvas(), kW, kH).Polygon(polygons[i], TFillMode::Alternate);
    std::vector<TIntPoint> points;
    for (TXY p : polygons[i]) points.push_back({int(p.X), int(p.Y)});
    canvas.Canvas().Polygon(points);
    EXPECT_EQ(Differences(shaped, canvas), 0) << i;
  }
}

class TNoTexts : public TTextOutput {
 public:
  TIntPoint Extent(const TFont&, const std::string&) override { return {0, 0}; }
  void Add(const TFont&, int, int, const std::string&) override {}
};

struct TSectorCase {
  std::string Where;
  int VX, VY;            // the vertex, in pixels
  int AX, AY, CX, CY;    // the side points, from the vertex
};

// An angle's sector drawn by the painter (from a stamp, made at the first
// vertex with those sides) against the same painter on a clipped canvas,
// which draws the canvas's pie every time. Sides recur at other vertices,
// cut by the edges.
TEST(BoardPixels, AngleSectorsFromStampsMatchTheCanvasPieAtEveryVertex) {
  const std::vector<TSectorCase> cases = {
      {"acute, in the middle", 60, 45, 50, 0, 30, -40},
      {"acute, cut by the left edge", 4, 45, 50, 0, 30, -40},
      {"acute, at the top left corner", 2, 3, 50, 0, 30, -40},
      {"acute, at the bottom right corner", 118, 88, 50, 0, 30, -40},
      {"obtuse, the other way round", 60, 45, -30, -30, 40, 5},
      {"obtuse, cut by the bottom edge", 70, 86, -30, -30, 40, 5},
      {"right angle", 30, 30, 0, 25, 25, 0},
      {"right angle, cut by the right edge", 117, 30, 0, 25, 25, 0},
  };
  for (const TSectorCase& c : cases) {
    TGeoDocument doc;
    TGeoView view;
    view.Width = kW;
    view.Height = kH;
    view.Scale = 1;
    auto at = [&](int px, int py) { return TPoint::Create(doc, view.ScreenToWorldX(px), view.ScreenToWorldY(py)); };
    TPoint* vertex = at(c.VX, c.VY);
    TAngle* angle = TAngle::Create(doc, *at(c.VX + c.AX, c.VY + c.AY), *vertex, *at(c.VX + c.CX, c.VY + c.CY));
    TNoTexts noTexts;
    auto draw = [&](TBitmap& bitmap) {
      TGeoPainter(bitmap.Canvas(), view, TGeoLook(), &noTexts).Draw(*angle);
    };
    TBitmap stamped(kW, kH, clWhite), drawn(kW, kH, clWhite);
    draw(stamped);
    drawn.Canvas().SetClipRect({0, 0, kW, kH});
    draw(drawn);
    EXPECT_GT(CountPixels(drawn, AngleBrushColour), 0) << c.Where;
    EXPECT_EQ(Differences(stamped, drawn), 0) << c.Where;
  }
}

// A construction in two halves: on the left what stays while P moves, on
// the right P with what follows it, among points that stay. Nothing of the
// one half comes near the other, so the order in which a drag draws them
// does not show.
struct TTwoHalves {
  TPoint* P;
  TSegment* StillSegment;
};

TTwoHalves TwoHalves(TGeoDocument& doc, bool piece) {
  auto named = [&](double x, double y, const char* name) {
    TPoint* p = TPoint::Create(doc, x, y);
    p->Name = name;
    return p;
  };
  TPoint *a = named(-8, 4, "A"), *b = named(-3, 5, "B"), *c = named(-6, 1, "C");
  TSegment* ab = TSegment::Create(doc, *a, *b);
  TCircle::Create(doc, *c, *b);
  TPolygon* abc = TPolygon::Create(doc);
  for (TPoint* v : {a, b, c}) abc->AddVertex(*v);
  TDistance::Create(doc, *a, *b);
  TAngle::Create(doc, *a, *c, *b);
  TPoint *p = named(4, 1, "P"), *q = named(8, 3, "Q"), *r = named(6, -3, "R");
  TSegment* pq = TSegment::Create(doc, *p, *q);
  TCircle1::Create(doc, *p, 1.5);
  TDistance::Create(doc, *p, *q);
  TAngle::Create(doc, *q, *p, *r);
  TPolygon* pqr = TPolygon::Create(doc);
  for (TPoint* v : {p, q, r}) pqr->AddVertex(*v);
  TPoint::Create(doc, 5, 2, pq)->Name = "M";
  if (piece) {
    TKrug::Create(doc, *p, *q);
    TPiece::Create(doc, "10");
  }
  Update(*p);
  return {p, ab};
}

class DragPictureTest : public BoardTest {
 protected:
  // A drag of P through `steps` (pixel offsets from where it is taken); the
  // picture of the last step against the whole picture once it is dropped
  // there. `during` runs after the first step.
  void DragAndCompare(TPoint& p, std::initializer_list<TIntPoint> steps, const std::function<void()>& during = {}) {
    const int px = SX(p.X), py = SY(p.Y);
    Hover(px, py);
    Press(px, py);
    ASSERT_EQ(board->Input().Dragged(), &p);
    bool first = true;
    for (TIntPoint s : steps) {
      Drag(px + s.X, py + s.Y);
      if (first && during) during();
      first = false;
    }
    const std::vector<TColor> dragged = Snapshot();
    const TIntPoint last = *(steps.end() - 1);
    Release(px + last.X, py + last.Y);
    ASSERT_EQ(board->Input().Dragged(), nullptr);
    const std::vector<TColor> whole = Snapshot();
    int differences = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) differences += dragged[i] != whole[i];
    EXPECT_EQ(differences, 0);
  }
};

TEST_F(DragPictureTest, EachStepShowsEveryObjectAsTheWholePictureDoes) {
  for (bool piece : {false, true}) {
    SCOPED_TRACE(piece ? "a piece follows the point: whole pictures" : "the picture of what stays");
    SetUp();
    TTwoHalves c = TwoHalves(doc(), piece);
    DragAndCompare(*c.P, {{10, 5}});
    DragAndCompare(*c.P, {{10, 5}, {25, -12}, {-30, 20}});
  }
}

TEST_F(DragPictureTest, AnObjectThatStaysButChangesDuringTheDragIsDrawnAnew) {
  TTwoHalves c = TwoHalves(doc(), false);
  DragAndCompare(*c.P, {{10, 5}, {20, 10}}, [&] { c.StillSegment->SetFlags(c.StillSegment->Flags() & ~gfVisible); });
  DragAndCompare(*c.P, {{10, 5}, {20, 10}}, [&] { board->SetScale(board->Scale() * 1.25); });
  // A page's script recolours a figure and asks for a new picture.
  DragAndCompare(*c.P, {{10, 5}, {20, 10}}, [&] {
    As<TFigure>(doc().Objects()[4])->Colour = clRed;
    board->Redraw();
  });
}

}  // namespace
}  // namespace vx::geo::test
