// The construction engine: intersections and their roots, transformations,
// projections, polygons, images of figures and updating dependent points.
#include <cmath>
#include <functional>
#include <numbers>

#include "GeoTestSupport.h"
#include "geometry/model/GeoConstructions.h"
#include "geometry/model/GeoEngine.h"
#include "platform/Random.h"

namespace vx::geo::test {
namespace {

// Checks the geometry engine on small figures whose answers can be worked out by hand. One group
// of tests calls the calculations directly: Intersect, TransformPoint, Project, SegmentDistance
// and the polygon functions. The other builds chains of dependent points, moves one through Drag,
// and checks that Update carried the change through the figures to the points that rest on them.
// Objects are appended to the document's list as they are created, and updating relies on that
// order, so what a figure rests on has to be created before it. A calculation without an answer
// either returns false and leaves its outputs alone or gives a far away position, depending on the
// case.
class GeoEngine : public ::testing::Test {
 protected:
  TPoint* P(double x, double y) { return TPoint::Create(doc, x, y); }
  // The vertices first: a polygon stands after its vertices.
  TPolygon* Polygon(std::initializer_list<TXY> vs) {
    // Collected first so that every vertex is already in the document's list when the polygon is
    // created.
    std::vector<TPoint*> pts;
    for (TXY v : vs) pts.push_back(P(v.X, v.Y));
    TPolygon* poly = TPolygon::Create(doc);
    for (TPoint* p : pts) poly->AddVertex(*p);
    return poly;
  }
  // Moves a point as the hand tool does.
  void Drag(TPoint* p, double x, double y) {
    p->X = x;
    p->Y = y;
    Update(*p);
  }
  // GoogleTest builds a new fixture for each test, so the list starts empty each time, but the
  // rows of one table share it and their figures pile up.
  TGeoDocument doc;
};

enum TKind { kLine, kLuch, kSegment, kVector };

// Lets a table row name its figure kind as plain data. All four kinds are defined by two points
// and share the base TFigureLine.
TFigureLine* MakeStraight(TGeoDocument& doc, TKind kind, TPoint& a, TPoint& b) {
  switch (kind) {
    case kLine: return TLine::Create(doc, a, b);
    case kLuch: return TLuch::Create(doc, a, b);
    case kSegment: return TSegment::Create(doc, a, b);
    case kVector: return TVector::Create(doc, a, b);
  }
  // Reached only with a value outside the enum, since every enumerator returns above.
  return nullptr;
}

// Root 0 means the meeting point lies on both figures, and -1 that it lies beyond the end of at
// least one. The coordinates are filled in either way: the segment from (0, 0) to (1, 1) and the
// line x + y = 4 still give (2, 2), with root -1.
TEST_F(GeoEngine, LineLineIntersectionAndOffFigureMark) {
  struct Case {
    TKind k1;
    TXY a, b;
    TKind k2;
    TXY c, d;
    TXY expect;
    int root;
  };
  // Parallel lines report this value as x and 0 as y. Two endless lines keep root 0 there, while a
  // segment cannot reach that far and gets -1.
  const double far = NoSolution;
  const Case cases[] = {
      {kSegment, {0, 0}, {2, 2}, kSegment, {0, 2}, {2, 0}, {1, 1}, 0},
      {kSegment, {0, 0}, {1, 1}, kLine, {0, 4}, {4, 0}, {2, 2}, -1},     // beyond the segment
      {kVector, {0, 0}, {1, 1}, kLine, {0, 4}, {4, 0}, {2, 2}, -1},
      {kLuch, {0, 0}, {1, 1}, kLine, {0, -4}, {-4, 0}, {-2, -2}, -1},   // behind the ray
      {kLuch, {0, 0}, {1, 1}, kLine, {0, 4}, {4, 0}, {2, 2}, 0},
      {kLine, {0, 0}, {1, 1}, kLine, {0, -4}, {-4, 0}, {-2, -2}, 0},
      {kLine, {0, 0}, {4, 4}, kSegment, {0, 4}, {1, 3}, {2, 2}, -1},    // off the second figure
      {kLine, {0, 0}, {1, 0}, kLine, {0, 1}, {1, 1}, {far, 0}, 0},      // parallel: far away
      {kSegment, {0, 0}, {1, 0}, kLine, {0, 1}, {1, 1}, {far, 0}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "expect " << c.expect.X << "," << c.expect.Y);
    TFigureLine* f = MakeStraight(doc, c.k1, *P(c.a.X, c.a.Y), *P(c.b.X, c.b.Y));
    TFigureLine* g = MakeStraight(doc, c.k2, *P(c.c.X, c.c.Y), *P(c.d.X, c.d.Y));
    double x = 0, y = 0;
    // Starts at a value that no row expects, so a call that left the root untouched would fail.
    int root = 5;
    // True even for parallel or off-figure results: the return value does not say that the figures
    // really meet.
    ASSERT_TRUE(Intersect(*f, *g, x, y, root));
    EXPECT_NEAR(x, c.expect.X, 1e-9);
    EXPECT_NEAR(y, c.expect.Y, 1e-9);
    EXPECT_EQ(root, c.root);
  }
}

// The coordinates go in as a hint and come out as the answer. With root 0 the nearer of the two
// meeting points is chosen and its number, 1 or 2, is written back; with a root already set the
// hint is ignored. Here root 1 is (-3, 0) and root 2 is (3, 0).
TEST_F(GeoEngine, LineCircleRootIsChosenByTheHintAndKept) {
  TLine* line = TLine::Create(doc, *P(-5, 0), *P(5, 0));
  TCircle* circle = TCircle::Create(doc, *P(0, 0), *P(0, 3));
  struct Case {
    TXY hint;
    int rootIn;
    double x;
    int rootOut;
  } cases[] = {
      {{2, 1}, 0, 3, 2},
      {{-2, 1}, 0, -3, 1},
      {{0, 1}, 0, 3, 2},   // a tie takes root 2
      {{3, 0}, 1, -3, 1},  // a chosen root stays
      {{-3, 0}, 2, 3, 2},
  };
  for (const auto& c : cases) {
    double x = c.hint.X, y = c.hint.Y;
    int root = c.rootIn;
    ASSERT_TRUE(Intersect(*line, *circle, x, y, root));
    EXPECT_NEAR(x, c.x, 1e-12);
    EXPECT_NEAR(y, 0, 1e-12);
    EXPECT_EQ(root, c.rootOut);
  }
  // The circle named first (as a hand-made file may) gives the same roots.
  double x = -2, y = 1;
  int root = 0;
  // The hint (-2, 1) led to root 1 with the line named first as well, so a stored root number does
  // not depend on the order of the two figures.
  ASSERT_TRUE(Intersect(*circle, *line, x, y, root));
  EXPECT_NEAR(x, -3, 1e-12);
  EXPECT_EQ(root, 1);
}

TEST_F(GeoEngine, LineMissingTheCircleGoesFarAway) {
  TLine* line = TLine::Create(doc, *P(-5, 0), *P(5, 0));
  TCircle1* circle = TCircle1::Create(doc, *P(0, 5), 1);
  double x = 0, y = 0;
  int root = 0;
  // The centre is 5 away from the line and the radius is 1, yet the call succeeds. A caller has to
  // recognise a miss by the huge coordinate, not by the return value.
  ASSERT_TRUE(Intersect(*line, *circle, x, y, root));
  EXPECT_GT(std::fabs(x), 1e9);
}

TEST_F(GeoEngine, CircleCircleIntersections) {
  // Both radii are 5 and the centres are 8 apart, so the circles meet at x = 4 and y = -3 or 3,
  // from 5² - 4² = 3².
  TCircle* c1 = TCircle::Create(doc, *P(0, 0), *P(5, 0));
  TCircle* c2 = TCircle::Create(doc, *P(8, 0), *P(3, 0));
  double x = 0, y = -10;
  int root = 0;
  ASSERT_TRUE(Intersect(*c1, *c2, x, y, root));
  EXPECT_EQ(root, 1);
  EXPECT_NEAR(x, 4, 1e-12);
  EXPECT_NEAR(y, -3, 1e-12);
  // The root must go back to 0, or the choice left by the first call would be kept and the new
  // hint would not count.
  x = 0, y = 10, root = 0;
  ASSERT_TRUE(Intersect(*c1, *c2, x, y, root));
  EXPECT_EQ(root, 2);
  EXPECT_NEAR(y, 3, 1e-12);

  // Concentric circles: both roots are the origin.
  TPoint* o = P(1, 1);
  TCircle1* k1 = TCircle1::Create(doc, *o, 1);
  TCircle1* k2 = TCircle1::Create(doc, *o, 2);
  x = 5, y = 5, root = 0;
  // The origin here is the point (0, 0) of the plane, not the shared centre (1, 1). The hint (5,
  // 5) is overwritten and the call still reports success.
  ASSERT_TRUE(Intersect(*k1, *k2, x, y, root));
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);

