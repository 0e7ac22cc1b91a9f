// Grading a framework against its answer: the same set of solid rods either
// way round, whatever the pupil did to the whole scene (turned, zoomed,
// moved), within 0.5 % of the scene's size; ghosts never count; an answer
// made from a model framework.
#include <gtest/gtest.h>

#include <functional>

#include "platform/Text.h"
#include "space/model/FrameCheck.h"

using namespace vx::space;

namespace {

constexpr float kEdge = 80;
constexpr uint32_t kRodColor = 0x80FFFF;

// A rod; ghosts are transparent.
void Rod(TSpaceScene& s, TPoint3D a, TPoint3D b, bool ghost = false) {
  TCilinder* rod = s.AddCilinder(kRodColor, a, b, 4.86f);
  rod->P2 = b;  // exactly, without the builder's nudge
  rod->Transparent = ghost;
  rod->Opacity = 0.1f;
}

TPoint3D P(float x, float y, float z) { return {x, y, z}; }

// The six templates from the origin along the axes (three solid: the corner
// the exercise gives), then `edges` of the cube's other nine edges.
void Cube(TSpaceScene& s, int edges = 9, bool withGhosts = true) {
  const float e = kEdge;
  const TPoint3D dirs[] = {P(e, 0, 0), P(0, e, 0), P(0, 0, e), P(-e, 0, 0), P(0, -e, 0), P(0, 0, -e)};
  for (int i = 0; i < 6; ++i) Rod(s, P(0, 0, 0), dirs[i], i >= 3);
  const TPoint3D rest[][2] = {{P(e, 0, 0), P(e, e, 0)}, {P(e, 0, 0), P(e, 0, e)}, {P(0, e, 0), P(e, e, 0)},
                              {P(0, e, 0), P(0, e, e)}, {P(0, 0, e), P(e, 0, e)}, {P(0, 0, e), P(0, e, e)},
                              {P(e, e, 0), P(e, e, e)}, {P(e, 0, e), P(e, e, e)}, {P(0, e, e), P(e, e, e)}};
  for (int i = 0; i < edges; ++i) Rod(s, rest[i][0], rest[i][1]);
  if (withGhosts) Rod(s, P(e, e, e), P(2 * e, e, e), true);  // offered, never taken
}

}  // namespace

TEST(FrameCheck, TheAnswersRodsAnyWayTheSceneIsTurnedAreRightAndOthersAreNot) {
  TSpaceScene answer;
  Cube(answer, 9, false);
  const float e = kEdge;
  const struct {
    const char* name;
    std::function<void(TSpaceScene&)> change;
    int extra, missing;
  } cases[] = {
      {"equal", [](TSpaceScene&) {}, 0, 0},
      {"turned", [](TSpaceScene& s) { s.RotateAllY(0.7); s.RotateAllX(-0.4); }, 0, 0},
      {"zoomed", [](TSpaceScene& s) { for (int i = 0; i < 5; ++i) s.ScaleAll(1.1); }, 0, 0},
      {"moved", [](TSpaceScene& s) { s.TransformAll(DragTransform(35, -20)); }, 0, 0},
      {"zoomed out, turned, moved",
       [](TSpaceScene& s) {
         s.ScaleAll(double(1.0f / 1.1f));
         s.RotateAllX(2.5);
         s.TransformAll(DragTransform(-100, 7));
       },
       0, 0},
      {"a rod the other way round", [e](TSpaceScene& s) { Rod(s, P(e, e, 0), P(e, 0, 0)); s.Remove(6); }, 0, 0},
      {"an end off by 0.1 % of the size", [](TSpaceScene& s) { static_cast<TCilinder*>(s.Body(7))->P2.x += 0.28f; },
       0, 0},
      {"an end off by 1 % of the size", [](TSpaceScene& s) { static_cast<TCilinder*>(s.Body(7))->P2.x += 2.8f; }, 1,
       1},
      {"one rod missing", [](TSpaceScene& s) { s.Remove(8); }, 0, 1},
      {"one rod extra", [e](TSpaceScene& s) { Rod(s, P(e, e, e), P(e, e, 2 * e)); }, 1, 0},
      {"a template solid the answer has as a ghost",
       [](TSpaceScene& s) { s.Body(3)->Transparent = false; }, 1, 0},
      {"a rod left a ghost", [](TSpaceScene& s) { s.Body(10)->Transparent = true; }, 0, 1},
  };
  for (const auto& c : cases) {
    TSpaceScene pupil;
    Cube(pupil);
    c.change(pupil);
    const TFrameDiff d = CompareFrames(pupil, answer);
    EXPECT_EQ(d.Extra, c.extra) << c.name;
    EXPECT_EQ(d.Missing, c.missing) << c.name;
  }
  EXPECT_EQ(FrameWrongVerdict({2, 1}), vx::Cp("Каркас не совпадает с ответом: лишних стержней 2, недостающих 1"));
}

TEST(FrameCheck, AnAnswerWithoutTemplatesIsComparedAsItStands) {
  TSpaceScene answer, pupil;
  Rod(answer, P(0, 0, 0), P(kEdge, 0, 0));
  Rod(answer, P(kEdge, 0, 0), P(kEdge, kEdge, 0));
  Cube(pupil, 0, false);
  Rod(pupil, P(kEdge, 0, 0), P(kEdge, kEdge, 0));
  const TFrameDiff d = CompareFrames(pupil, answer);
  EXPECT_EQ(d.Missing, 0);
  EXPECT_EQ(d.Extra, 2);  // the two other solid templates
  pupil.RotateAllY(1);    // turned, and nothing to tell how
  EXPECT_EQ(CompareFrames(pupil, answer).Missing, 2);
}

TEST(FrameCheck, TheAnswerOfAModelKeepsItsTemplatesAndSolidRodsAndGradesItRight) {
  TSpaceScene model;
  Cube(model);
  model.RotateAllY(0.3);  // the author turned his model before saving
  TSpaceScene answer;
  answer.LoadFromText(AnswerOfModel(model));
  ASSERT_EQ(answer.Count(), 6u + 9u);  // the ghost past the templates is gone
  for (int i = 3; i < 6; ++i) EXPECT_TRUE(answer.Body(i)->Transparent);  // templates as they were
  EXPECT_TRUE(CompareFrames(model, answer).Equal());
  TSpaceScene pupil;
  Cube(pupil);
  EXPECT_TRUE(CompareFrames(pupil, answer).Equal());
}
