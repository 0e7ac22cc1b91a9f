// The construction tools' state machine without a widget: click sequences
// with the previews and pointer moves they ask for, what lies under the
// mouse, the hand tool, and pending inputs that leave the board (undo, a new
// file, the naming pen's box).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GeoTestSupport.h"
#include "geometry/model/GeoConstructions.h"
#include "geometry/model/GeoEngine.h"
#include "geometry/model/GeoHistory.h"
#include "geometry/model/GeoInput.h"
#include "platform/Text.h"

namespace vx::geo::test {
namespace {

// The board as the machine sees it: 862 x 580 pixels on the document's view,
// recording what it was asked; the document's news go to the machine.
class TRecordingBoard : public TGeoInputHost, public TRecordingHost {
 public:
  explicit TRecordingBoard(TGeoDocument& doc) : Doc(doc) {}

  TGeoView View() const override {
    TGeoView v;
    v.Width = 862;
    v.Height = 580;
    v.Scale = Doc.Scale();
    v.CenterX = Doc.CenterX();
    v.CenterY = Doc.CenterY();
    return v;
  }
  void Redraw() override { TRecordingHost::Redraw(); }
  void ShowHint(const std::string& hint) override { Hints.push_back(hint); }
  void SetPointerLook(TPointerLook look) override { Look = look; }
  void ToolChanged(int tool) override { Tools.push_back(tool); }
  void MovePointer(int px, int py) override { Pointer = {px, py}; }
  void StartZoom() override { Zooming = true; }
  void StopZoom() override { Zooming = false; }
  void ShowPreview(const TGeoPreview& preview) override { Preview = preview; }
  void ErasePreview() override { Preview = {}; }
  void DropPreview() override {
    Preview = {};
    ++Dropped;
  }
  bool EnterName(const std::string& current, std::string& answer) override {
    return Name ? Name(current, answer) : false;
  }
  void LeftBoard(TGeo& obj) override {
    TRecordingHost::LeftBoard(obj);
    if (Input) Input->LeftBoard(obj);
  }
  void Changed() override { ++Changes; }
  void Moved(const TGeoMove& move) override {
    Moves.push_back(move);
    if (History) History->Record(Doc, move);
  }

  TGeoDocument& Doc;
  TGeoInput* Input = nullptr;
  std::vector<std::string> Hints;
  std::vector<int> Tools;
  TPointerLook Look = TPointerLook::Default;
  TIntPoint Pointer{-1, -1};
  bool Zooming = false;
  TGeoPreview Preview;
  int Dropped = 0;
  std::function<bool(const std::string&, std::string&)> Name;
  int Changes = 0;
  std::vector<TGeoMove> Moves;
  TMoveHistory* History = nullptr;  // where the drags go, when given
};

class GeoInput : public ::testing::Test {
 protected:
  GeoInput() {
    doc.SetHost(&board);
    board.Input = &input;
  }
  ~GeoInput() override { doc.SetHost(nullptr); }

  int SX(double x) const { return board.View().WorldToScreenX(x); }
  int SY(double y) const { return board.View().WorldToScreenY(y); }
  void Hover(int px, int py) { input.Move(mbNone, px, py); }
  // Moves there, presses and releases, as a pupil clicks.
  void Click(int px, int py) {
    Hover(px, py);
    input.Press(mbLeft, px, py);
    input.Release(mbLeft, px, py);
  }
  void ClickWorld(double x, double y) { Click(SX(x), SY(y)); }
  TPoint* P(double x, double y) { return TPoint::Create(doc, x, y); }
  template <class T>
  T* Last() {
    return doc.Objects().empty() ? nullptr : As<T>(doc.Objects().back());
  }

