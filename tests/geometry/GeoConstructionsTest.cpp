// Ruler-and-compass constructions: what they build, that the result follows
// its inputs, and the two refusals.
#include <cmath>
#include <numbers>

#include "GeoTestSupport.h"
#include "geometry/model/GeoConstructions.h"
#include "geometry/model/GeoEngine.h"
#include "platform/Text.h"

namespace vx::geo::test {
namespace {

// Builds small figures in a fresh document, runs one construction on them, and checks both the
// geometry and the bookkeeping. A test notes the object count before the call, so that Added and
// VisibleSince can tell how many helper objects came with the result and how many of them show.
// Where a result has to follow its inputs, Drag moves an input point and the same geometric check
// runs again. A refusal is a null result, a message at the host and an unchanged object count.
class GeoConstructions : public ::testing::Test {
 protected:
  void SetUp() override { doc.SetHost(&host); }
  TPoint* P(double x, double y) { return TPoint::Create(doc, x, y); }
  // Writing the coordinates moves just this point; the Update call is what makes everything built
  // on it recompute.
  void Drag(TPoint* p, double x, double y) {
    p->X = x;
    p->Y = y;
    Update(*p);
  }
  // Objects added since `before`, and how many of them are visible.
  int Added(std::size_t before) const { return static_cast<int>(doc.Objects().size() - before); }
  int VisibleSince(std::size_t before) const {
    int n = 0;
    for (std::size_t i = before; i < doc.Objects().size(); ++i) n += doc.Objects()[i]->Visible();
    return n;
  }
  // Cross product of the two directions: zero when the lines are parallel, whichever way each one
  // points. It grows with both lengths, so the 1e-12 used by the tests suits only short figures
  // like these.
  static double Cross(const TFigureLine& f, const TFigureLine& g) {
    return (f.P2->X - f.P1->X) * (g.P2->Y - g.P1->Y) - (f.P2->Y - f.P1->Y) * (g.P2->X - g.P1->X);
  }
  static double Dot(const TFigureLine& f, const TFigureLine& g) {
    return (f.P2->X - f.P1->X) * (g.P2->X - g.P1->X) + (f.P2->Y - f.P1->Y) * (g.P2->Y - g.P1->Y);
  }
  // Declared before doc, so it is destroyed after it: the document holds this address from SetUp
  // on.
  TRecordingHost host;
  TGeoDocument doc;
};

TEST_F(GeoConstructions, ParallelThroughAPointFollowsTheLine) {
  TPoint* b = P(2, 1);
  TSegment* ab = TSegment::Create(doc, *P(0, 0), *b);
  TPoint* m = P(0, 3);
  std::size_t before = doc.Objects().size();
  TLine* par = MakeParallel(*ab, *m);
  ASSERT_NE(par, nullptr);
  EXPECT_EQ(Added(before), 3);  // hidden vector, hidden image, the line
  EXPECT_EQ(VisibleSince(before), 1);
  EXPECT_EQ(par->P1, m);
  EXPECT_NEAR(Cross(*ab, *par), 0, 1e-12);
  Drag(b, 1, 3);
  EXPECT_NEAR(Cross(*ab, *par), 0, 1e-12);
  // The hidden image is M shifted by the vector from A to B. With B at (1, 3) that is (0, 3) + (1,
  // 3) = (1, 6).
  EXPECT_DOUBLE_EQ(par->P2->Y, 6);
  EXPECT_TRUE(host.Messages.empty());
}

// What counts is how the point is tied to the line: as one of its two defining points, or bound to
// it at creation. Coordinates alone do not lead to a refusal.
TEST_F(GeoConstructions, ParallelThroughAPointOnTheLineIsRefused) {
  TPoint* a = P(0, 0);
  TLine* line = TLine::Create(doc, *a, *P(2, 1));
  TPoint* on = TPoint::Create(doc, 4, 2, line);
  TPoint* free = P(4, 2);  // on it only by position: not refused
  std::size_t before = doc.Objects().size();
  EXPECT_EQ(MakeParallel(*line, *a), nullptr);
  EXPECT_EQ(MakeParallel(*line, *on), nullptr);
  EXPECT_EQ(Added(before), 0);
  EXPECT_EQ(host.Messages, (std::vector<std::string>(2, Cp("Точка лежит на прямой"))));
  EXPECT_NE(MakeParallel(*line, *free), nullptr);
}

TEST_F(GeoConstructions, PerpendicularThroughAnEndOfTheLine) {
  TPoint* a = P(1, 1);
  TSegment* ab = TSegment::Create(doc, *a, *P(3, 1));
  std::size_t before = doc.Objects().size();
  TLine* perp = MakePerpendicular(*ab, *a);
  EXPECT_EQ(Added(before), 2);  // B turned about A, and the line
  EXPECT_EQ(perp->P1, a);
  EXPECT_FALSE(perp->P2->Visible());
  // B is (2, 0) away from A; a quarter turn makes that (0, 2), which lands on (1, 3).
  EXPECT_DOUBLE_EQ(perp->P2->X, 1);
  EXPECT_DOUBLE_EQ(perp->P2->Y, 3);
}

TEST_F(GeoConstructions, PerpendicularThroughAPointOnTheLine) {
  TLine* line = TLine::Create(doc, *P(0, 0), *P(4, 0));
  TPoint* m = TPoint::Create(doc, 2, 0, line);
  std::size_t before = doc.Objects().size();
  TLine* perp = MakePerpendicular(*line, *m);
  EXPECT_EQ(Added(before), 3);  // both ends turned about M, and the line
  // The ends lie at (-2, 0) and (2, 0) from M, so the turn puts both straight above or below it. M
  // itself is not a defining point of this perpendicular, unlike in the other two cases.
  EXPECT_DOUBLE_EQ(perp->P1->X, 2);
  EXPECT_DOUBLE_EQ(perp->P2->X, 2);
  EXPECT_NEAR(Dot(*line, *perp), 0, 1e-12);
}

TEST_F(GeoConstructions, PerpendicularThroughAPointOffTheLineFollowsIt) {
  TPoint* b = P(4, 0);
  TSegment* ab = TSegment::Create(doc, *P(0, 0), *b);
  TPoint* m = P(1, 2);
  std::size_t before = doc.Objects().size();
  TLine* perp = MakePerpendicular(*ab, *m);
  EXPECT_EQ(Added(before), 5);  // vector, image, parallel, turned image, the line
  EXPECT_EQ(VisibleSince(before), 1);
  EXPECT_EQ(perp->P1, m);
  EXPECT_NEAR(Dot(*ab, *perp), 0, 1e-12);
  Drag(b, 4, 4);
  EXPECT_NEAR(Dot(*ab, *perp), 0, 1e-12);
  EXPECT_EQ(perp->P1, m);
}

TEST_F(GeoConstructions, BisectorHalvesTheAngleAndFollowsIt) {
  TPoint* p = P(2, 0);
  TPoint* q = P(0, 0);
  TPoint* r = P(0, 3);
  std::size_t before = doc.Objects().size();
  TLine* bis = MakeBisector(*p, *q, *r);
  // The circle cuts both rays at the same distance from the vertex, so the middle of the two cuts
  // lies on the bisector even when P and R are at different distances, here 2 and 3.
  EXPECT_EQ(Added(before), 7);  // two rays, a circle, two intersections, the middle, the line
  EXPECT_EQ(VisibleSince(before), 1);
  EXPECT_EQ(bis->P1, q);
  // Captures by reference, so each call reads the coordinates as they stand after the latest Drag.
  auto direction = [&] { return std::atan2(bis->P2->Y - q->Y, bis->P2->X - q->X) * 180 / std::numbers::pi; };
  EXPECT_NEAR(direction(), 45, 1e-9);
  Drag(r, 3, 3);
  EXPECT_NEAR(direction(), 22.5, 1e-9);
  Drag(q, 1, 0);  // the sides now point along (1, 0) and (2, 3)
  EXPECT_NEAR(direction(), std::atan2(3, 2) * 180 / std::numbers::pi / 2, 1e-9);
}

TEST_F(GeoConstructions, ArcNeedsBothPointsOnTheCircle) {
  TPoint* o = P(0, 0);
  TCircle* circle = TCircle::Create(doc, *o, *P(2, 0));
  // These points are free, not bound to the circle: MakeArc goes by their distance from the
  // centre, unlike the parallel's test for a point on the line.
  TPoint* s = P(0, 2);
  TPoint* e = P(-2, 0);
  // Its distance from the centre is 2 + 1e-11. An exact comparison would turn away computed points
  // that miss the rim by rounding.
  TPoint* nearly = P(0, -2 - 1e-11);
  TPoint* off = P(-3, 0);
  TArc* arc = MakeArc(*circle, *s, *e);
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(arc->Centre, o);
  EXPECT_EQ(arc->StartPoint, s);
  EXPECT_EQ(arc->EndPoint, e);
  EXPECT_NE(MakeArc(*circle, *s, *nearly), nullptr);

  std::size_t before = doc.Objects().size();
  EXPECT_EQ(MakeArc(*circle, *s, *off), nullptr);
  EXPECT_EQ(Added(before), 0);
  EXPECT_EQ(host.Messages, std::vector<std::string>{Cp("Точки не лежат на окружности")});
}

}  // namespace
}  // namespace vx::geo::test