  // Circles that do not meet: far away.
  TCircle1* lonely = TCircle1::Create(doc, *P(20, 0), 1);
  x = 0, y = 0, root = 0;
  ASSERT_TRUE(Intersect(*c1, *lonely, x, y, root));
  // The centres are 20 apart and the radii add up to 6. Both centres lie on the x axis, so the far
  // value shows up in y.
  EXPECT_GT(std::fabs(y), 1e9);
}

TEST_F(GeoEngine, UndefinedIntersectionsKeepThePosition) {
  TPoint* a = P(1, 1);
  TLine* zero = TLine::Create(doc, *a, *a);  // a line of zero length
  TCircle1* circle = TCircle1::Create(doc, *P(0, 0), 3);
  TPolygon* poly = TPolygon::Create(doc);
  // Marker values: a call that returns false must leave all three variables as they were.
  double x = 7, y = 8;
  int root = 0;
  EXPECT_FALSE(Intersect(*zero, *circle, x, y, root));
  EXPECT_FALSE(Intersect(*zero, *TLine::Create(doc, *P(0, 0), *P(1, 0)), x, y, root));
  EXPECT_FALSE(Intersect(*poly, *circle, x, y, root));
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 8);
  EXPECT_EQ(root, 0);

  // A dependent point on such a pair keeps its last position through Update instead of jumping
  // away, so it can recover once its parents are usable again.
  TPoint* pt = TPoint::Create(doc, 7, 8, zero, circle, 0);
  Update(*pt);
  EXPECT_EQ(pt->X, 7);
  EXPECT_EQ(pt->Y, 8);
}

