// The tools driven with synthetic mouse events: the tool table, new-point
// placement, the two-click figures with their previews, dragging and
// panning, and the sequences of the compass, protractor and polygon.
#include <QCursor>
#include <QElapsedTimer>
#include <QTimer>

#include <cmath>

#include "BoardTestSupport.h"
#include "geometry/model/GeoConstructions.h"
#include "geometry/model/GeoEngine.h"
#include "geometry/model/GeoHistory.h"
#include "platform/Cursors.h"
#include "platform/QtCursors.h"

namespace vx::geo::test {
namespace {

using ToolsTest = BoardTest;

TEST_F(ToolsTest, SetToolShowsTheHintAndTheCursorOfTheTable) {
  std::vector<QString> hints;
  QObject::connect(board.get(), &TBulGeo::HintChanged, [&](const QString& h) { hints.push_back(h); });
  struct Case {
    int code;
    const char* hint;
    int cursor;
  } cases[] = {
      {tcPoint, "ТОЧКА: щелкните на плоскости, фигуре или пересечении", crPenLine},
      {tcCompass, "ОКРУЖНОСТЬ: щелкните в концах радиуса и в центре", crCircul},
      {tcProtractor, "ТРАНСПОРТИР: щелкните в вершине и в двух точках на сторонах", crAngle},
      {tcZoomOut, "УМЕНЬШИТЬ: давите на чертеж", crLupaMinus},
      {tcTranslation, "ПЕРЕНОС: щелкните по вектору переноса", crPerenos},
      {tcBisector, "БИССЕКТРИСА: щелкните по трем точкам, определяющим угол", crDefault},
      {tcEraser, "ЛАСТИК: щелкните по точке или фигуре", crDelete},
      {tcHand, "РУКА: переместите свободную точку или всю плоскость", crDefault},
      {77, "", crDefault},
  };
  for (const Case& c : cases) {
    board->SetTool(c.code);
    EXPECT_EQ(board->Tool(), c.code);
    EXPECT_EQ(ToUtf8(board->Hint()), c.hint) << c.code;
    EXPECT_EQ(board->cursor().shape(), CursorOf(c.cursor).shape()) << c.code;
    if (c.cursor != crDefault) {
      EXPECT_EQ(board->cursor().pixmap().cacheKey(), CursorOf(c.cursor).pixmap().cacheKey()) << c.code;
    }
  }
  ASSERT_GE(hints.size(), 2u);
  EXPECT_EQ(hints[hints.size() - 2], ToQString(ToolHint(tcHand)));
  EXPECT_TRUE(hints.back().isEmpty());
  EXPECT_FALSE(IsTool(77));
}

TEST_F(ToolsTest, SegmentTakesTwoClicksWithAnExclusiveOrPreview) {
  board->SetTool(tcSegment);
  auto empty = Snapshot();
  ClickWorld(-2, 0);
  ASSERT_EQ(Count<TPoint>(), 1);
  EXPECT_EQ(board->ClickStage(), csFirstPoint);
  // The preview follows the cursor and leaves no trace behind.
  Hover(SX(2), SY(2));
  EXPECT_EQ(PixelAt(0, 1), PreviewColour);
  Hover(SX(2), SY(-2));
  EXPECT_EQ(PixelAt(0, 1), clWhite);
  EXPECT_EQ(PixelAt(0, -1), PreviewColour);
  // A second click on the first point itself makes nothing.
  ClickWorld(-2, 0);
  EXPECT_EQ(Count<TSegment>(), 0);
  ClickWorld(2, -2);
  ASSERT_EQ(Count<TSegment>(), 1);
  TSegment* s = Last<TSegment>();
  EXPECT_EQ(s->P1, doc().Objects()[0]);
  EXPECT_DOUBLE_EQ(s->P2->X, 2);
  EXPECT_EQ(board->ClickStage(), csIdle);
  EXPECT_EQ(CountColour(0, 0, W, H, PreviewColour), 0);
  EXPECT_EQ(PixelAt(0, -1), clBlack);
  // Each straight tool makes its own kind from hovered points.
  struct Case {
    int tool;
    bool (*is)(TGeo*);
  } cases[] = {
      {tcVector, [](TGeo* g) { return dynamic_cast<TVector*>(g) != nullptr; }},
      {tcRay, [](TGeo* g) { return dynamic_cast<TLuch*>(g) != nullptr; }},
      {tcLine, [](TGeo* g) { return dynamic_cast<TLine*>(g) != nullptr; }},
      {tcCircle, [](TGeo* g) { return dynamic_cast<TCircle*>(g) != nullptr; }},
  };
  for (const Case& c : cases) {
    board->SetTool(c.tool);
    ClickWorld(-2, 0);
    ClickWorld(2, -2);
    EXPECT_TRUE(c.is(doc().Objects().back())) << c.tool;
    EXPECT_EQ(Count<TPoint>(), 2) << c.tool;
  }
  (void)empty;
}

TEST_F(ToolsTest, NewPointsGoToIntersectionsGridNodesCurvesAndRegions) {
  TPoint* a = TPoint::Create(doc(), -4, -4);
  TPoint* b = TPoint::Create(doc(), 4, 4);
  TPoint* c = TPoint::Create(doc(), -4, 5);
  TPoint* d = TPoint::Create(doc(), 5, -4);
  TLine* ab = TLine::Create(doc(), *a, *b);  // y = x
  TLine* cd = TLine::Create(doc(), *c, *d);  // y = 1 - x
  board->SetTool(tcPoint);
  // Near the crossing both lines are highlighted: the point is their
  // intersection and the pointer jumps onto it.
  Click(SX(0.5) + 3, SY(0.5) + 1);
  TPoint* x = Last<TPoint>();
  EXPECT_EQ(x->Parent1, cd);  // the nearer curve first
  EXPECT_EQ(x->Parent2, ab);
  EXPECT_NEAR(x->X, 0.5, 1e-12);
  EXPECT_NEAR(x->Y, 0.5, 1e-12);
  EXPECT_EQ(QCursor::pos(), board->mapToGlobal(QPoint(SX(0.5), SY(0.5))));
  // One line highlighted: a point on it, at the nearest place.
  Click(SX(2) + 4, SY(2) - 2);
  TPoint* on = Last<TPoint>();
  EXPECT_EQ(on->Parent1, ab);
  EXPECT_EQ(on->Parent2, nullptr);
  EXPECT_NEAR(on->X, on->Y, 1e-12);
  // With the grid shown: the nearest grid node, free.
  board->SetShowGrid(true);
  Click(SX(3) + 4, SY(3) - 2);
  TPoint* node = Last<TPoint>();
  EXPECT_TRUE(node->IsFree());
  EXPECT_EQ(node->X, 3);
  EXPECT_EQ(node->Y, 3);
  EXPECT_EQ(QCursor::pos(), board->mapToGlobal(QPoint(SX(3), SY(3))));
  board->SetShowGrid(false);
  // Inside a polygon, away from curves: a point bound to the polygon.
  std::vector<TPoint*> corners{TPoint::Create(doc(), -8, 5), TPoint::Create(doc(), -6, 5),
                               TPoint::Create(doc(), -6, 7)};
  TPolygon* poly = TPolygon::Create(doc());
  for (TPoint* v : corners) poly->AddVertex(*v);
  Click(SX(-6.5), SY(5.5));
  TPoint* inside = Last<TPoint>();
  EXPECT_EQ(inside->Parent1, poly);
  EXPECT_NEAR(inside->X, -6.5, 1e-9);
  // On the empty plane: a free point where clicked.
  Click(SX(7), SY(-3));
  EXPECT_TRUE(Last<TPoint>()->IsFree());
  EXPECT_DOUBLE_EQ(Last<TPoint>()->X, 7);
  // A click on a point makes nothing.
  std::size_t n = doc().Objects().size();
  Click(SX(7) + 2, SY(-3));
  EXPECT_EQ(doc().Objects().size(), n);
}

TEST_F(ToolsTest, DraggedFreePointSnapsOntoAnotherPointOrTheGrid) {
  TPoint* a = TPoint::Create(doc(), 0, 0);
  TPoint* b = TPoint::Create(doc(), 2, 1);
  TPoint* c = TPoint::Create(doc(), 3.1234, -1.4321);
  TSegment* ab = TSegment::Create(doc(), *a, *b);
  TPoint* mid = MakeMidpoint(*ab);
  int released = 0;
  QObject::connect(board.get(), &TBulGeo::MouseReleased, [&] { ++released; });
  board->SetTool(tcHand);
  Hover(SX(0), SY(0));
  ASSERT_EQ(board->Hovered(), a);
  Press(SX(0), SY(0));
  Drag(SX(1), SY(-1));
  EXPECT_DOUBLE_EQ(a->X, 1);
  EXPECT_DOUBLE_EQ(mid->X, 1.5);  // dependents follow during the drag
  Drag(SX(c->X) + 4, SY(c->Y) - 3);
  Release(SX(c->X) + 4, SY(c->Y) - 3);
  EXPECT_EQ(a->X, c->X);
  EXPECT_EQ(a->Y, c->Y);
  EXPECT_DOUBLE_EQ(mid->X, (c->X + 2) / 2);
  EXPECT_EQ(released, 1);
  EXPECT_EQ(board->ClickStage(), csIdle);
  // With the grid shown and no point near, it goes to the nearest node.
  board->SetShowGrid(true);
  Hover(SX(2), SY(1));
  Press(SX(2), SY(1));
  Drag(SX(-1.8), SY(2.3));
  Release(SX(-1.8), SY(2.3));
  EXPECT_EQ(b->X, -2);
  EXPECT_EQ(b->Y, 2);
  // A point on a figure slides along it and is not snapped.
  TPoint* on = TPoint::Create(doc(), 0, 0, ab);
  Update(*on);
  Hover(SX(on->X), SY(on->Y));
  ASSERT_EQ(board->Hovered(), on);
  Press(SX(on->X), SY(on->Y));
  Drag(SX(0.3), SY(2.2));
  Release(SX(0.3), SY(2.2));
  double px, py;
  EXPECT_NEAR(ab->Project(on->X, on->Y, px, py), 0, 1e-9);
  EXPECT_NE(on->X, std::round(on->X));
}

TEST_F(ToolsTest, HandAndRightButtonPanThePlane) {
  int moved = 0, pressed = 0, released = 0;
  QObject::connect(board.get(), &TBulGeo::MouseMoved, [&] { ++moved; });
  QObject::connect(board.get(), &TBulGeo::MousePressed, [&] { ++pressed; });
  QObject::connect(board.get(), &TBulGeo::MouseReleased, [&] { ++released; });
  board->SetTool(tcHand);
  Press(100, 100);
  EXPECT_EQ(board->ClickStage(), csPanning);
  Drag(140, 60);
  EXPECT_DOUBLE_EQ(board->CenterX(), -1);
  EXPECT_DOUBLE_EQ(board->CenterY(), -1);
  Release(140, 60);
  EXPECT_EQ(board->ClickStage(), csIdle);
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(moved, 1);
  EXPECT_EQ(released, 1);
  // The right button pans with any tool and is not passed on.
  board->SetTool(tcSegment);
  Press(200, 200, Qt::RightButton);
  Drag(280, 200, Qt::RightButton);
  Release(280, 200, Qt::RightButton);
  EXPECT_DOUBLE_EQ(board->CenterX(), -3);
  EXPECT_DOUBLE_EQ(board->CenterY(), -1);
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(moved, 1);
  EXPECT_EQ(released, 1);
  EXPECT_EQ(Count<TPoint>(), 0);
  EXPECT_EQ(ScreenCursor(), crDefault);
}

TEST_F(ToolsTest, PressIsPassedOnAfterTheBoardHasActed) {
  board->SetTool(tcPoint);
  std::size_t atSignal = 0;
  QObject::connect(board.get(), &TBulGeo::MousePressed,
                   [&](Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint pos) {
                     atSignal = doc().Objects().size();
                     EXPECT_EQ(button, Qt::LeftButton);
                     EXPECT_EQ(mods, Qt::ShiftModifier | Qt::ControlModifier);
                     EXPECT_EQ(pos, QPoint(50, 60));
                   });
  Hover(50, 60);
  Press(50, 60, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
  EXPECT_EQ(atSignal, 1u);
}

TEST_F(ToolsTest, CompassCircleKeepsTheRadiusOfItsEnds) {
  TPoint* p = TPoint::Create(doc(), 0, 0);
  TPoint* q = TPoint::Create(doc(), 3, 0);
  board->SetTool(tcCompass);
  ClickWorld(0, 0);
  EXPECT_EQ(board->ClickStage(), csFirstPoint);
  ClickWorld(3, 0);
  EXPECT_EQ(board->ClickStage(), csCompass);
  // The preview is a circle of the radius around the cursor.
  Hover(SX(-5), SY(-3));
  EXPECT_TRUE(ColourNear(SX(-5) + 120, SY(-3), PreviewColour));
  ClickWorld(-5, -3);
  EXPECT_EQ(board->ClickStage(), csIdle);
  TCircle* circle = Last<TCircle>();
  ASSERT_NE(circle, nullptr);
  EXPECT_TRUE(circle->Visible());
  EXPECT_FALSE(circle->OnPoint->Visible());
  EXPECT_DOUBLE_EQ(circle->Centre->X, -5);
  EXPECT_DOUBLE_EQ(circle->Radius(), 3);
  EXPECT_EQ(CountColour(0, 0, W, H, PreviewColour), 0);
  // Drag q later: the circle's radius follows |pq|.
  board->SetTool(tcHand);
  Hover(SX(3), SY(0));
  Press(SX(3), SY(0));
  Drag(SX(3), SY(4));
  Release(SX(3), SY(4));
  EXPECT_DOUBLE_EQ(circle->Radius(), 5);
  EXPECT_DOUBLE_EQ(circle->Centre->X, -5);
  (void)p;
  (void)q;
}

TEST_F(ToolsTest, ProtractorAngleRunsCounterClockwiseWhateverTheClickOrder) {
  TPoint* b = TPoint::Create(doc(), 0, 0);
  TPoint* a = TPoint::Create(doc(), 3, 0);
  TPoint* c = TPoint::Create(doc(), 0, 3);
  board->SetTool(tcProtractor);
  for (auto order : {std::vector<TPoint*>{b, a, c}, std::vector<TPoint*>{b, c, a}}) {
    ClickWorld(order[0]->X, order[0]->Y);
    ClickWorld(order[1]->X, order[1]->Y);
    EXPECT_EQ(board->ClickStage(), csProtractor);
    Hover(SX(-2), SY(2));  // the sector preview follows the cursor
    EXPECT_GT(CountColour(SX(0) - 21, SY(0) - 21, SX(0) + 21, SY(0) + 21, PreviewColour), 10);
    ClickWorld(order[2]->X, order[2]->Y);
    EXPECT_EQ(board->ClickStage(), csIdle);
    TAngle* angle = Last<TAngle>();
    EXPECT_EQ(angle->A, a);
    EXPECT_EQ(angle->Vertex, b);
    EXPECT_EQ(angle->C, c);
    EXPECT_TRUE(doc().Selected().empty());
  }
  EXPECT_EQ(Count<TAngle>(), 2);
  // A click beside the points does nothing.
  Click(SX(5), SY(5));
  EXPECT_TRUE(doc().Selected().empty());
}

TEST_F(ToolsTest, PolygonClosesOnItsFirstVertexAndSwitchingToolsLeavesItOpen) {
  std::vector<TPoint*> p;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {2.0, 0.0}, {2.0, 2.0}, {0.0, 2.0}}) p.push_back(TPoint::Create(doc(), x, y));
  board->SetTool(tcPolygon);
  Click(SX(5), SY(5));  // not on a point: nothing
  EXPECT_EQ(Count<TPolygon>(), 0);
  ClickWorld(0, 0);
  TPolygon* poly = Last<TPolygon>();
  ASSERT_NE(poly, nullptr);
  EXPECT_TRUE(p[0]->Marked());
  ClickWorld(2, 0);
  ClickWorld(2, 2);
  EXPECT_EQ(PixelAt(1.5, 0.5), TGeoDocument::DefaultFillColour);  // shown while it grows
  ClickWorld(0, 0);
  EXPECT_FALSE(p[0]->Marked());
  EXPECT_EQ(poly->Vertices, (std::vector<TPoint*>{p[0], p[1], p[2]}));
  ClickWorld(2, 2);  // a new polygon
  ClickWorld(0, 2);
  TPolygon* open = Last<TPolygon>();
  ASSERT_NE(open, poly);
  EXPECT_TRUE(p[2]->Marked());
  board->SetTool(tcHand);
  EXPECT_FALSE(p[2]->Marked());
  EXPECT_EQ(open->Vertices.size(), 2u);
  EXPECT_EQ(Count<TPolygon>(), 2);
}

TEST_F(ToolsTest, ZoomRunsOnATimerWhileThePressLasts) {
  board->SetTool(tcZoomIn);
  Press(300, 300);
  ASSERT_TRUE(board->ZoomTimer()->isActive());
  EXPECT_EQ(board->ZoomTimer()->interval(), 50);
  for (int i = 0; i < 10; ++i) board->ZoomTick();  // half a second of ticks
  EXPECT_NEAR(board->Scale(), 40 * std::pow(1.1, 10), 1e-9);
  EXPECT_DOUBLE_EQ(board->CenterX(), 0);  // zooming keeps the centre
  Release(300, 300);
  EXPECT_FALSE(board->ZoomTimer()->isActive());
  board->SetTool(tcZoomOut);
  Press(300, 300);
  board->ZoomTick();
  Release(300, 300);
  EXPECT_NEAR(board->Scale(), 40 * std::pow(1.1, 9), 1e-9);
  // Held for half a second of real time: never more than about ten steps.
  board->SetTool(tcZoomIn);
  double before = board->Scale();
  Press(300, 300);
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 500) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  Release(300, 300);
  double steps = std::log(board->Scale() / before) / std::log(1.1);
  EXPECT_GE(steps, 1 - 1e-9);
  EXPECT_LE(steps, 11 + 1e-9);
}

TEST_F(ToolsTest, ChangingToolsOrUndoingEndsAnOpenSequence) {
  board->SetTool(tcLine);
  ClickWorld(1, 1);
  Hover(SX(3), SY(2));
  ASSERT_GT(CountColour(0, 0, W, H, PreviewColour), 0);
  board->SetTool(tcSegment);
  EXPECT_EQ(board->ClickStage(), csIdle);
  EXPECT_EQ(CountColour(0, 0, W, H, PreviewColour), 0);
  // The first point undone: the next click starts over.
  ClickWorld(-1, -1);
  Undo(doc());
  ClickWorld(-2, 1);
  EXPECT_EQ(board->ClickStage(), csFirstPoint);
  ClickWorld(-3, 1);
  TSegment* s = Last<TSegment>();
  ASSERT_NE(s, nullptr);
  EXPECT_DOUBLE_EQ(s->P1->X, -2);
  EXPECT_TRUE(doc().Contains(s->P1));
}

}  // namespace
}  // namespace vx::geo::test
