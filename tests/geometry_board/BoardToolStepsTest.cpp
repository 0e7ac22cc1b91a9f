// The tools that mark, construct, transform and edit: arc, disc, ruler,
// constructions with their refusals, transformations, area, brush, naming
// pen, marker and eraser.
#include <cmath>

#include "BoardTestSupport.h"
#include "geometry/model/GeoConstructions.h"
#include "geometry/model/GeoEngine.h"

namespace vx::geo::test {
namespace {

// Last<T>() looks only at the newest object of the document and gives null when that is of another
// type, so the tests read it straight after the click that should have made something. P puts its
// point into the document directly, without a tool.
class StepsTest : public BoardTest {
 protected:
  // A point and a click on it.
  TPoint* P(double x, double y) { return TPoint::Create(doc(), x, y); }
};

TEST_F(StepsTest, ArcNeedsACircleAndTwoOfItsPoints) {
  TPoint* o = P(0, 0);
  TPoint* s = P(2, 0);
  TCircle* circle = TCircle::Create(doc(), *o, *s);
  // Three units from the centre of a circle of radius 2, so taking it as the arc's end has to be
  // refused.
  TPoint* off = P(0, 3);
  TPoint* e = P(-2, 0);
  board->SetTool(tcArc);
  ClickWorld(0, -2);  // the circle, away from its points
  EXPECT_TRUE(circle->Marked());
  ClickWorld(2, 0);
  ClickWorld(0, 3);
  EXPECT_EQ(messages, std::vector<std::string>{Cp("Точки не лежат на окружности")});
  // The refusal also drops the circle and the start point that were already marked, so the
  // sequence below starts again from the circle.
  EXPECT_TRUE(doc().Selected().empty());
  EXPECT_EQ(Count<TArc>(), 0);
  ClickWorld(0, -2);
  ClickWorld(2, 0);
  ClickWorld(-2, 0);
  ASSERT_EQ(Count<TArc>(), 1);
  TArc* arc = Last<TArc>();
  EXPECT_EQ(arc->Centre, o);
  EXPECT_EQ(arc->StartPoint, s);
  EXPECT_EQ(arc->EndPoint, e);
  // Counter-clockwise from start to end: the upper half only, with the pen
  // twice as wide.
  circle->SetFlags(0);
  // The circle's flags are cleared by now, so black found here comes from the arc and not from the
  // outline underneath it.
  EXPECT_TRUE(ColourNear(SX(0), SY(2), clBlack));
  // The upper bounds are excluded, which leaves two columns of six rows; four black pixels in them
  // make a line two pixels thick.
  EXPECT_EQ(CountColour(SX(0) - 1, SY(2) - 3, SX(0) + 1, SY(2) + 3, clBlack), 4);
  EXPECT_EQ(PixelAt(0, -2), clWhite);
  (void)off;
}

TEST_F(StepsTest, DiscOnlyFromACircleByCentreAndPoint) {
  TPoint* o = P(0, 0);
  TPoint* r = P(2, 0);
  TCircle* circle = TCircle::Create(doc(), *o, *r);
  TCircle1* fixed = TCircle1::Create(doc(), *P(6, 0), 1);
  board->SetTool(tcDisc);
  // This circle was made from a centre and the number 1, so it has no second point to hand on to a
  // disc.
  ClickWorld(6, 1);  // a fixed-radius circle: nothing
  EXPECT_EQ(Count<TKrug>(), 0);
  ClickWorld(0, -2);
  ASSERT_EQ(Count<TKrug>(), 1);
  TKrug* disc = Last<TKrug>();
  // The disc hangs on the circle's own two points, not on copies of them, hence the comparison of
  // pointers.
  EXPECT_EQ(disc->Centre, circle->Centre);
  EXPECT_EQ(disc->OnPoint, circle->OnPoint);
  EXPECT_EQ(disc->Colour, doc().FillColour);
  (void)fixed;
}

TEST_F(StepsTest, RulerMeasuresTwoPoints) {
  TPoint* a = P(0, 0);
  TPoint* b = P(3, 4);
  board->SetTool(tcRuler);
  ClickWorld(0, 0);
  ClickWorld(0, 0);  // marking twice is one mark
  EXPECT_EQ(Count<TDistance>(), 0);
  ClickWorld(3, 4);
  ASSERT_EQ(Count<TDistance>(), 1);
  EXPECT_EQ(Last<TDistance>()->P1, a);
  EXPECT_EQ(Last<TDistance>()->P2, b);
  // The ends lie 3 across and 4 up from each other: the root of 9 + 16 is 5.
  EXPECT_DOUBLE_EQ(Last<TDistance>()->Value(), 5);
  EXPECT_TRUE(doc().Selected().empty());
}

TEST_F(StepsTest, PerpendicularParallelMidpointAndBisector) {
  TPoint* a = P(0, 0);
  TPoint* b = P(4, 0);
  TSegment* ab = TSegment::Create(doc(), *a, *b);
  TPoint* m = P(1, 2);
  TPoint* on = TPoint::Create(doc(), 3, 0, ab);
  // Perpendicular: the point, then the line (either order works).
  board->SetTool(tcPerpendicular);
  // Here the line is clicked first and the point second; the parallel below takes the point first.
  // x = 2.5 hits the segment half a unit away from the point at 3.
  ClickWorld(2.5, 0);
  ClickWorld(1, 2);
  TLine* perp = Last<TLine>();
  ASSERT_NE(perp, nullptr);
  EXPECT_TRUE(perp->Visible());
  // The segment is horizontal, so the perpendicular has one x for both its points, and that is the
  // 1 of the clicked point.
  EXPECT_NEAR(perp->P1->X, perp->P2->X, 1e-9);
  EXPECT_NEAR(perp->P1->X, 1, 1e-9);
  // Parallel through a point on the line is refused.
  board->SetTool(tcParallel);
  // The point at (3, 0) is bound to the segment, so it lies on the line it should get a parallel
  // to. The refusal empties the selection, and both clicks are made again with the point (1, 2).
  ClickWorld(3, 0);
  ClickWorld(2.5, 0);
  EXPECT_EQ(messages, std::vector<std::string>{Cp("Точка лежит на прямой")});
  EXPECT_TRUE(doc().Selected().empty());
  ClickWorld(1, 2);
  ClickWorld(2.5, 0);
  TLine* par = Last<TLine>();
  EXPECT_EQ(par->P1, m);
  EXPECT_NEAR(par->P2->Y, 2, 1e-9);
  // Midpoint of the highlighted segment.
  board->SetTool(tcMidpoint);
  ClickWorld(2.5, 0);
  TPoint* mid = Last<TPoint>();
  EXPECT_DOUBLE_EQ(mid->X, 2);
  // One click on the segment supplies both ends; the midpoint keeps the second of them as its
  // Source.
  EXPECT_EQ(mid->Source, b);
  // Bisector of the angle (4,0)-(0,0)-(0,4): the line y = x.
  TPoint* c = P(0, 4);
  board->SetTool(tcBisector);
  ClickWorld(4, 0);
  ClickWorld(0, 0);
  ClickWorld(0, 4);
  TLine* bis = Last<TLine>();
  EXPECT_EQ(bis->P1, a);
  EXPECT_NEAR(bis->P2->X, bis->P2->Y, 1e-9);
  // Equal coordinates would also fit the opposite direction; a positive x puts the second point
  // inside the angle.
  EXPECT_GT(bis->P2->X, 0);
  (void)on;
  (void)c;
}

TEST_F(StepsTest, TransformationsChooseTheirBaseThenMakeImages) {
  TPoint* o = P(0, 0);
  TPoint* p = P(2, 0);
  TPoint* s1 = P(2, 2);
  TPoint* s2 = P(3, 2);
  TSegment* seg = TSegment::Create(doc(), *s1, *s2);
  board->Input().RotationAngle = 90;
  board->SetTool(tcRotation);
  ClickWorld(5, 5);  // no centre yet: nothing
  EXPECT_TRUE(doc().Selected().empty());
  ClickWorld(0, 0);
  EXPECT_TRUE(o->Marked());
  EXPECT_EQ(board->Hint(), TransformHint(tcRotation));
  ClickWorld(2, 0);
  // A quarter turn counter-clockwise about the origin takes (2, 0) to (0, 2), so the angle is
  // given in degrees.
  TPoint* turned = Last<TPoint>();
  EXPECT_EQ(turned->Source, p);
  EXPECT_NEAR(turned->X, 0, 1e-12);
  EXPECT_NEAR(turned->Y, 2, 1e-12);
  ClickWorld(2.5, 2);  // the segment
  TSegment* image = Last<TSegment>();
  ASSERT_NE(image, seg);
  // The ends (2, 2) and (3, 2) turn into (-2, 2) and (-2, 3).
  EXPECT_NEAR(image->P1->X, -2, 1e-12);
  EXPECT_NEAR(image->P2->Y, 3, 1e-12);
  EXPECT_TRUE(o->Marked());  // the centre stays marked

  board->Input().HomothetyCoefficient = -1;
  board->SetTool(tcHomothety);
  // Changing the tool gives up the marked centre, so each transformation has to be given its base
  // anew.
  EXPECT_TRUE(doc().Selected().empty());
  ClickWorld(0, 0);
  ClickWorld(2, 0);
  EXPECT_DOUBLE_EQ(Last<TPoint>()->X, -2);

  // Symmetry needs a straight figure first; a point does not do.
  board->SetTool(tcSymmetry);
  ClickWorld(2, 0);
  EXPECT_TRUE(doc().Selected().empty());
  ClickWorld(2.5, 2);
  EXPECT_TRUE(seg->Marked());
  ClickWorld(2, 0);
  // The mirror is the segment's line y = 2, which sends a point at height 0 to 2 * 2 - 0 = 4.
  EXPECT_NEAR(Last<TPoint>()->Y, 4, 1e-12);

  // Translation needs a vector; a segment does not do.
  TVector* v = TVector::Create(doc(), *P(-6, -4), *P(-5, -4));
  board->SetTool(tcTranslation);
  ClickWorld(2.5, 2);
  EXPECT_TRUE(doc().Selected().empty());
  ClickWorld(-5.5, -4);
  EXPECT_TRUE(v->Marked());
  EXPECT_EQ(board->Hint(), TransformHint(tcTranslation));
  ClickWorld(2, 0);
  // The vector runs from (-6, -4) to (-5, -4), a shift by (1, 0), so x goes from 2 to 3.
  EXPECT_DOUBLE_EQ(Last<TPoint>()->X, 3);
}

TEST_F(StepsTest, AreaBrushAndMarkerActOnWhatIsUnderTheCursor) {
  TPoint* a = P(0, 0);
  TPoint* b = P(4, 0);
  TPoint* c = P(4, 3);
  TSegment* seg = TSegment::Create(doc(), *P(-5, -5), *P(-1, -5));
  TPolygon* poly = TPolygon::Create(doc());
  for (TPoint* v : {a, b, c}) poly->AddVertex(*v);
  board->SetTool(tcArea);
  // Inside the triangle and clear of its sides: at x = 3 the slanted side is at height 2.25.
  ClickWorld(3, 1);
  EXPECT_TRUE(poly->ShowSize());
  ClickWorld(3, 1);
  EXPECT_FALSE(poly->ShowSize());
  ClickWorld(-3, 3);  // nothing there
  EXPECT_FALSE(poly->ShowSize());

  doc().LineColour = clRed;
  doc().FillColour = clLime;
  board->SetTool(tcBrush);
  // The brush picks the colour by the kind of figure: a segment gets the line colour, a polygon
  // the fill colour.
  ClickWorld(-3, -5);
  EXPECT_EQ(seg->Colour, clRed);
  ClickWorld(3, 1);
  EXPECT_EQ(poly->Colour, clLime);
  EXPECT_EQ(PixelAt(3, 1), clLime);

  board->SetTool(tcMarker);
  ClickWorld(0, 0);
  EXPECT_TRUE(a->Marked());
  ClickWorld(0, 0);
  EXPECT_FALSE(a->Marked());
  ClickWorld(-3, -5);
  EXPECT_TRUE(seg->Marked());
  ClickWorld(3, 1);
  EXPECT_TRUE(poly->Marked());
  // The point was marked and unmarked again, so it is missing here.
  EXPECT_EQ(doc().Selected(), (std::vector<TGeo*>{seg, poly}));
}

TEST_F(StepsTest, EraserHidesAndDependentsKeepWorking) {
  TPoint* a = P(0, 0);
  TPoint* b = P(4, 0);
  a->Name = "A";
  TSegment* ab = TSegment::Create(doc(), *a, *b);
  TPoint* mid = MakeMidpoint(*ab);
  std::vector<TPoint*> corners{P(-6, 2), P(-4, 2), P(-4, 4)};
  TPolygon* poly = TPolygon::Create(doc());
  for (TPoint* v : corners) poly->AddVertex(*v);
  // Counted once everything is built; the same count after the erasing shows that objects are
  // hidden and not removed.
  std::size_t n = doc().Objects().size();
  board->SetTool(tcEraser);
  ClickWorld(0, 0);
  EXPECT_FALSE(a->Visible());
  EXPECT_TRUE(a->Name.empty());
  // The cursor has not moved since the click, yet the hidden point must no longer count as
  // hovered.
  EXPECT_EQ(board->Hovered(), nullptr);
  ClickWorld(3, 0);
  EXPECT_FALSE(ab->Visible());
  ClickWorld(-4.2, 2.5);
  EXPECT_FALSE(poly->Visible());
  EXPECT_EQ(doc().Objects().size(), n);
  EXPECT_EQ(PixelAt(3, 0), clWhite);
  // The midpoint still follows its hidden ends.
  a->X = 2;
  // Writing X moves only the point itself; Update carries the change on through the hidden
  // segment's ends, giving (2 + 4) / 2 = 3.
  Update(*a);
  EXPECT_DOUBLE_EQ(mid->X, 3);
  EXPECT_TRUE(mid->Visible());
}

TEST_F(StepsTest, NamingPenCapitalisesLatinLettersOfPointNames) {
  TPoint* a = P(0, 0);
  TLine* line = TLine::Create(doc(), *a, *P(4, 0));
  a->Name = "Q";
  std::string asked, answer = "ab" + Cp("в1");
  bool accept = true;
  // The board passes the present name in and takes the new one from `out` only if the call returns
  // true. The lambda holds its variables by reference, so later changes to `answer` and `accept`
  // work on the next click.
  board->AskName = [&](const std::string& current, std::string& out) {
    asked = current;
    out = answer;
    return accept;
  };
  board->SetTool(tcNamingPen);
  ClickWorld(0, 0);
  EXPECT_EQ(asked, "Q");
  EXPECT_EQ(a->Name, "AB" + Cp("в1"));
  ClickWorld(2, 0);
  EXPECT_EQ(line->Name, "ab" + Cp("в1"));  // figures keep the name as typed
  accept = false;
  answer = "zz";
  ClickWorld(0, 0);
  // `out` was filled with "zz", but the call returned false, so the old name stays.
  EXPECT_EQ(a->Name, "AB" + Cp("в1"));
  ClickWorld(-5, -5);  // nothing under the pen: not asked
  // `asked` still holds what the refused click left in it.
  EXPECT_EQ(asked, "AB" + Cp("в1"));
}

}  // namespace
}  // namespace vx::geo::test