// Each point stores the root number chosen when it was made. Updating by that number, not by the
// nearest meeting point, keeps it on its own side as the circle changes.
TEST_F(GeoEngine, IntersectionsKeepTheirRootWhenTheCircleMoves) {
  TPoint* o = P(0, 0);
  TPoint* a = P(5, 0);
  TCircle* circle = TCircle::Create(doc, *o, *a);
  TLine* line = TLine::Create(doc, *P(-10, 1), *P(10, 1));
  TCircle1* other = TCircle1::Create(doc, *P(6, 0), 3);
  std::vector<TPoint*> pts;
  for (TXY hint : {TXY{-5, 1}, TXY{5, 1}}) {
    double x = hint.X, y = hint.Y;
    int root = 0;
    Intersect(*line, *circle, x, y, root);
    pts.push_back(TPoint::Create(doc, x, y, line, circle, root));
  }
  // The two circles meet at about (4.33, 2.49) and (4.33, -2.49), so each hint is clearly nearer
  // to one of them.
  for (TXY hint : {TXY{4, 3}, TXY{4, -3}}) {
    double x = hint.X, y = hint.Y;
    int root = 0;
    Intersect(*circle, *other, x, y, root);
    pts.push_back(TPoint::Create(doc, x, y, circle, other, root));
  }
  // The radius becomes 6, then about 4.12, then about 5.52. Each stays between 3 and 9, the range
  // in which this circle still meets the other one.
  for (TXY move : {TXY{6, 0}, TXY{4, 1}, TXY{5.5, -0.5}}) {
    Drag(a, move.X, move.Y);
    double r = circle->Radius();
    // The plain length of (X, Y) serves as the distance from the centre because the centre is
    // still at the origin here.
    for (TPoint* p : pts) EXPECT_NEAR(std::hypot(p->X, p->Y), r, 1e-9);
    EXPECT_LT(pts[0]->X, 0);
    EXPECT_GT(pts[1]->X, 0);
    EXPECT_GT(pts[2]->Y, 0);
    EXPECT_LT(pts[3]->Y, 0);
  }
  Drag(o, 1, 0);  // the centre drags every intersection along
  // The sides are now judged against x = 1, where the centre went: the line y = 1 cuts the circle
  // at about 1 - 4.42 and 1 + 4.42.
  EXPECT_LT(pts[0]->X, 1);
  EXPECT_GT(pts[1]->X, 1);
  EXPECT_NEAR(pts[1]->Y, 1, 1e-12);
}

