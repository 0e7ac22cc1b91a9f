// How objects look: point colours by kind and state, a vanishing
// intersection, blinking marks, discs and polygons combined with what lies
// below, pieces, vectors, and the texts of sizes and measures.
#include <cmath>

#include "BoardTestSupport.h"
#include "geometry/board/GeoDraw.h"
#include "geometry/board/GeoDrawText.h"
#include "platform/QtCanvas.h"
#include "geometry/model/GeoEngine.h"

namespace vx::geo::test {
namespace {

using DrawTest = BoardTest;

TEST_F(DrawTest, PointColoursShowTheirKind) {
  TPoint* o = TPoint::Create(doc(), 0, 0);
  TPoint* r = TPoint::Create(doc(), 2, 0);
  TCircle* circle = TCircle::Create(doc(), *o, *r);
  TPoint* onCircle = TPoint::Create(doc(), 0, 2, circle);
  TPoint* a = TPoint::Create(doc(), -3, -3);
  TPoint* b = TPoint::Create(doc(), 3, 3);
  TPoint* c = TPoint::Create(doc(), -3, 3);
  TPoint* d = TPoint::Create(doc(), 3, -3);
  TLine* ab = TLine::Create(doc(), *a, *b);
  TLine* cd = TLine::Create(doc(), *c, *d);
  TPoint* cross = TPoint::Create(doc(), 0.1, 0.1, ab, cd);
  Update(*cross);
  TPoint* image = TPoint::CreateImage(*r, {tkHomothety, o, -1});
  TPoint* hidden = TPoint::Create(doc(), 5, 1);
  hidden->SetFlags(0);
  board->Redraw();
  EXPECT_EQ(PixelAt(2, 0), FreePointColour);
  EXPECT_EQ(PixelAt(0, 2), BoundPointColour);
  EXPECT_EQ(PixelAt(0, 0), DependentPointColour);  // the intersection, drawn over the centre
  EXPECT_EQ(PixelAt(-2, 0), DependentPointColour);
  EXPECT_EQ(PixelAt(5, 1), clWhite);
  // The hovered point is light green.
  Hover(SX(2) + 3, SY(0) - 2);
  EXPECT_EQ(board->Hovered(), r);
  EXPECT_EQ(PixelAt(2, 0), HighlightColour);
  (void)onCircle;
  (void)image;
}

TEST_F(DrawTest, IntersectionOffASegmentVanishesAndComesBack) {
  TPoint* a = TPoint::Create(doc(), -2, 0);
  TPoint* b = TPoint::Create(doc(), 2, 0);
  TPoint* c = TPoint::Create(doc(), 0, -2);
  TPoint* d = TPoint::Create(doc(), 0, 2);
  TSegment* ab = TSegment::Create(doc(), *a, *b);
  TSegment* cd = TSegment::Create(doc(), *c, *d);
  TPoint* x = TPoint::Create(doc(), 0, 0, ab, cd);
  x->Name = "X";
  Update(*x);
  board->Redraw();
  EXPECT_EQ(PixelAt(0, 0), DependentPointColour);
  auto nameBox = [&] { return CountColour(SX(0), SY(0) - 25, SX(0) + 15, SY(0) - 8, clBlack); };
  EXPECT_GT(nameBox(), 0);
  // Drag c and d to the right: the segments stop crossing.
  c->X = d->X = 1;
  Update(*c);
  Update(*d);
  c->X = d->X = 3;
  Update(*c);
  Update(*d);
  board->Redraw();
  EXPECT_EQ(x->RootNo, -1);
  EXPECT_EQ(PixelAt(x->X, x->Y), clWhite);
  EXPECT_EQ(PixelAt(0, 0), clBlack);  // segment ab passes under where it was
  EXPECT_EQ(CountColour(SX(3) + 3, SY(0) - 25, SX(3) + 15, SY(0) - 8, clBlack), 0);  // no name either
  // A vanished point cannot be picked.
  Hover(SX(x->X), SY(x->Y) + 1);
  EXPECT_NE(board->Hovered(), x);
  c->X = d->X = 1;
  Update(*c);
  Update(*d);
  board->Redraw();
  EXPECT_EQ(x->RootNo, 0);
  EXPECT_EQ(PixelAt(1, 0), DependentPointColour);
}

TEST_F(DrawTest, MarkedObjectsBlinkBetweenTheirTwoLooks) {
  TPoint* a = TPoint::Create(doc(), -3, 1);
  TPoint* b = TPoint::Create(doc(), 3, 1);
  TSegment* s = TSegment::Create(doc(), *a, *b);
  a->SetFlags(a->Flags() | gfMarked);
  s->SetFlags(s->Flags() | gfMarked);
  board->Redraw();
  int tick0 = board->BlinkTag();
  board->BlinkTick();
  bool odd = (tick0 + 1) % 2;
  EXPECT_EQ(PixelAt(-3, 1), odd ? HighlightColour : clBlack);
  // Along the segment every pixel is black or the background, and each one
  // changes from one tick to the next.
  std::vector<TColor> first, second;
  for (int px = SX(-1); px < SX(1); ++px) first.push_back(Pixel(px, SY(1)));
  board->BlinkTick();
  EXPECT_EQ(PixelAt(-3, 1), odd ? clBlack : HighlightColour);
  for (int px = SX(-1); px < SX(1); ++px) second.push_back(Pixel(px, SY(1)));
  int blacks = 0;
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_TRUE(first[i] == clBlack || first[i] == clWhite) << i;
    EXPECT_NE(first[i], second[i]) << i;
    blacks += first[i] == clBlack;
  }
  EXPECT_GT(blacks, 10);
  EXPECT_LT(blacks, int(first.size()) - 10);
  // Unmarked again: solid black after the next redraw.
  doc().ClearMarks();
  EXPECT_EQ(PixelAt(0, 1), clBlack);
  EXPECT_EQ(PixelAt(0.1, 1), clBlack);
}

TEST_F(DrawTest, DiscsAndPolygonsAreAndedWithWhatLiesBelow) {
  TPoint* o1 = TPoint::Create(doc(), -1, 0);
  TPoint* r1 = TPoint::Create(doc(), 1, 0);
  TPoint* o2 = TPoint::Create(doc(), 1, 0.5);
  TPoint* r2 = TPoint::Create(doc(), 3, 0.5);
  for (TPoint* p : {o1, r1, o2, r2}) p->SetFlags(0);
  TPoint* s1 = TPoint::Create(doc(), -2, -1.5);
  TPoint* s2 = TPoint::Create(doc(), -2, 1.5);
  TSegment::Create(doc(), *s1, *s2);  // a line under the first disc
  TKrug* k1 = TKrug::Create(doc(), *o1, *r1);
  doc().FillColour = 0x00FFFF;
  TKrug* k2 = TKrug::Create(doc(), *o2, *r2);
  board->Redraw();
  EXPECT_EQ(k1->Colour, TGeoDocument::DefaultFillColour);
  EXPECT_EQ(PixelAt(-1.5, 0.3), TGeoDocument::DefaultFillColour);
  EXPECT_EQ(PixelAt(2, 0.5), 0x00FFFFu);
  EXPECT_EQ(PixelAt(0.3, 0.3), TGeoDocument::DefaultFillColour & 0x00FFFF);  // the overlap
  EXPECT_EQ(PixelAt(-2, 0.7), clBlack);  // the line stays visible under the disc
  // A polygon over both, then marked: cross-hatched, the gaps untouched.
  TPoint* p1 = TPoint::Create(doc(), -4, -3);
  TPoint* p2 = TPoint::Create(doc(), -3, -3);
  TPoint* p3 = TPoint::Create(doc(), -3, 3);
  TPolygon* poly = TPolygon::Create(doc());
  for (TPoint* v : {p1, p2, p3}) poly->AddVertex(*v);
  poly->Colour = 0xFF00FF;
  board->Redraw();
  EXPECT_EQ(PixelAt(-3.2, 0.1), 0xFF00FFu);
  poly->SetFlags(poly->Flags() | gfMarked);
  int inside = CountColour(SX(-3.12), SY(1), SX(-3.02), SY(-1), clWhite);
  int hatched = CountColour(SX(-3.12), SY(1), SX(-3.02), SY(-1), 0xFF00FF);
  EXPECT_GT(inside, 0);
  EXPECT_GT(hatched, 0);
  (void)k2;
}

TEST_F(DrawTest, PiecesAreCutByTheVisibleDiscsAndPolygons) {
  LoadFromFile(doc(), BoardData("pieces.geo"));
  ASSERT_EQ(Count<TPiece>(), 1);
  TPiece* piece = Last<TPiece>();
  const TColor red = clRed;
  auto at = [&](double x) { return PixelAt(x, 0.3); };
  // "10": inside the first disc, outside the second.
  EXPECT_EQ(at(-1.5), red);
  EXPECT_NE(at(1), red);
  EXPECT_NE(at(3.5), red);
  EXPECT_NE(at(-5), red);
  piece->Signature = "11";
  board->Redraw();
  EXPECT_EQ(at(1), red);
  EXPECT_NE(at(-1.5), red);
  piece->Signature = "01";
  board->Redraw();
  EXPECT_EQ(at(3.5), red);
  // Missing characters count as "0".
  piece->Signature = "1";
  board->Redraw();
  EXPECT_EQ(at(-1.5), red);
  EXPECT_NE(at(1), red);
  // A hidden disc no longer counts: the first character is the second disc's.
  doc().Objects()[4]->SetFlags(0);
  board->Redraw();
  EXPECT_EQ(at(1), red);
  EXPECT_EQ(at(3.5), red);
  EXPECT_NE(at(-5), red);
  // The signature of a position counts the same discs.
  EXPECT_EQ(board->SignatureAt(3.5, 0), "1");
  doc().Objects()[4]->SetFlags(gfVisible);
  EXPECT_EQ(board->SignatureAt(-1.5, 0), "10");
  EXPECT_EQ(board->SignatureAt(1, 0), "11");
  EXPECT_EQ(board->SignatureAt(9, 9), "00");
}

TEST_F(DrawTest, VectorsHaveTwoBarbsAndNothingAtZeroLength) {
  TPoint* a = TPoint::Create(doc(), 0, 0);
  TPoint* b = TPoint::Create(doc(), 4, 0);
  TVector* v = TVector::Create(doc(), *a, *b);
  v->Name = "v";
  board->Redraw();
  // The barbs end half a unit from the tip, about 18.4 degrees off the shaft.
  double angle = std::atan(1.0 / 3);
  for (int sign : {1, -1}) {
    double mx = 4 - 0.25 * std::cos(angle), my = sign * 0.25 * std::sin(angle);
    EXPECT_TRUE(ColourNear(SX(mx), SY(my), clBlack)) << sign;
  }
  EXPECT_EQ(PixelAt(3.75, 0.25), clWhite);
  b->X = 0;
  board->Redraw();
  EXPECT_EQ(CountColour(SX(-1), SY(1), SX(1), SY(-1), clBlack), 0);  // no name either
}

TEST_F(DrawTest, ValueTextsHaveTwoDecimalsAndWholeDegrees) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {2.345, 2, "2.35"},   {2.344, 2, "2.34"},   {-2.345, 2, "-2.35"},       {0, 2, "0.00"},
      {-0.001, 2, "0.00"},  {1e-20, 2, "0.00"},   {9.995, 2, "10.00"},        {3, 2, "3.00"},
      {123456.785, 2, "123456.79"}, {2147483647, 2, "2147483647.00"}, {89.6, 0, "90"}, {0.5, 0, "1"},
      {1.0 / 3, 2, "0.33"}, {12.5663706143592, 2, "12.57"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value;

  TPoint* a = TPoint::Create(doc(), 0, 0);
  TPoint* b = TPoint::Create(doc(), 2.345, 0);
  EXPECT_EQ(DistanceText(*TDistance::Create(doc(), *a, *b)), "2.35");
  double rad = 89.6 * std::acos(-1.0) / 180;
  TPoint* c = TPoint::Create(doc(), std::cos(rad), std::sin(rad));
  EXPECT_EQ(AngleDegreesText(*TAngle::Create(doc(), *b, *a, *c)), Cp("90°"));
}

// The picture of the board with one more text drawn by hand, as a measure or
// a size should draw it: font two sizes smaller for measures.
std::vector<TColor> WithText(BoardTest& t, TBulGeo& board, const std::string& text, int cx, int cy,
                             const std::string& fontName, int sizeDown) {
  board.Redraw();
  TBitmap copy = board.Picture();
  TCanvas& canvas = copy.Canvas();
  canvas.Font = board.Font;
  canvas.Font.SetSize(board.Font.Size() - sizeDown);
  if (!fontName.empty()) canvas.Font.Name = fontName;
  canvas.Brush.Style = TBrushStyle::Clear;
  TIntPoint size = canvas.TextExtent(text);
  canvas.TextOut(cx - size.X / 2, cy - size.Y / 2, text);
  std::vector<TColor> out;
  for (int y = 0; y < copy.Height(); ++y)
    for (int x = 0; x < copy.Width(); ++x) out.push_back(copy.Pixel(x, y));
  (void)t;
  return out;
}

TEST_F(DrawTest, NamedAngleShowsTheGreekLetterOfItsName) {
  TPoint* v = TPoint::Create(doc(), 0, 0);
  TPoint* a = TPoint::Create(doc(), 3, 0);
  TPoint* c = TPoint::Create(doc(), 0, 3);
  TAngle* angle = TAngle::Create(doc(), *a, *v, *c);
  // The caption sits at the vertex + 20 x (unit to A + unit to C).
  int cx = SX(0) + 20, cy = SY(0) - 20;
  angle->SetFlags(0);
  auto expected = WithText(*this, *board, "a", cx, cy, "Symbol", 2);  // Symbol "a" is alpha
  angle->SetFlags(gfVisible);
  angle->Name = "x";
  board->Redraw();
  // The sector lies under the caption: compare after drawing it by hand too.
  auto shown = Snapshot();
  angle->Name.clear();
  board->Redraw();
  auto unnamed = Snapshot();
  EXPECT_NE(shown, unnamed);
  // Both agree with the hand-drawn caption outside the sector's square.
  int differ = 0;
  for (int y = cy - 12; y < cy + 12; ++y)
    for (int x = cx - 12; x < cx + 12; ++x)
      if (std::hypot(x - SX(0), y - SY(0)) > 21) differ += shown[y * W + x] != expected[y * W + x];
  EXPECT_EQ(differ, 0);
  // The sector: pen grey, brush of the angle mark, the inner quarter only.
  EXPECT_EQ(Pixel(SX(0) + 8, SY(0) - 5), AngleBrushColour);
  EXPECT_EQ(Pixel(SX(0) - 8, SY(0) + 5), clWhite);
  EXPECT_EQ(Pixel(SX(0) + 8, SY(0) + 5), clWhite);
}

TEST_F(DrawTest, AngleSectorIsTheInnerOneWhicheverWayItRuns) {
  TPoint* v = TPoint::Create(doc(), 0, 0);
  TPoint* a = TPoint::Create(doc(), 3, 0);
  TPoint* c = TPoint::Create(doc(), 0, -3);
  TAngle::Create(doc(), *a, *v, *c);  // clockwise from A to C
  board->Redraw();
  EXPECT_EQ(Pixel(SX(0) + 8, SY(0) + 5), AngleBrushColour);
  EXPECT_EQ(Pixel(SX(0) - 8, SY(0) - 5), clWhite);
  EXPECT_EQ(Pixel(SX(0) + 8, SY(0) - 5), clWhite);
}

TEST_F(DrawTest, ShowSizePrintsTheAreaAtTheMiddleOfThePolygon) {
  std::vector<TPoint*> corners;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {4.0, 0.0}, {4.0, 3.0}}) corners.push_back(TPoint::Create(doc(), x, y));
  TPolygon* poly = TPolygon::Create(doc());
  for (TPoint* p : corners) {
    poly->AddVertex(*p);
    p->SetFlags(0);
  }
  poly->SetFlags(gfVisible);
  int cx = (SX(0) + SX(4) + SX(4)) / 3, cy = (SY(0) + SY(0) + SY(3)) / 3;
  auto expected = WithText(*this, *board, "6.00", cx, cy, "", 0);
  poly->SetFlags(gfVisible | gfShowSize);
  EXPECT_EQ(Snapshot(), expected);
}

// The laid-out texts kept between pictures: once the store is full of an
// earlier picture's texts (a drag's changing values), a picture draws just as
// a fresh store draws it, and so does one with more texts than the store keeps.
TEST(TextBatch, AFullStoreDrawsAsAFreshOne) {
  auto picture = [](TTextBatch& batch, const std::string& prefix, int count) {
    TBitmap bitmap(400, 300, clWhite);
    batch.SetTarget(&bitmap);
    TFont font;
    for (int i = 0; i < count; ++i) batch.Add(font, (i * 37) % 380, (i * 13) % 290, prefix + std::to_string(i));
    batch.Flush();
    batch.SetTarget(nullptr);
    return ImageOf(bitmap);
  };
  TTextBatch used;
  for (int frame = 0; frame < 3; ++frame) picture(used, "d" + std::to_string(frame) + "=", 2000);
  for (const int count : {50, 6000}) {
    TTextBatch fresh;
    EXPECT_TRUE(picture(used, "AB", count) == picture(fresh, "AB", count)) << count;
  }
}

}  // namespace
}  // namespace vx::geo::test
