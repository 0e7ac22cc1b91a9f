// Pieces and the board's arithmetic: turning and mirroring, the piece limit,
// the screen mapping, vertex snapping and the mosaic lattice.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "polygons/model/TngGeometry.h"
#include "support/ExpectNear.h"

using namespace vx::tng;

namespace {

TPart Square(std::uint8_t kind, double x, double y, double side) {
  TPart p;
  p.Kind = kind;
  p.AddPoint(x, y);
  p.AddPoint(x + side, y);
  p.AddPoint(x + side, y + side);
  p.AddPoint(x, y + side);
  return p;
}

}  // namespace

TEST(TngPart, TurnsAnticlockwiseMirrorsAndCopies) {
  TPart p = Square(pkMovable, 1, 1, 2);  // (1,1) (3,1) (3,3) (1,3)
  p.Rotate(std::numbers::pi / 2, 1, 1);
  ExpectNear(p.Points[1], {1, 3});
  ExpectNear(p.Points[2], {-1, 3});
  p.Mirror(0);
  ExpectNear(p.Points[2], {1, 3});
  ExpectNear(p.Points[0], {-1, 1});

  TTngDoc doc;
  TPart q;
  q.Board = &doc;
  p.Color = 77;
  p.TextureIndex = 2;
  p.Visible = false;
  q.Assign(p);
  EXPECT_EQ(q.Board, &doc);
  EXPECT_EQ(q.Count, 4);
  EXPECT_EQ(q.Color, 77);
  EXPECT_EQ(q.TextureIndex, 2);
  EXPECT_FALSE(q.Visible);
  EXPECT_EQ(q.Points[3], p.Points[3]);
}

TEST(TngPart, NeverHoldsMoreThanTheLimit) {
  TPart p;
  for (int i = 0; i < MaxVertices; ++i) ASSERT_TRUE(p.AddPoint(i, i));
  EXPECT_FALSE(p.AddPoint(1, 1));
  EXPECT_EQ(p.Count, MaxVertices);

  TTngDoc doc;
  for (int i = 0; i < MaxParts; ++i) ASSERT_NE(doc.Add(Square(pkMovable, i, 0, 1)), nullptr);
  EXPECT_TRUE(doc.Full());
  EXPECT_EQ(doc.Add(Square(pkMovable, 0, 0, 1)), nullptr);
  EXPECT_EQ(doc.Count(), MaxParts);
}

TEST(TngDoc, BringsAPieceToTheTop) {
  TTngDoc doc;
  for (int i = 0; i < 4; ++i) doc.Add(Square(pkMovable, i, 0, 1));
  EXPECT_EQ(doc.BringToTop(1), 3);
  const double xs[] = {0, 2, 3, 1};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(doc.Parts[i].Points[0].X, xs[i]);
  doc.Remove(0);
  EXPECT_EQ(doc.Count(), 3);
  EXPECT_EQ(doc.Parts[0].Points[0].X, 2);
}

TEST(TngView, MapsBetweenBoardAndScreen) {
  TTngDoc doc;
  doc.Scale = 2;
  doc.OriginX = 10;
  doc.OriginY = 20;
  struct Case { int w, h; double x, y; TIntPoint s; };
  const Case cases[] = {
      {400, 300, 10, 20, {200, 150}},
      {401, 301, 10, 20, {200, 150}},     // integer halves
      {400, 300, 15, 25, {210, 140}},     // y points up on the board
      {400, 300, 10.25, 20, {200, 150}},  // 200.5 rounds to even
      {400, 300, 10.75, 20, {202, 150}},
      {400, 300, 1e300, -1e300, {2147483647, 10000}},
      {400, 300, -1e300, 1e300, {-2147483647, -10000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    TTngView v{doc, c.w, c.h};
    EXPECT_EQ(v.ToScreen(c.x, c.y), c.s);
  }
  TTngView v{doc, 400, 300};
  ExpectNear(v.ToBoard(210, 140), {15, 25});
  EXPECT_EQ(RoundClamped(std::nan(""), -5, 5), 0);
}

TEST(TngSnap, ADroppedPieceMeetsTheClosestVertexWithinThirtyPixels) {
  TTngDoc doc;
  doc.Scale = 2;  // 30 pixels = 15 units
  doc.Add(Square(pkFixed, 0, 0, 10));
  doc.Add(Square(pkStock, 100, 0, 10));
  doc.Add(Square(pkMovable, 10 + 8, 0 + 3, 10));  // 8.5 units (17 px) from (10,0)
  auto s = FindVertexSnap(doc, 2);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Other, 0);
  EXPECT_DOUBLE_EQ(s->DX, -8);
  EXPECT_DOUBLE_EQ(s->DY, -3);

  doc.Scale = 4;  // the same gap is 34 px
  EXPECT_FALSE(FindVertexSnap(doc, 2));

  doc.Scale = 2;
  doc.Parts[2].Offset(61, -3);  // right vertex (89,0): 11 units from the stock's (100,0)
  s = FindVertexSnap(doc, 2);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Other, 1);
  EXPECT_DOUBLE_EQ(s->DX, 11);

  doc.Parts[2].Offset(-4, 0);  // (85,0): exactly 15 units (30 px) away: not nearer
  EXPECT_FALSE(FindVertexSnap(doc, 2));
}