TEST_F(GeoEngine, SegmentIntersectionVanishesAndReturns) {
  TSegment* s1 = TSegment::Create(doc, *P(0, 0), *P(2, 2));
  TPoint* d = P(2, 0);
  TSegment* s2 = TSegment::Create(doc, *P(0, 2), *d);
  TPoint* x = TPoint::Create(doc, 1, 1, s1, s2, 0);
  // The second segment becomes upright, from (0, 2) to (0, 3). Its line meets the first segment's
  // line at (0, 0), which is off the second segment, hence -1.
  Drag(d, 0, 3);
  EXPECT_EQ(x->RootNo, -1);
  Drag(d, 2, 0);
  // The mark -1 is not final: each update works it out again from the parents, so the point comes
  // back by itself.
  EXPECT_EQ(x->RootNo, 0);
  EXPECT_NEAR(x->X, 1, 1e-12);
  EXPECT_NEAR(x->Y, 1, 1e-12);
}

// A transformation is a kind, the object it is based on and a number, which is the angle in
// degrees for a rotation and the factor for a homothety. The base must suit the kind: a point for
// a rotation, a line with some length for a symmetry. Turning (2, 1) by 90 about (1, 1) takes the
// offset (1, 0) to (0, 1) and gives (1, 2).
TEST_F(GeoEngine, TransformPointKinds) {
  TPoint* p = P(2, 1);
  TPoint* centre = P(1, 1);
  TPoint* origin = P(0, 0);
  TLine* diagonal = TLine::Create(doc, *origin, *P(1, 1));
  TVector* shift = TVector::Create(doc, *P(1, 1), *P(3, 0));
  TLine* dot = TLine::Create(doc, *centre, *centre);
  struct Case {
    TGeoTransform t;
    bool ok;
    TXY expect;
  } cases[] = {
      {{tkNone, nullptr, 0}, true, {2, 1}},
      {{tkRotation, centre, 90}, true, {1, 2}},
      {{tkRotation, centre, -90}, true, {1, 0}},
      {{tkSymmetry, diagonal, 0}, true, {1, 2}},
      {{tkHomothety, origin, -0.5}, true, {-1, -0.5}},
      {{tkTranslation, shift, 0}, true, {4, 0}},
      {{tkSymmetry, dot, 0}, false, {9, 9}},         // an axis of zero length
      {{tkRotation, diagonal, 90}, false, {9, 9}},   // a centre that is no point
      {{tkRotation, nullptr, 90}, false, {9, 9}},
      {{7, centre, 1}, false, {9, 9}},
      {{tkHomothety, centre, 1e308}, true, {1e308, 1}},
      {{tkHomothety, origin, 1e308}, false, {9, 9}},  // no finite image
  };
  for (const auto& c : cases) {
    // The rows that fail expect (9, 9), which shows that the outputs are not written. With factor
    // 1e308, the offset 1 from the centre (1, 1) still fits in a double, but the offset 2 from the
    // origin gives 2e308 and overflows.
    double x = 9, y = 9;
    EXPECT_EQ(TransformPoint(*p, c.t, x, y), c.ok) << int(c.t.TransformKind);
    // The tolerance grows with the expected value, because an absolute 1e-12 means nothing next to
    // 1e308.
    EXPECT_NEAR(x, c.expect.X, 1e-12 * std::max(1.0, std::fabs(c.expect.X)));
    EXPECT_NEAR(y, c.expect.Y, 1e-12);
  }
}

