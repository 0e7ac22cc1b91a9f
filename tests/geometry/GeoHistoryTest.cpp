// Step history: whole steps undone and redone, step sounds, GoTo and Clear;
// and the view values that Clear resets.
#include <cmath>
#include <limits>

#include "GeoTestSupport.h"
#include "geometry/model/GeoConstructions.h"
#include "geometry/model/GeoFile.h"
#include "geometry/model/GeoHistory.h"

namespace vx::geo::test {
namespace {

class GeoHistory : public ::testing::Test {
 protected:
  void SetUp() override { doc.SetHost(&host); }
  TPoint* P(double x, double y) { return TPoint::Create(doc, x, y); }
  TRecordingHost host;
  TGeoDocument doc;
};

TEST_F(GeoHistory, UndoAndRedoMoveAConstructionWithItsHelpers) {
  TSegment* ab = TSegment::Create(doc, *P(0, 0), *P(4, 0));
  TPoint* m = P(1, 2);
  TLine* perp = MakePerpendicular(*ab, *m);
  perp->Sound = "step.wav";
  doc.FileName = DataPath("steps/sounds.geo");
  ASSERT_EQ(doc.Objects().size(), 9u);

  EXPECT_TRUE(Undo(doc));
  EXPECT_EQ(doc.Objects().back(), m);  // the line and its four hidden helpers went
  EXPECT_EQ(doc.RedoStack().size(), 5u);
  EXPECT_TRUE(host.Played.empty());

  EXPECT_FALSE(Redo(doc));  // nothing more to redo afterwards
  EXPECT_EQ(doc.Objects().size(), 9u);
  EXPECT_EQ(doc.Objects().back(), perp);
  EXPECT_EQ(host.Played, std::vector<std::string>{DataPath("steps/") + "step.wav"});
}

TEST_F(GeoHistory, RedoPlaysTheSoundOfEachStepFromBesideTheFile) {
  LoadFromFile(doc, DataPath("steps/sounds.geo"));  // opens at step -1
  EXPECT_TRUE(doc.Objects().empty());
  ASSERT_EQ(doc.RedoStack().size(), 5u);
  EXPECT_EQ(doc.GivenCount, 0);
  EXPECT_TRUE(host.Played.empty());  // undoing plays nothing

  EXPECT_TRUE(Redo(doc));   // A
  EXPECT_TRUE(Redo(doc));   // the hidden point and B, whose sound is missing
  EXPECT_EQ(doc.Objects().size(), 3u);
  EXPECT_TRUE(Redo(doc));   // C, whose sound lies outside the file's folder
  EXPECT_FALSE(Redo(doc));  // D, a name in other letter case
  EXPECT_EQ(host.Played, (std::vector<std::string>{DataPath("steps/") + "step.wav",
                                                    DataPath("steps/") + "SOUNDS\\D.WAV"}));
}

TEST_F(GeoHistory, NoSoundWithoutAFileName) {
  P(0, 0)->Sound = "step.wav";
  Undo(doc);
  Redo(doc);
  EXPECT_TRUE(host.Played.empty());
}

TEST_F(GeoHistory, CreatingAfterUndoDiscardsTheRedoSteps) {
  TPoint* a = P(0, 0);
  P(1, 0);
  P(2, 0);
  Undo(doc);
  Undo(doc);
  TPoint* d = P(3, 0);
  EXPECT_TRUE(doc.RedoStack().empty());
  EXPECT_FALSE(Redo(doc));
  EXPECT_EQ(doc.Objects(), (std::vector<TGeo*>{a, d}));
}

TEST_F(GeoHistory, EmptyBoardAndEmptyRedoStackDoNothing) {
  EXPECT_FALSE(Undo(doc));
  EXPECT_FALSE(Redo(doc));
  EXPECT_EQ(host.FullRedraws, 0);
  P(0, 0);
  EXPECT_FALSE(Undo(doc));  // the last object went: nothing remains
  EXPECT_FALSE(Undo(doc));
  EXPECT_FALSE(Redo(doc));
  EXPECT_EQ(doc.Objects().size(), 1u);
}

TEST_F(GeoHistory, GoToMovesBetweenSteps) {
  for (int i = 0; i < 5; ++i) P(i, 0);
  GoTo(doc, -1);
  EXPECT_TRUE(doc.Objects().empty());
  EXPECT_EQ(doc.RedoStack().size(), 5u);
  GoTo(doc, 4);
  EXPECT_EQ(doc.Objects().size(), 5u);
  GoTo(doc, 1);
  EXPECT_EQ(doc.Objects().size(), 2u);
  GoTo(doc, 100);  // stops when nothing more can be redone
  EXPECT_EQ(doc.Objects().size(), 5u);
  GoTo(doc, -5);  // below -1: an empty board, no endless loop
  EXPECT_TRUE(doc.Objects().empty());
  GoTo(doc, std::numeric_limits<int>::min());
  EXPECT_EQ(doc.RedoStack().size(), 5u);
}

TEST_F(GeoHistory, GoToCountsHiddenHelpersWithTheirStep) {
  TSegment* ab = TSegment::Create(doc, *P(0, 0), *P(4, 0));  // objects 0..2
  MakeParallel(*ab, *P(1, 2));                                // 3, hidden 4 and 5, line 6
  GoTo(doc, 4);  // position 4 is inside the parallel's step
  EXPECT_EQ(doc.Objects().size(), 7u);
  GoTo(doc, 5);
  EXPECT_EQ(doc.Objects().size(), 7u);  // undoing to 5 takes the whole step, redo brings it back
}

TEST_F(GeoHistory, UndoAndRedoRecomputeThePoints) {
  TPoint* a = P(0, 0);
  TPoint* b = P(2, 0);
  TPoint* mid = MakeMidpoint(*TSegment::Create(doc, *a, *b));
  P(9, 9);
  b->X = 6;  // moved without Update
  Undo(doc);
  EXPECT_DOUBLE_EQ(mid->X, 3);
  b->X = 8;
  Redo(doc);
  EXPECT_DOUBLE_EQ(mid->X, 4);
  EXPECT_GE(host.FullRedraws, 2);
}

TEST_F(GeoHistory, ClearEmptiesTheBoardAndResetsTheView) {
  LoadFromFile(doc, DataPath("all_kinds.geo"));
  Undo(doc);
  doc.GoToStep = 3;
  doc.SetScale(100);
  doc.SetCenter(3, 4);
  host.Left.clear();
  std::vector<TGeo*> onBoard = doc.Objects();
  Clear(doc);
  EXPECT_TRUE(doc.Objects().empty());
  EXPECT_TRUE(doc.RedoStack().empty());
  EXPECT_TRUE(doc.Selected().empty());
  EXPECT_TRUE(doc.Formulas.empty());
  // Told of what was on the board; the undone objects were told of by Undo.
  EXPECT_EQ(host.Left, std::vector<TGeo*>(onBoard.rbegin(), onBoard.rend()));
  EXPECT_EQ(doc.GoToStep, -1);
  EXPECT_TRUE(doc.Disabled.empty());
  EXPECT_EQ(doc.Scale(), 40);
  EXPECT_EQ(doc.GridStep(), 1);
  EXPECT_EQ(doc.HitTol(), 0.25);
  EXPECT_EQ(doc.CenterX(), 0);
  EXPECT_EQ(doc.CenterY(), 0);
}

TEST(GeoView, ScaleSetsGridStepAndHitTolerance) {
  struct Case {
    double scale, grid;
  } cases[] = {{400, 0.1}, {4, 10}, {5, 1}, {40, 1}, {41, 1}, {3.9, 10}, {0.05, 100}, {3000, 0.1}};
  for (const Case& c : cases) {
    TGeoDocument doc;
    doc.SetScale(c.scale);
    EXPECT_DOUBLE_EQ(doc.GridStep(), c.grid) << c.scale;
    EXPECT_DOUBLE_EQ(doc.HitTol(), 10 / c.scale);
  }
  TGeoDocument doc;
  for (double bad : {0.0, -3.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
    doc.SetScale(bad);
    EXPECT_EQ(doc.Scale(), 40);
  }
  doc.SetScale(1e-320);  // the grid step stays a finite number
  EXPECT_TRUE(std::isfinite(doc.GridStep()));
}

}  // namespace
}  // namespace vx::geo::test