TEST(TngLattice, DefaultsComeFromTheMovablePiecesBoundingBox) {
  TTngDoc doc;
  doc.Add(Square(pkFixed, -100, -100, 500));
  DefaultLattice(doc);
  EXPECT_EQ(doc.LatticeA, TXY{});  // no movable piece: nothing

  doc.Add(Square(pkMovable, 0.4, 0, 10));
  doc.Add(Square(pkMovable, 5, 2, 20.2));  // joint box x 0.4..25.2, y 0..22.2
  DefaultLattice(doc);
  EXPECT_EQ(doc.LatticeA, (TXY{25, 0}));
  EXPECT_EQ(doc.LatticeB, (TXY{0, -22}));

  doc.LatticeA = {3, 4};
  doc.LatticeB = {};
  DefaultLattice(doc);
  EXPECT_EQ(doc.LatticeA, (TXY{3, 4}));
  EXPECT_EQ(doc.LatticeB, (TXY{0, -22}));

  doc.Scale = 2;
  EXPECT_EQ(MosaicOffset(doc, 1, -1), (TIntPoint{6, 8 + 44}));
}

TEST(TngLattice, AVectorSnapsSoThatACopyOfAVertexMeetsAVertex) {
  // A quadrilateral with no symmetry: the copy moved by the vector must land
  // its vertex q on vertex p, with the vector's y pointing down the screen.
  TTngDoc doc;
  doc.Scale = 1;
  TPart p;
  p.Kind = pkMovable;
  p.AddPoint(0, 0);
  p.AddPoint(100, 0);
  p.AddPoint(130, 70);
  p.AddPoint(20, 50);
  doc.Add(p);
  // Translating (0,0) by (20, -50) on the screen (y down) lands on board (20, 50).
  TXY v{24, -47};
  ASSERT_TRUE(SnapLattice(doc, v));
  ExpectNear(v, {20, -50});

  TXY far{300, 300};
  EXPECT_FALSE(SnapLattice(doc, far));
  EXPECT_EQ(far, (TXY{300, 300}));
}

namespace {

// Alternate (even-odd) filling: is the point inside the polygon?
bool InsideEvenOdd(const std::vector<TIntPoint>& pts, double x, double y) {
  bool in = false;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    const double xi = pts[i].X, yi = pts[i].Y, xj = pts[j].X, yj = pts[j].Y;
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
  }
  return in;
}

}  // namespace

TEST(TngClip, CutsToTheRectangleKeepingTheAreaInside) {
  const TIntRect r{-100, -50, 300, 250};
  std::vector<TIntPoint> small{{0, 0}, {100, 0}, {50, 80}};
  const auto before = small;
  ClipPolygon(small, r);
  EXPECT_EQ(small, before);  // within the rectangle: untouched

  const std::vector<std::vector<TIntPoint>> shapes = {
      {{-2000000000, 2000000000}, {2000000000, 2000000000}, {0, -2000000000}},  // huge triangle
      {{-5000, -5000}, {5000, 5000}, {5000, -5000}, {-5000, 5000}},             // bow tie
      {{1000, 1000}, {2000, 1000}, {1500, 3000}},                               // wholly outside
      {{-400, 100}, {600, 100}, {600, 120}, {-400, 120}},                       // a bar across
  };
  for (const auto& shape : shapes) {
    std::vector<TIntPoint> cut = shape;
    ClipPolygon(cut, r);
    for (const TIntPoint& p : cut) {
      EXPECT_TRUE(p.X >= r.Left && p.X <= r.Right && p.Y >= r.Top && p.Y <= r.Bottom);
    }
    for (double y = r.Top + 0.5; y < r.Bottom; y += 7)
      for (double x = r.Left + 0.5; x < r.Right; x += 7)
        ASSERT_EQ(!cut.empty() && InsideEvenOdd(cut, x, y), InsideEvenOdd(shape, x, y)) << x << "," << y;
  }
}