  TGeoDocument doc;
  TRecordingBoard board{doc};
  TGeoInput input{doc, board};
};

TEST_F(GeoInput, ChoosingAToolSetsItsHintAndCursorAndEndsWhatWasUnderWay) {
  input.SetTool(tcCompass);
  EXPECT_EQ(input.Tool(), tcCompass);
  EXPECT_EQ(ToUtf8(input.Hint()), "ОКРУЖНОСТЬ: щелкните в концах радиуса и в центре");
  EXPECT_EQ(board.Hints.back(), input.Hint());
  EXPECT_EQ(board.Tools.back(), tcCompass);
  ClickWorld(1, 1);
  EXPECT_EQ(input.ClickStage(), csFirstPoint);
  input.SetTool(tcCompass);  // the same tool again: the sequence starts over
  EXPECT_EQ(input.ClickStage(), csIdle);
  std::size_t hints = board.Hints.size();
  input.SetTool(tcCompass);
  EXPECT_EQ(board.Hints.size(), hints);  // an unchanged hint is not told again
  input.SetTool(77);
  EXPECT_EQ(input.Hint(), "");
  EXPECT_FALSE(IsTool(77));
  EXPECT_TRUE(IsTool(tcEraser));
  EXPECT_EQ(ToUtf8(TransformHint(tcSymmetry)), "СИММЕТРИЯ: щелкните мышью по точке или линии");
  EXPECT_EQ(TransformHint(tcSegment), "");
}

TEST_F(GeoInput, TwoClickFiguresWithTheirLinePreview) {
  struct Case {
    int tool;
    TGeoKind kind;
    TGeoPreview::TKind preview;
  } cases[] = {
      {tcSegment, TGeoKind::Segment, TGeoPreview::Line}, {tcVector, TGeoKind::Vector, TGeoPreview::Line},
      {tcRay, TGeoKind::Ray, TGeoPreview::Line},         {tcLine, TGeoKind::Line, TGeoPreview::Line},
      {tcCircle, TGeoKind::Circle, TGeoPreview::Circle},
  };
  for (const Case& c : cases) {
    Clear(doc);
    input.SetTool(c.tool);
    ClickWorld(-2, 0);
    ASSERT_EQ(doc.Objects().size(), 1u) << c.tool;
    EXPECT_EQ(input.ClickStage(), csFirstPoint);
    Hover(SX(2), SY(2));
    EXPECT_EQ(board.Preview.Kind, c.preview) << c.tool;
    EXPECT_EQ(board.Preview.X1, SX(-2));
    EXPECT_EQ(board.Preview.Y1, SY(0));
    if (c.preview == TGeoPreview::Line) EXPECT_EQ(board.Preview.X2, SX(2));
    else EXPECT_EQ(board.Preview.Radius, int(std::lround(std::hypot(SX(2) - SX(-2), SY(2) - SY(0)))));
    ClickWorld(-2, 0);  // the first point again: nothing
    EXPECT_EQ(doc.Objects().size(), 1u) << c.tool;
    ClickWorld(2, -2);
    ASSERT_EQ(doc.Objects().size(), 3u) << c.tool;
    EXPECT_TRUE(doc.Objects().back()->Is(c.kind)) << c.tool;
    EXPECT_EQ(input.ClickStage(), csIdle);
    EXPECT_EQ(board.Preview.Kind, TGeoPreview::None);
  }
}

TEST_F(GeoInput, NewPointsGoToIntersectionsCurvesGridNodesAndRegions) {
  TLine* ab = TLine::Create(doc, *P(-4, -4), *P(4, 4));  // y = x
  TLine* cd = TLine::Create(doc, *P(-4, 5), *P(5, -4));  // y = 1 - x
  input.SetTool(tcPoint);
  Click(SX(0.5) + 3, SY(0.5) + 1);
  EXPECT_EQ(input.Highlight1(), cd);
  TPoint* x = Last<TPoint>();
  EXPECT_EQ(x->Parent1, cd);
  EXPECT_EQ(x->Parent2, ab);
  EXPECT_NEAR(x->X, 0.5, 1e-12);
  EXPECT_EQ(board.Pointer, (TIntPoint{SX(0.5), SY(0.5)}));  // the pointer jumps onto it
  Click(SX(2) + 4, SY(2) - 2);
  EXPECT_EQ(Last<TPoint>()->Parent1, ab);
  EXPECT_EQ(Last<TPoint>()->Parent2, nullptr);
  doc.ShowGrid = true;
  Click(SX(3) + 4, SY(3) - 2);
  EXPECT_TRUE(Last<TPoint>()->IsFree());
  EXPECT_EQ(Last<TPoint>()->X, 3);
  doc.ShowGrid = false;
  std::vector<TPoint*> corners{P(-8, 5), P(-6, 5), P(-6, 7)};
  TPolygon* poly = TPolygon::Create(doc);
  for (TPoint* v : corners) poly->AddVertex(*v);
  board.Pointer = {-1, -1};
  Click(SX(-6.5), SY(5.5));
  EXPECT_EQ(Last<TPoint>()->Parent1, poly);
  EXPECT_EQ(board.Pointer, (TIntPoint{-1, -1}));  // where clicked: the pointer stays
  EXPECT_EQ(input.RegionUnder(), poly);
  EXPECT_EQ(input.FindRegionAt(SX(-6.5), SY(5.5)), poly);
  EXPECT_EQ(input.SignatureAt(-6.5, 5.5), "1");
  EXPECT_EQ(input.SignatureAt(0, 0), "0");
}

// A click exactly on the crossing of two curves is as near to both: both
// light up and the new point is their intersection (the third vertex of an
// equilateral triangle lies on two equal circles at once).
TEST_F(GeoInput, AClickExactlyOnACrossingKeepsBothCurves) {
  struct Case {
    const char* what;
    std::function<std::pair<TFigure*, TFigure*>()> make;
    double x, y;
  } cases[] = {
      {"two equal circles",
       [&] {
         return std::pair<TFigure*, TFigure*>{TCircle::Create(doc, *P(-3, 0), *P(2, 0)),
                                              TCircle::Create(doc, *P(3, 0), *P(-2, 0))};
       },
       0, 4},
      {"a line and a circle",
       [&] {
         return std::pair<TFigure*, TFigure*>{TLine::Create(doc, *P(-4, 8), *P(4, 0)),
                                              TCircle::Create(doc, *P(3, 0), *P(-2, 0))};
       },
       0, 4},
      {"two lines",
       [&] {
         return std::pair<TFigure*, TFigure*>{TLine::Create(doc, *P(-2, -2), *P(2, 2)),
                                              TLine::Create(doc, *P(-2, 10), *P(6, 2))};
       },
       4, 4},
  };
  input.SetTool(tcPoint);
  for (const Case& c : cases) {
    Clear(doc);
    auto [f, g] = c.make();
    ClickWorld(c.x, c.y);
    EXPECT_TRUE((input.Highlight1() == f && input.Highlight2() == g) ||
                (input.Highlight1() == g && input.Highlight2() == f))
        << c.what;
    TPoint* p = Last<TPoint>();
    ASSERT_NE(p, nullptr) << c.what;
    EXPECT_TRUE(p->IsIntersection()) << c.what;
    EXPECT_TRUE((p->Parent1 == f && p->Parent2 == g) || (p->Parent1 == g && p->Parent2 == f)) << c.what;
    EXPECT_NEAR(p->X, c.x, 1e-9) << c.what;
    EXPECT_NEAR(p->Y, c.y, 1e-9) << c.what;
  }
  // A circle drawn twice is one curve: the point goes onto it, not to a root
  // of two circles that never cross.
  Clear(doc);
  TCircle* once = TCircle::Create(doc, *P(0, 0), *P(3, 0));
  TCircle::Create(doc, *P(0, 0), *P(0, 3));
  ClickWorld(0, -3);
  EXPECT_EQ(input.Highlight2(), nullptr);
  EXPECT_NEAR(Last<TPoint>()->Y, -3, 1e-9);
  EXPECT_NE(input.Highlight1(), once);  // the later one in the list is on top
}

TEST_F(GeoInput, CompassProtractorAndPolygonSequences) {
  TPoint* b = P(0, 0);
  TPoint* a = P(3, 0);
  TPoint* c = P(0, 3);
  input.SetTool(tcCompass);
  ClickWorld(0, 0);
  ClickWorld(3, 0);
  EXPECT_EQ(input.ClickStage(), csCompass);
  Hover(SX(-5), SY(-3));
  EXPECT_EQ(board.Preview.Kind, TGeoPreview::Circle);
  EXPECT_EQ(board.Preview.X1, SX(-5));
  EXPECT_EQ(board.Preview.Radius, 120);
  ClickWorld(-5, -3);
  TCircle* circle = Last<TCircle>();
  ASSERT_NE(circle, nullptr);
  EXPECT_DOUBLE_EQ(circle->Radius(), 3);
  EXPECT_FALSE(circle->OnPoint->Visible());

  input.SetTool(tcProtractor);
  ClickWorld(0, 0);
  ClickWorld(0, 3);
  EXPECT_EQ(input.ClickStage(), csProtractor);
  Hover(SX(2), SY(-2));
  EXPECT_EQ(board.Preview.Kind, TGeoPreview::Sector);
  EXPECT_EQ(board.Preview.X1, SX(0));
  ClickWorld(3, 0);
  TAngle* angle = Last<TAngle>();
  ASSERT_NE(angle, nullptr);
  EXPECT_EQ(angle->A, a);  // counter-clockwise from A to C
  EXPECT_EQ(angle->Vertex, b);
  EXPECT_EQ(angle->C, c);
  EXPECT_TRUE(doc.Selected().empty());

  input.SetTool(tcPolygon);
  for (TPoint* v : {b, a, c, b}) ClickWorld(v->X, v->Y);
  TPolygon* poly = Last<TPolygon>();
  ASSERT_NE(poly, nullptr);
  EXPECT_EQ(poly->Vertices, (std::vector<TPoint*>{b, a, c}));
  EXPECT_FALSE(b->Marked());
}

TEST_F(GeoInput, UndoDropsThePendingInputsThatLeftTheBoard) {
  input.SetTool(tcSegment);
  ClickWorld(-1, -1);
  Hover(SX(2), SY(2));
  ASSERT_EQ(board.Preview.Kind, TGeoPreview::Line);
  Undo(doc);  // the first point goes
  EXPECT_EQ(input.ClickStage(), csIdle);
  EXPECT_EQ(board.Preview.Kind, TGeoPreview::None);
  EXPECT_EQ(board.Dropped, 1);
  ClickWorld(-2, 1);
  ClickWorld(-3, 1);
  TSegment* s = Last<TSegment>();
  ASSERT_NE(s, nullptr);
  EXPECT_DOUBLE_EQ(s->P1->X, -2);

  // The compass's radius ends, and what the pointer was over.
  input.SetTool(tcCompass);
  ClickWorld(4, 4);
  ClickWorld(5, 4);
  Hover(SX(5), SY(4));
  ASSERT_NE(input.Hovered(), nullptr);
  Undo(doc);
  EXPECT_EQ(input.Hovered(), nullptr);
  EXPECT_EQ(input.ClickStage(), csIdle);
  ClickWorld(6, 6);  // starts over: a first radius end
  EXPECT_EQ(input.ClickStage(), csFirstPoint);

  // A new file frees everything: nothing pending is left behind.
  input.SetTool(tcLine);
  ClickWorld(1, 2);
  Clear(doc);
  EXPECT_EQ(input.ClickStage(), csIdle);
  ClickWorld(1, 2);
  ClickWorld(2, 2);
  EXPECT_NE(Last<TLine>(), nullptr);
}

TEST_F(GeoInput, TheHandDragsFreePointsAndPansThePlane) {
  TPoint* a = P(0, 0);
  TPoint* b = P(2, 1);
  TPoint* mid = MakeMidpoint(*TSegment::Create(doc, *a, *b));
  TPoint* c = P(3.125, -1.5);
  input.SetTool(tcHand);
  Hover(SX(0), SY(0));
  EXPECT_EQ(input.Hovered(), a);
  EXPECT_EQ(board.Look, TPointerLook::Grab);
  input.Press(mbLeft, SX(0), SY(0));
  input.Move(mbLeft, SX(1), SY(-1));
  EXPECT_DOUBLE_EQ(mid->X, 1.5);
  input.Move(mbLeft, SX(c->X) + 3, SY(c->Y) - 2);
  input.Release(mbLeft, SX(c->X) + 3, SY(c->Y) - 2);
  EXPECT_EQ(a->X, c->X);  // dropped onto c: they coincide
  EXPECT_EQ(a->Y, c->Y);
  EXPECT_EQ(board.Look, TPointerLook::Default);
  Hover(100, 100);
  input.Press(mbLeft, 100, 100);
  EXPECT_EQ(input.ClickStage(), csPanning);
  EXPECT_EQ(board.Look, TPointerLook::Pan);
  input.Move(mbLeft, 140, 60);
  input.Release(mbLeft, 140, 60);
  EXPECT_DOUBLE_EQ(doc.CenterX(), -1);
  EXPECT_DOUBLE_EQ(doc.CenterY(), -1);
  // The right button pans with any tool.
  input.SetTool(tcPoint);
  std::size_t objects = doc.Objects().size();
  input.Press(mbRight, 200, 200);
  EXPECT_TRUE(input.RightPanning());
  input.Move(mbRight, 280, 200);
  input.Release(mbRight, 280, 200);
  EXPECT_FALSE(input.RightPanning());
  EXPECT_DOUBLE_EQ(doc.CenterX(), -3);
  EXPECT_EQ(doc.Objects().size(), objects);  // no point made
  // The zoom tools zoom while the button is held.
  input.SetTool(tcZoomIn);
  input.Press(mbLeft, 10, 10);
  EXPECT_TRUE(board.Zooming);
  input.Release(mbLeft, 10, 10);
  EXPECT_FALSE(board.Zooming);
}

// Drags a point, or the plane, with the hand from one pixel to another.
class GeoDrags : public GeoInput {
 protected:
  GeoDrags() { board.History = &moves; }
  void Drag(int fromX, int fromY, int toX, int toY) {
    input.SetTool(tcHand);
    Hover(fromX, fromY);
    input.Press(mbLeft, fromX, fromY);
    input.Move(mbLeft, toX, toY);
    input.Release(mbLeft, toX, toY);
  }
  TMoveHistory moves;
};

TEST_F(GeoDrags, ADragIsAStepThatUndoTakesBackAndRedoRepeats) {
  TPoint* a = P(0, 0);
  TPoint* b = P(2, 1);
  TPoint* mid = MakeMidpoint(*TSegment::Create(doc, *a, *b));
  Drag(SX(0), SY(0), SX(2), SY(-1));  // a to (2, -1)
  Drag(100, 100, 140, 140);           // the plane by one unit each way
  input.SetTool(tcPoint);
  ClickWorld(5, 5);  // an object after the drags
  ASSERT_EQ(board.Moves.size(), 2u);
  EXPECT_EQ(board.Changes, 2);
  const std::size_t objects = doc.Objects().size();

  // Undo: the new point, then the plane, then a (its midpoint follows).
  EXPECT_TRUE(moves.Undo(doc));
  EXPECT_EQ(doc.Objects().size(), objects - 1);
  EXPECT_TRUE(moves.CanUndo(doc));
  EXPECT_TRUE(moves.Undo(doc));
  EXPECT_DOUBLE_EQ(doc.CenterX(), 0);
  EXPECT_DOUBLE_EQ(doc.CenterY(), 0);
  EXPECT_TRUE(moves.Undo(doc));
  EXPECT_DOUBLE_EQ(a->X, 0);
  EXPECT_DOUBLE_EQ(a->Y, 0);
  EXPECT_DOUBLE_EQ(mid->X, 1);
  EXPECT_DOUBLE_EQ(mid->Y, 0.5);
  EXPECT_FALSE(moves.CanUndo(doc));
  EXPECT_EQ(doc.Objects().size(), objects - 1);  // the drags took back no object

  // Redo in the same order forwards.
  EXPECT_TRUE(moves.Redo(doc));
  EXPECT_DOUBLE_EQ(a->X, 2);
  EXPECT_DOUBLE_EQ(mid->Y, 0);
  EXPECT_TRUE(moves.Redo(doc));
  EXPECT_DOUBLE_EQ(doc.CenterX(), -1);
  EXPECT_DOUBLE_EQ(doc.CenterY(), 1);
  EXPECT_FALSE(moves.Redo(doc));
  EXPECT_EQ(doc.Objects().size(), objects);
}

TEST_F(GeoDrags, WhatIsNoDragAndWhatEndsTheRedo) {
  TPoint* a = P(0, 0);
  Drag(SX(0), SY(0), SX(0), SY(0));  // taken and put back: no step
  Drag(100, 100, 100, 100);
  EXPECT_TRUE(board.Moves.empty());
  EXPECT_EQ(board.Changes, 0);

  // A drag undone, then a new object: the drag cannot be redone.
  Drag(SX(0), SY(0), SX(1), SY(0));
  moves.Undo(doc);
  EXPECT_TRUE(moves.CanRedo(doc));
  P(3, 3);
  EXPECT_FALSE(moves.CanRedo(doc));
  EXPECT_FALSE(moves.Redo(doc));
  EXPECT_DOUBLE_EQ(a->X, 0);

  // A drag undone, then another drag: only the new one is there to undo.
  Drag(SX(0), SY(0), SX(1), SY(0));
  moves.Undo(doc);
  Drag(SX(0), SY(0), SX(0), SY(1));
  EXPECT_FALSE(moves.CanRedo(doc));
  moves.Undo(doc);
  EXPECT_DOUBLE_EQ(a->X, 0);
  EXPECT_DOUBLE_EQ(a->Y, 0);

  // The dragged point undone as an object step: its drag is not applied to
  // whatever comes next.
  TPoint* c = P(4, 4);
  Drag(SX(4), SY(4), SX(5), SY(5));
  moves.Undo(doc);  // the drag
  moves.Undo(doc);  // the point c
  EXPECT_FALSE(doc.Contains(c));
  EXPECT_FALSE(moves.CanRedo(doc));  // the next step to redo is c itself
  moves.Redo(doc);
  EXPECT_TRUE(doc.Contains(c));
  EXPECT_TRUE(moves.CanRedo(doc));
  moves.Redo(doc);
  EXPECT_DOUBLE_EQ(c->X, 5);
  moves.Clear();
  EXPECT_FALSE(moves.CanUndo(doc));
}

TEST_F(GeoInput, TheNamingPenNamesWhatIsStillOnTheBoard) {
  TPoint* a = P(0, 0);
  TLine* line = TLine::Create(doc, *P(-5, 3), *P(5, 3));
  input.SetTool(tcNamingPen);
  board.Name = [](const std::string& current, std::string& answer) {
    answer = current + "ab";
    return true;
  };
  ClickWorld(0, 0);
  EXPECT_EQ(a->Name, "AB");  // points take capital Latin letters
  ClickWorld(1, 3);
  EXPECT_EQ(line->Name, "ab");
  EXPECT_EQ(board.Changes, 2);  // the form hears of each new name
  board.Name = [](const std::string&, std::string&) { return false; };
  ClickWorld(0, 0);
  EXPECT_EQ(a->Name, "AB");  // cancelled
  EXPECT_EQ(board.Changes, 2);
  // The box runs an event loop: the line may be undone meanwhile.
  board.Name = [&](const std::string&, std::string& answer) {
    Undo(doc);
    answer = "m";
    return true;
  };
  ClickWorld(1, 3);
  EXPECT_EQ(line->Name, "ab");
  EXPECT_FALSE(doc.Contains(line));
}

TEST_F(GeoInput, ConstructionRefusalsLeaveTheMachineReady) {
  TPoint* o = P(0, 0);
  TCircle::Create(doc, *o, *P(2, 0));
  P(0, 3);
  P(-2, 0);
  input.SetTool(tcArc);
  ClickWorld(0, -2);  // the circle
  ClickWorld(2, 0);
  ClickWorld(0, 3);  // not on the circle: the board shows why
  EXPECT_EQ(board.Messages, std::vector<std::string>{Cp("Точки не лежат на окружности")});
  EXPECT_TRUE(doc.Selected().empty());
  ClickWorld(0, -2);
  ClickWorld(2, 0);
  ClickWorld(-2, 0);
  EXPECT_NE(Last<TArc>(), nullptr);
}

}  // namespace
}  // namespace vx::geo::test