// Project returns the distance and writes the nearest point of the figure. Lines run on without
// end, rays stop at their start, and segments and vectors stop at both ends. A circle pulls an
// inner point out to its rim, so (0.6, 0.8) goes to (1.2, 1.6) at distance 1, while a disc or
// polygon leaves an inner point where it is at distance 0. Figures with nothing to project on give
// NoSolution and hand back the queried point.
TEST_F(GeoEngine, ProjectionsOfEachFigureKind) {
  TPoint* o = P(0, 0);
  TPoint* x2 = P(2, 0);
  TPoint* y2 = P(0, 2);
  TPoint* one = P(1, 1);
  TPolygon* square = Polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  // The arc rows use the quarter circle from (2, 0) to (0, 2). A point whose direction misses the
  // arc goes to the nearer end: from (-3, -4) the start is √41 away and the end √45, so the start
  // wins.
  struct Case {
    TFigure* f;
    TXY q, foot;
    double dist;
  } cases[] = {
      {TLine::Create(doc, *o, *x2), {5, 3}, {5, 0}, 3},
      {TLine::Create(doc, *one, *one), {4, 5}, {1, 1}, 5},  // zero length: its point
      {TLuch::Create(doc, *o, *x2), {-3, 4}, {0, 0}, 5},
      {TLuch::Create(doc, *o, *x2), {5, 3}, {5, 0}, 3},
      {TSegment::Create(doc, *o, *x2), {5, 4}, {2, 0}, 5},
      {TSegment::Create(doc, *o, *x2), {-3, 4}, {0, 0}, 5},
      {TVector::Create(doc, *o, *x2), {1, 2}, {1, 0}, 2},
      {TCircle::Create(doc, *o, *y2), {3, 4}, {1.2, 1.6}, 3},
      {TCircle::Create(doc, *o, *y2), {0.6, 0.8}, {1.2, 1.6}, 1},
      {TCircle::Create(doc, *o, *y2), {0, 0}, {2, 0}, 2},  // the centre: the rim point to its right
      {TCircle1::Create(doc, *o, 2), {0, -4}, {0, -2}, 2},
      {TKrug::Create(doc, *o, *y2), {0.6, 0.8}, {0.6, 0.8}, 0},
      {TKrug::Create(doc, *o, *y2), {3, 4}, {1.2, 1.6}, 3},
      {TArc::Create(doc, *o, *x2, *y2), {3, 4}, {1.2, 1.6}, 3},
      {TArc::Create(doc, *o, *x2, *y2), {-3, -4}, {2, 0}, std::sqrt(41.0)},  // nearer the start
      {TArc::Create(doc, *o, *x2, *y2), {-1, 1}, {0, 2}, std::sqrt(2.0)},   // nearer the end
      {TArc::Create(doc, *o, *x2, *y2), {-1, -1}, {0, 2}, std::sqrt(10.0)}, // a tie: the end
      {square, {2, 2}, {2, 2}, 0},
      {square, {6, 2}, {4, 2}, 2},
      {square, {-1, -1}, {0, 0}, std::sqrt(2.0)},
      {TPolygon::Create(doc), {1, 1}, {1, 1}, NoSolution},
      {TPiece::Create(doc, "1"), {1, 1}, {1, 1}, NoSolution},
  };
  int i = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(i++);
    // Values that no row expects, so a projection that forgot to write its nearest point would be
    // noticed.
    double px = -99, py = -99;
    EXPECT_NEAR(c.f->Project(c.q.X, c.q.Y, px, py), c.dist, 1e-12);
    EXPECT_NEAR(px, c.foot.X, 1e-12);
    EXPECT_NEAR(py, c.foot.Y, 1e-12);
  }
}

TEST_F(GeoEngine, SegmentDistanceClampsToTheEnds) {
  TXY foot;
  EXPECT_DOUBLE_EQ(SegmentDistance({0, 0}, {4, 0}, {2, 3}, foot), 3);
  EXPECT_EQ(foot.X, 2);
  // The point (7, 4) lies past the end (4, 0), so the distance is the hypotenuse of a 3-4-5
  // triangle and not the height 4 above the line.
  EXPECT_DOUBLE_EQ(SegmentDistance({0, 0}, {4, 0}, {7, 4}, foot), 5);
  EXPECT_EQ(foot.X, 4);
  // With both ends equal there is no direction to project along, so the single point is the
  // answer.
  EXPECT_DOUBLE_EQ(SegmentDistance({1, 1}, {1, 1}, {4, 5}, foot), 5);
  EXPECT_EQ(foot.X, 1);
}

TEST_F(GeoEngine, PolygonInsideTestIsStableAcrossRandomDirections) {
  // A concave "L" shape.
  TPolygon* poly = Polygon({{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}});
  // A fixed seed makes the run repeatable, while the 200 rounds draw new random numbers for the
  // inside test. The answer must be the same in every round, also close to an edge as at (3.5,
  // 0.9).
  vx::RandSeed(7);
  for (int i = 0; i < 200; ++i) {
    EXPECT_TRUE(PolygonContains(*poly, 0.5, 0.5));
    EXPECT_TRUE(PolygonContains(*poly, 3.5, 0.9));
    EXPECT_TRUE(PolygonContains(*poly, 0.2, 3.9));
    EXPECT_FALSE(PolygonContains(*poly, 2, 2));  // in the notch
    EXPECT_FALSE(PolygonContains(*poly, 5, 0.5));
    EXPECT_FALSE(PolygonContains(*poly, -0.1, 2));
  }
  // A polygon without vertices contains nothing.
  EXPECT_FALSE(PolygonContains(*TPolygon::Create(doc), 0, 0));
}

