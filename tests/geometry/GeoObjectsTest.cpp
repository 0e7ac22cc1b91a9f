// The object model: flags and the Selected list, links between objects,
// creation rules, captions and measures.
#include <cmath>
#include <numbers>

#include "GeoTestSupport.h"
#include "geometry/model/GeoHistory.h"
#include "geometry/model/GeoObjects.h"
#include "geometry/model/GeoVisitor.h"
#include "platform/Errors.h"

namespace vx::geo::test {
namespace {

using std::numbers::pi;

// Builds small figures straight on a document and checks the bookkeeping the model does around
// them. Objects come from the static Create calls, which append to the document in creation order;
// that order then decides indices, what Undo takes first and which points a polygon may use. Links
// run both ways, since points list the figures and measures built on them, so several tests check
// both ends after an undo or a refused creation. The recording host supplies the counts of redraws
// and of objects leaving the board.
class GeoObjects : public ::testing::Test {
 protected:
  void SetUp() override { doc.SetHost(&host); }
  // Declared before doc, so it is destroyed after it: the document keeps a pointer to this host
  // and nothing here detaches it.
  TRecordingHost host;
  TGeoDocument doc;
};

TEST_F(GeoObjects, MarkingTwiceSelectsOnceAndUnmarkingRemoves) {
  TPoint* a = TPoint::Create(doc, 0, 0);
  TPoint* b = TPoint::Create(doc, 1, 0);
  a->SetFlags(gfVisible | gfMarked);
  a->SetFlags(gfVisible | gfMarked);
  // Marked without gfVisible, so that clearing the mark later must leave exactly 0.
  b->SetFlags(gfMarked);
  EXPECT_EQ(doc.Selected(), (std::vector<TGeo*>{a, b}));
  a->SetFlags(gfVisible);
  EXPECT_EQ(doc.Selected(), (std::vector<TGeo*>{b}));
  // Three calls on a and one on b: the repeated call counts although it changes no flag, and
  // creating the points adds none.
  EXPECT_EQ(host.Redrawn.size(), 4u);  // every SetFlags redraws its object

  doc.ClearMarks();
  EXPECT_TRUE(doc.Selected().empty());
  EXPECT_EQ(b->Flags(), 0);  // only the Marked bit goes
}

TEST_F(GeoObjects, MarkedPointLineCircleCountOnlyTheirKind) {
  TPoint* a = TPoint::Create(doc, 0, 0);
  TPoint* b = TPoint::Create(doc, 1, 0);
  TSegment* s = TSegment::Create(doc, *a, *b);
  TVector* v = TVector::Create(doc, *b, *a);
  TArc* arc = TArc::Create(doc, *a, *b, *b);
  TKrug* k = TKrug::Create(doc, *a, *b);
  // The marking order differs from the creation order on purpose: the lookups count from 1 through
  // Selected, so b is the first marked point although a was created first. Number 0 and a number
  // past the last match give null.
  for (TGeo* o : std::vector<TGeo*>{k, b, s, arc, a, v}) o->SetFlags(gfVisible | gfMarked);

  EXPECT_EQ(doc.MarkedPoint(1), b);
  EXPECT_EQ(doc.MarkedPoint(2), a);
  EXPECT_EQ(doc.MarkedPoint(3), nullptr);
  EXPECT_EQ(doc.MarkedLine(1), s);
  EXPECT_EQ(doc.MarkedLine(2), v);
  EXPECT_EQ(doc.MarkedCircle(1), k);  // a disc is a kind of circle
  EXPECT_EQ(doc.MarkedCircle(2), arc);
  EXPECT_EQ(doc.MarkedCircle(0), nullptr);
}

TEST_F(GeoObjects, FiguresAndMeasuresAreListedByTheirPoints) {
  TPoint* a = TPoint::Create(doc, 0, 0);
  TPoint* b = TPoint::Create(doc, 3, 4);
  TPoint* c = TPoint::Create(doc, 3, 0);
  TLine* line = TLine::Create(doc, *a, *b);
  TCircle1* c1 = TCircle1::Create(doc, *a, 2);
  TArc* arc = TArc::Create(doc, *a, *b, *c);
  TPolygon* poly = TPolygon::Create(doc);
  poly->AddVertex(*a);
  poly->AddVertex(*c);
  poly->AddVertex(*b);
  TDistance* d = TDistance::Create(doc, *a, *b);
  TAngle* angle = TAngle::Create(doc, *b, *a, *c);

  // The lists follow the order of linking. A polygon enters a point's list through AddVertex, as
  // Create names no points.
  EXPECT_EQ(a->Figures, (std::vector<TFigure*>{line, c1, arc, poly}));
  EXPECT_EQ(b->Figures, (std::vector<TFigure*>{line, arc, poly}));
  EXPECT_EQ(c->Figures, (std::vector<TFigure*>{arc, poly}));
  EXPECT_EQ(a->Measures, (std::vector<TMeasure*>{d, angle}));
  EXPECT_EQ(c->Measures, (std::vector<TMeasure*>{angle}));
}

TEST_F(GeoObjects, FreedObjectsLeaveNoLinksBehind) {
  TPoint* a = TPoint::Create(doc, 0, 0);
  TPoint* b = TPoint::Create(doc, 1, 0);
  TSegment::Create(doc, *a, *b);
  TDistance* d = TDistance::Create(doc, *a, *b);
  // The mark is set so that freeing the distance must also clear it out of Selected, not only out
  // of the points' lists.
  d->SetFlags(gfVisible | gfMarked);
  // The newest object goes first: the distance, then the segment. Both now wait in the redo stack,
  // still allocated, which is why the links and the mark survive for the moment.
  ASSERT_TRUE(Undo(doc));
  ASSERT_TRUE(Undo(doc));
  EXPECT_EQ(host.Left.size(), 2u);  // the host hears of each undone object
  EXPECT_EQ(a->Figures.size(), 1u);  // undone objects stay linked until freed
  EXPECT_EQ(doc.Selected().size(), 1u);

  TPoint::Create(doc, 5, 5);  // discards the redo stack
  EXPECT_TRUE(doc.RedoStack().empty());
  EXPECT_TRUE(a->Figures.empty());
  EXPECT_TRUE(a->Measures.empty());
  EXPECT_TRUE(b->Figures.empty());
  EXPECT_TRUE(doc.Selected().empty());
  EXPECT_EQ(host.Left.size(), 2u);  // not told again when they are freed
  EXPECT_FALSE(Redo(doc));
}

TEST_F(GeoObjects, ObjectIndexIsThePositionInObjectsOnly) {
  TGeoDocument other;
  TPoint* a = TPoint::Create(doc, 0, 0);
  TPoint* b = TPoint::Create(doc, 1, 0);
  TPoint* foreign = TPoint::Create(other, 0, 0);
  EXPECT_EQ(doc.ObjectIndex(a), 0);
  EXPECT_EQ(doc.ObjectIndex(b), 1);
  EXPECT_EQ(doc.ObjectIndex(nullptr), -1);
  // The foreign point has index 0 in its own document, so a lookup that trusted a stored position
  // would answer 0 here.
  EXPECT_EQ(doc.ObjectIndex(foreign), -1);
  Undo(doc);
  EXPECT_EQ(doc.ObjectIndex(b), -1);  // in the redo stack
  Redo(doc);
  EXPECT_EQ(doc.ObjectIndex(b), 1);
}

TEST_F(GeoObjects, CreatingOnObjectsOffTheBoardIsRefused) {
  TGeoDocument other;
  TPoint* a = TPoint::Create(doc, 0, 0);
  TPoint* b = TPoint::Create(doc, 1, 0);
  TPoint* foreign = TPoint::Create(other, 0, 0);
  EXPECT_THROW(TSegment::Create(doc, *a, *foreign), EVexloError);
  Undo(doc);  // b goes to the redo stack
  EXPECT_THROW(TCircle::Create(doc, *a, *b), EVexloError);
  // Here the source point itself is off the board, while the rotation centre a is still on it.
  EXPECT_THROW(TPoint::CreateImage(*b, {tkRotation, a, 90}), EVexloError);
  // Nothing was added, and b is still there to redo.
  EXPECT_EQ(doc.Objects().size(), 1u);
  // A new object normally links itself to its points and discards the redo stack. The refusal has
  // to come before both steps, or a would list a dead figure and b would be freed.
  EXPECT_TRUE(a->Figures.empty());
  EXPECT_EQ(doc.RedoStack().size(), 1u);
}

TEST_F(GeoObjects, NewFiguresTakeTheBoardColours) {
  // Three different values, so a class that takes the wrong board colour is caught. Discs take the
  // fill colour although they are a kind of circle.
  doc.LineColour = 0x0000FF;
  doc.FillColour = 0x00FF00;
  doc.PieceColour = 0x123456;
  TPoint* a = TPoint::Create(doc, 0, 0);
  TPoint* b = TPoint::Create(doc, 1, 0);
  EXPECT_EQ(a->Flags(), gfVisible);
  EXPECT_EQ(TLuch::Create(doc, *a, *b)->Colour, 0x0000FFu);
  EXPECT_EQ(TCircle1::Create(doc, *a, 1)->Colour, 0x0000FFu);
  EXPECT_EQ(TKrug::Create(doc, *a, *b)->Colour, 0x00FF00u);
  EXPECT_EQ(TPolygon::Create(doc)->Colour, 0x00FF00u);
  EXPECT_EQ(TPiece::Create(doc, "01")->Colour, 0x123456u);
}

TEST_F(GeoObjects, CaptionsUseTheNameOrThePointNames) {
  TPoint* a = TPoint::Create(doc, 1, 0);
  TPoint* b = TPoint::Create(doc, 0, 0);
  TPoint* c = TPoint::Create(doc, 0, 1);
  a->Name = "A";
  b->Name = "B";
  c->Name = "C";
  TAngle* angle = TAngle::Create(doc, *a, *b, *c);
  TDistance* d = TDistance::Create(doc, *c, *a);
  EXPECT_EQ(angle->Caption(), "ABC");
  // The names follow the argument order, not the creation order: c was passed first.
  EXPECT_EQ(d->Caption(), "CA");
  angle->Name = "x";
  EXPECT_EQ(angle->Caption(), "x");
  EXPECT_EQ(d->Project(0, 0), NoSolution);
}

TEST_F(GeoObjects, SizesRadiiAndValues) {
  TPoint* o = TPoint::Create(doc, 1, 1);
  TPoint* p = TPoint::Create(doc, 4, 5);  // |op| = 5
  TPoint* q = TPoint::Create(doc, 1, 3);  // |oq| = 2
  EXPECT_DOUBLE_EQ(TSegment::Create(doc, *o, *p)->Size(), 5);
  EXPECT_DOUBLE_EQ(TLine::Create(doc, *o, *p)->Size(), 5);
  // Size depends on the class: a circle gives its circumference, 2 * pi * 5, and a disc its area,
  // pi * 5 * 5.
  EXPECT_DOUBLE_EQ(TCircle::Create(doc, *o, *p)->Size(), 10 * pi);
  EXPECT_DOUBLE_EQ(TKrug::Create(doc, *o, *p)->Size(), 25 * pi);
  TCircle1* c1 = TCircle1::Create(doc, *o, 1.5);
  EXPECT_DOUBLE_EQ(c1->Radius(), 1.5);
  EXPECT_DOUBLE_EQ(c1->Size(), 3 * pi);
  // The centre is o and the start is q, at distance 2; the end point p lies 5 away and must not
  // affect the radius.
  TArc* arc = TArc::Create(doc, *o, *q, *p);
  EXPECT_DOUBLE_EQ(arc->Radius(), 2);  // from the start point
  EXPECT_DOUBLE_EQ(TDistance::Create(doc, *p, *o)->Value(), 5);
}

TEST_F(GeoObjects, AngleValue) {
  TPoint* v = TPoint::Create(doc, 0, 0);
  TPoint* a = TPoint::Create(doc, 2, 0);
  TPoint* c = TPoint::Create(doc, 0, 5);
  TPoint* back = TPoint::Create(doc, -1e-9, 0);
  TPoint* same = TPoint::Create(doc, 0, 0);
  EXPECT_DOUBLE_EQ(TAngle::Create(doc, *a, *v, *c)->Value(), pi / 2);
  // Swapping the sides keeps pi / 2: the value is the unsigned angle between them, not the
  // counter-clockwise turn, which would be 3 * pi / 2 here.
  EXPECT_DOUBLE_EQ(TAngle::Create(doc, *c, *v, *a)->Value(), pi / 2);
  // For opposite sides the cosine is -1, and rounding slightly past that would put it outside the
  // domain of acos.
  EXPECT_DOUBLE_EQ(TAngle::Create(doc, *a, *v, *back)->Value(), pi);  // no NaN at the edge
  EXPECT_EQ(TAngle::Create(doc, *a, *v, *same)->Value(), 0);          // a side of length 0
  EXPECT_EQ(TAngle::Create(doc, *a, *v, *a)->Value(), 0);
}

TEST_F(GeoObjects, PolygonVertexMustStandBeforeThePolygon) {
  TPoint* a = TPoint::Create(doc, 0, 0);
  TPolygon* poly = TPolygon::Create(doc);
  poly->AddVertex(*a);
  TPoint* later = TPoint::Create(doc, 1, 1);
  // The order in the document is a, poly, later. Undo takes objects from the end, so accepting
  // this vertex would let it leave the board while the polygon still used it. The refusal must
  // leave both sides unlinked.
  EXPECT_THROW(poly->AddVertex(*later), EVexloError);
  EXPECT_EQ(poly->Vertices.size(), 1u);
  EXPECT_TRUE(later->Figures.empty());
}

TEST_F(GeoObjects, VisitorReachesTheConcreteClassOrItsParent) {
  struct TCounter : TGeoVisitor {
    int Lines = 0, Circles = 0, Others = 0;
    // No handler for the concrete line and circle classes is overridden, so each call has to climb
    // to the nearest parent handled here.
    void VisitFigureLine(TFigureLine&) override { ++Lines; }
    void VisitCircle(TCircle&) override { ++Circles; }
    void VisitGeo(TGeo&) override { ++Others; }
  } counter;
  TPoint* a = TPoint::Create(doc, 0, 0);
  TPoint* b = TPoint::Create(doc, 1, 0);
  TVector::Create(doc, *a, *b);
  TLuch::Create(doc, *a, *b);
  TArc::Create(doc, *a, *b, *b);
  TKrug::Create(doc, *a, *b);
  TAngle::Create(doc, *a, *b, *a);
  for (TGeo* o : doc.Objects()) o->Accept(counter);
  // The counts add up to the seven objects created, so an object handled by a closer parent does
  // not reach VisitGeo as well.
  EXPECT_EQ(counter.Lines, 2);
  EXPECT_EQ(counter.Circles, 2);
  EXPECT_EQ(counter.Others, 3);  // two points and the angle
}

}  // namespace
}  // namespace vx::geo::test