TEST_F(GeoEngine, PolygonAreaAndPerimeter) {
  auto make = [&](std::initializer_list<TXY> vs) { return Polygon(vs); };
  TPolygon* triangle = make({{0, 0}, {4, 0}, {0, 3}});
  TPolygon* clockwise = make({{0, 0}, {0, 3}, {4, 0}});
  TPolygon* lShape = make({{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}});
  EXPECT_DOUBLE_EQ(PolygonArea(*triangle), 6);
  EXPECT_DOUBLE_EQ(PolygonPerimeter(*triangle), 12);
  // The same triangle with its vertices listed the other way round: the area comes out positive
  // for either direction.
  EXPECT_DOUBLE_EQ(PolygonArea(*clockwise), 6);
  // The L is a 4 by 4 square less a 3 by 3 notch, 16 - 9 = 7. Its sides add up to 4 + 1 + 3 + 3 +
  // 1 + 4 = 16.
  EXPECT_DOUBLE_EQ(PolygonArea(*lShape), 7);
  EXPECT_DOUBLE_EQ(PolygonPerimeter(*lShape), 16);
  EXPECT_EQ(PolygonArea(*make({})), 0);
  EXPECT_EQ(PolygonPerimeter(*make({})), 0);
  EXPECT_EQ(PolygonPerimeter(*make({{1, 1}})), 0);
}

// An arc runs counterclockwise from start to end, and a reflection reverses that sense. Mirrored
// in the x axis, the quarter from (1, 0) to (0, 1) has to run from (0, -1) to (1, 0). Without
// swapping the ends, the image would be the other three quarters of the circle.
TEST_F(GeoEngine, ImageOfArcUnderSymmetryRunsFromEndToStart) {
  TPoint* o = P(0, 0);
  TPoint* s = P(1, 0);
  TPoint* e = P(0, 1);
  TArc* arc = TArc::Create(doc, *o, *s, *e);
  TLine* axis = TLine::Create(doc, *P(-1, 0), *P(2, 0));
  auto* image = dynamic_cast<TArc*>(arc->ImageOf({tkSymmetry, axis, 0}));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->Centre->Source, o);
  EXPECT_EQ(image->StartPoint->Source, e);
  EXPECT_EQ(image->EndPoint->Source, s);
  EXPECT_NEAR(image->StartPoint->Y, -1, 1e-12);
  // Under a rotation the direction stays.
  auto* turned = dynamic_cast<TArc*>(arc->ImageOf({tkRotation, o, 90}));
  EXPECT_EQ(turned->StartPoint->Source, s);
  // The image points come before the figure that uses them, so the figure itself is last in the
  // list.
  EXPECT_EQ(doc.Objects().back(), turned);
}

TEST_F(GeoEngine, ImagesOfFiguresAreNewFiguresOnImagePoints) {
  TPoint* o = P(0, 0);
  TCircle1* c1 = TCircle1::Create(doc, *P(1, 0), 1);
  auto* k = dynamic_cast<TCircle1*>(c1->ImageOf({tkHomothety, o, -2}));
  ASSERT_NE(k, nullptr);
  // The radius takes the size of the factor without its sign, 2 · 1 = 2, while the sign carries
  // the centre over to the other side, to x = -2.
  EXPECT_DOUBLE_EQ(k->Radius(), 2);
  EXPECT_DOUBLE_EQ(k->Centre->X, -2);
  auto* r = dynamic_cast<TCircle1*>(c1->ImageOf({tkRotation, o, 90}));
  EXPECT_DOUBLE_EQ(r->Radius(), 1);

  TVector* v = TVector::Create(doc, *P(1, 1), *P(2, 1));
  std::size_t before = doc.Objects().size();
  // The vector is shifted by itself: (1, 1) to (2, 1) becomes (2, 1) to (3, 1).
  TFigure* img = v->ImageOf({tkTranslation, v, 0});
  EXPECT_NE(dynamic_cast<TVector*>(img), nullptr);
  EXPECT_EQ(doc.Objects().size(), before + 3);  // two image points and the vector
  auto* vi = static_cast<TVector*>(img);
  EXPECT_TRUE(vi->P1->IsImage() && vi->P1->Visible());
  EXPECT_DOUBLE_EQ(vi->P2->X, 3);

  TSegment* seg = TSegment::Create(doc, *P(0, 1), *P(0, 2));
  TFigure* segImage = seg->ImageOf({tkRotation, o, 90});
  // typeid asks for the exact class; a dynamic_cast would also let a derived class pass.
  EXPECT_EQ(typeid(*segImage), typeid(TSegment));
  TCircle* c = TCircle::Create(doc, *o, *P(0, 3));
  TFigure* circleImage = c->ImageOf({tkTranslation, v, 0});
  EXPECT_EQ(typeid(*circleImage), typeid(TCircle));
  // Here ImageOf returns null, so a caller has to check its result before using it.
  EXPECT_EQ(TPolygon::Create(doc)->ImageOf({tkTranslation, v, 0}), nullptr);
}

TEST_F(GeoEngine, DependentPointsFollowTheirDefinitions) {
  TPoint* a = P(0, 0);
  TPoint* b = P(4, 2);
  TSegment* ab = TSegment::Create(doc, *a, *b);
  TPoint* mid = MakeMidpoint(*ab);
  TPoint* on = TPoint::Create(doc, 1, 0.5, ab);
  // A vertical axis through a: a and the point one above it.
  TVector* up = TVector::Create(doc, *P(10, 10), *P(10, 11));
  // The second point is an image of a shifted one up, so the axis stays vertical wherever a is
  // dragged.
  TLine* axis = TLine::Create(doc, *a, *TPoint::CreateImage(*a, {tkTranslation, up, 0}));
  TPoint* mirrored = TPoint::CreateImage(*b, {tkSymmetry, axis, 0});
  TVector* shift = TVector::Create(doc, *a, *P(1, 0));
  TPoint* moved = TPoint::CreateImage(*mid, {tkTranslation, shift, 0});
  EXPECT_DOUBLE_EQ(mid->X, 2);
  EXPECT_DOUBLE_EQ(mirrored->X, -4);
  EXPECT_DOUBLE_EQ(moved->X, 3);

  // One move reaches the points by several routes. The segment now runs from (2, 2) to (4, 2), so
  // its middle is (3, 2).
  Drag(a, 2, 2);  // moves the segment, the axis and the vector
  EXPECT_DOUBLE_EQ(mid->X, 3);
  EXPECT_DOUBLE_EQ(mid->Y, 2);
  EXPECT_DOUBLE_EQ(on->Y, 2);  // slid onto the moved segment
  EXPECT_DOUBLE_EQ(mirrored->X, 0);  // b (4, 2) in the line x = 2
  // Both the source and the vector changed: the middle went to x = 3, and the vector, now from (2,
  // 2) to (1, 0), shifts by -1 in x.
  EXPECT_DOUBLE_EQ(moved->X, 3 - 1);
  Drag(b, 0, 0);
  EXPECT_DOUBLE_EQ(mid->X, 1);
  EXPECT_DOUBLE_EQ(mid->Y, 1);

  // An intersection or image returns to its place when dragged away.
  Drag(mid, 10, 10);
  // Update recomputes the dragged point itself as well as what rests on it, so the coordinates
  // just written to a midpoint are lost.
  EXPECT_DOUBLE_EQ(mid->X, 1);
}

// Inside the disc the point moves freely; outside it is pulled back to the rim. (3, 4) is 5 away
// from the centre and the radius is 2, so it is scaled by 2/5 to (1.2, 1.6).
TEST_F(GeoEngine, PointBoundToADiscStaysInsideIt) {
  TKrug* disc = TKrug::Create(doc, *P(0, 0), *P(2, 0));
  TPoint* p = TPoint::Create(doc, 0.5, 0.5, disc);
  Drag(p, 1, 1);
  EXPECT_EQ(p->X, 1);
  EXPECT_EQ(p->Y, 1);
  Drag(p, 3, 4);
  EXPECT_NEAR(p->X, 1.2, 1e-12);
  EXPECT_NEAR(p->Y, 1.6, 1e-12);
}

// After 40 layers there are about 2^40 paths from the first point to the last. An update that
// followed each path would not finish in useful time; one pass over the list computes each of the
// 80 points once.
TEST_F(GeoEngine, ManyPathsToOnePointUpdateInListOrder) {
  // Each layer's two points depend on both points of the layer before, so
  // the dependencies double with every layer.
  TPoint* p = P(0, 0);
  TPoint* q = P(0, 5);
  TPoint* first = p;
  for (int layer = 0; layer < 40; ++layer) {
    // A factor of 1 and an angle of 0 leave a point in place, so the last pair must end exactly
    // where the first pair stands, at (3, 1) and (0, 5).
    TPoint* np = TPoint::CreateImage(*p, {tkHomothety, q, 1});
    TPoint* nq = TPoint::CreateImage(*q, {tkRotation, p, 0});
    // Replaced only after both new points exist, because the second one still needs the old p as
    // its centre.
    p = np;
    q = nq;
  }
  Drag(first, 3, 1);
  EXPECT_NEAR(p->X, 3, 1e-9);
  EXPECT_NEAR(p->Y, 1, 1e-9);
  EXPECT_NEAR(q->X, 0, 1e-9);
  EXPECT_NEAR(q->Y, 5, 1e-9);
}

TEST_F(GeoEngine, UpdateAllRecomputesEveryPoint) {
  TPoint* a = P(0, 0);
  TPoint* b = P(2, 0);
  TSegment* ab = TSegment::Create(doc, *a, *b);
  TPoint* mid = MakeMidpoint(*ab);
  TPoint* quarter = MakeMidpoint(*TSegment::Create(doc, *a, *mid));
  b->X = 8;  // moved without Update
  // Still the old value: a plain write to a coordinate does not reach the dependent points.
  EXPECT_DOUBLE_EQ(quarter->X, 0.5);
  UpdateAll(doc);
  EXPECT_DOUBLE_EQ(mid->X, 4);
  // The quarter point rests on the midpoint, so the midpoint has to be computed first: (0 + 8) / 2
  // = 4, then (0 + 4) / 2 = 2.
  EXPECT_DOUBLE_EQ(quarter->X, 2);
}

TEST_F(GeoEngine, ImageWithoutAFiniteValueStaysPut) {
  TPoint* far = P(1e300, 0);
  TPoint* o = P(0, 0);
  // The image would lie at 1e300 · 1e300, which is more than a double can hold.
  TPoint* img = TPoint::CreateImage(*far, {tkHomothety, o, 1e300});
  EXPECT_EQ(img->X, 1e300);  // starts on its source
  Drag(o, -1, 0);
  // The overflow remains after the centre moves. An infinity stored here would spread into every
  // figure built on this point.
  EXPECT_TRUE(std::isfinite(img->X));
}

// What follows a moving point, for the board's drag pictures: everything
// that refers to it, directly or through others, in list order, and the
// pieces only when a disc or polygon follows.
TEST_F(GeoEngine, DependantsAreWhatFollowsThePointInListOrder) {
  TPoint *a = P(0, 0), *b = P(4, 0), *c = P(0, 3), *far = P(9, 9);
  TSegment* ab = TSegment::Create(doc, *a, *b);
  TSegment* still = TSegment::Create(doc, *c, *far);
  TPoint* onAb = TPoint::Create(doc, 1, 0, ab);
  TCircle* throughOnAb = TCircle::Create(doc, *c, *onAb);
  TPoint* mirrored = TPoint::CreateImage(*c, {tkSymmetry, ab, 0});
  TDistance* measured = TDistance::Create(doc, *mirrored, *far);
  TDistance* fromC = TDistance::Create(doc, *c, *far);
  TPiece* piece = TPiece::Create(doc, "1");
  // The moved point itself comes first. The segment leads to the point on it and the mirrored
  // point, and those lead to the circle and the measured distance. The distance from c to far
  // touches none of this and is left out.
  EXPECT_EQ(Dependants(*a), (std::vector<TGeo*>{a, ab, onAb, throughOnAb, mirrored, measured}));
  EXPECT_EQ(Dependants(*far), (std::vector<TGeo*>{far, still, measured, fromC}));

  TKrug* disc = TKrug::Create(doc, *b, *far);
  // The new disc rests on b and far, so moving a does not change it and the piece stays out.
  EXPECT_EQ(Dependants(*a), (std::vector<TGeo*>{a, ab, onAb, throughOnAb, mirrored, measured}));
  // Now the disc follows, which brings in the piece. The piece stands before the disc because it
  // was created earlier, even though the disc is the reason it is listed.
  EXPECT_EQ(Dependants(*b), (std::vector<TGeo*>{b, ab, onAb, throughOnAb, mirrored, measured, piece, disc}));
}

}  // namespace
}  // namespace vx::geo::test
