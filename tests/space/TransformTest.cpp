/*
 * Checks the space model without a window or a renderer: matrices first, then the point transforms
 * built on them, then bodies, then the scene's list. Expected values are worked out by hand. Later
 * tests lean on earlier ones, since turning or scaling a body comes down to mapping its points.
 * Each test builds its own scene, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "space/SpaceTestUtil.h"
#include "support/ExpectNear.h"

namespace vx::space {
namespace {

using test::kRed;
constexpr double kPi = std::numbers::pi;

// The table fixes the turning sense: a quarter turn takes +y to -z about x, +x to -z about y, and
// +x to -y about z.
TEST(Matrix3D, RotationsAndScalingMapPointsAsTheTableSays) {
  struct Case {
    TMatrix3D m;
    TPoint3D p, image;
  } cases[] = {
      {TMatrix3D::RotationX(kPi / 2), {0, 1, 0}, {0, 0, -1}},
      {TMatrix3D::RotationX(kPi / 2), {0, 0, 1}, {0, 1, 0}},
      {TMatrix3D::RotationY(kPi / 2), {1, 0, 0}, {0, 0, -1}},
      {TMatrix3D::RotationY(kPi / 2), {0, 0, 1}, {1, 0, 0}},
      {TMatrix3D::RotationZ(kPi / 2), {1, 0, 0}, {0, -1, 0}},
      {TMatrix3D::RotationZ(kPi / 2), {0, 1, 0}, {1, 0, 0}},
      {TMatrix3D::Scaling(2), {1, -2, 3}, {2, -4, 6}},
      {TMatrix3D::Identity(), {1, -2, 3}, {1, -2, 3}},
  };
  for (const Case& c : cases) ExpectNear(c.m.Apply(c.p), c.image);
  // Scaling puts its factor in m[3][3] too, while a rotation leaves 1 there. Apply must not divide
  // by that element, or the factor would cancel out and the table's Scaling(2) row would fail.
  TMatrix3D s = TMatrix3D::Scaling(1.05);
  EXPECT_EQ(s.m[3][3], 1.05f);
  EXPECT_EQ(s.m[0][3], 0.0f);
  EXPECT_EQ(TMatrix3D::RotationX(0.3).m[3][3], 1.0f);
}

TEST(PointTransforms, PivotDragAndScene) {
  TMatrix3D m = TMatrix3D::RotationZ(kPi);
  // The offset from the pivot is (10, 0, 0); half a turn makes it (-10, 0, 0), and adding the
  // pivot back gives (0, 0, 5).
  ExpectNear(PivotTransform(m, {10, 0, 5})({20, 0, 5}), {0, 0, 5});
  m = TMatrix3D::Scaling(2);  // the transform follows its matrix
  ExpectNear(PivotTransform(m, {10, 10, 10})({11, 12, 13}), {12, 14, 16});
  ExpectNear(DragTransform(3, -4)({1, 1, 1}), {4, -3, 1});
  ExpectNear(SceneTransform(m)({1, 2, 3}), {2, 4, 6});
  // Mouse points use real division: half a pixel apart from the buffer's
  // integer centre on an odd board.
  ExpectNear(MouseToModel(10, 20, 21, 40), {-0.5f, 0, 0});
}

TEST(BodyTransform, SphereRadiusFollowsScalingButNotRotation) {
  TSpaceScene scene;
  TSphere* s = scene.AddSphere(kRed, 10, 20, 30, 40);
  scene.ScaleAll(1.05);
  EXPECT_NEAR(s->Radius, 42, 1e-4);
  ExpectNear(s->Centre, {10.5f, 21, 31.5f});
  scene.RotateAllY(0.7);
  scene.RotateAllX(-1.3);
  EXPECT_NEAR(s->Radius, 42, 1e-4);
  // The centre starts sqrt(100 + 400 + 900) from the origin; turns keep that distance, so the
  // scaling factor alone shows.
  EXPECT_NEAR(std::hypot(s->Centre.x, s->Centre.y, s->Centre.z), 1.05 * std::sqrt(1400.0), 1e-3);
}

TEST(BodyTransform, AxialRadiusIsKeptWhateverTheAxis) {
  struct Axis {
    TPoint3D p1, p2;
  } axes[] = {
      {{10, 20, 0}, {10, 20, 50}},  // perpendicular to the screen
      {{0, 0, 0}, {30, 40, 0}},     // parallel to it
      {{-5, 7, 3}, {25, -11, 40}},  // anywhere
  };
  for (const Axis& a : axes) {
    for (bool cone : {false, true}) {
      TSpaceScene scene;
      // The cast gives both branches one pointer type, as the conditional operator requires.
      TAxialBody* b = cone ? static_cast<TAxialBody*>(scene.NewBody<TConus>()) : scene.NewBody<TCilinder>();
      b->P1 = a.p1;
      b->P2 = a.p2;
      b->Radius = 7;
      const double length = Distance(a.p1, a.p2);
      scene.RotateAllX(0.4);
      scene.RotateAllY(-2.2);
      EXPECT_NEAR(b->Radius, 7, 1e-4);
      scene.ScaleAll(1.05);
      EXPECT_NEAR(b->Radius, 7.35, 1e-4);
      EXPECT_NEAR(Distance(b->P1, b->P2), 1.05 * length, 1e-3);
      // These two transforms also shift points; a radius mapped like a point would pick up the
      // shift, so it must stay at 7 * 1.05 = 7.35.
      TMatrix3D turn = TMatrix3D::RotationZ(1.0);
      b->Transform(PivotTransform(turn, {3, 3, 3}));
      b->Transform(DragTransform(5, 6));
      EXPECT_NEAR(b->Radius, 7.35, 1e-4);
    }
  }
}

TEST(BodyTransform, PolyhedronMovesEveryVertex) {
  TSpaceScene scene;
  auto* cube = scene.AddCube(kRed, 0, 0, 0, 20);
  scene.RotateAllY(kPi / 2);
  // The corner starts at (10, 10, 10); the quarter turn about y sends z to x and x to -z.
  ExpectNear(cube->Vertices[0], {10, 10, -10});
  scene.TransformAll(DragTransform(1, 2));
  ExpectNear(cube->Vertices[0], {11, 12, -10});
}

TEST(Scene, RemovingABodyRenumbersTheRest) {
  TSpaceScene scene;
  for (int i = 0; i < 4; ++i) scene.AddSphere(kRed, float(i), 0, 0, 1);
  TObject3D* third = scene.Body(2);
  scene.Current = scene.Body(1);
  scene.Remove(1);
  // Removing the current body must clear Current, which would otherwise point at a body no longer
  // in the scene.
  EXPECT_EQ(scene.Current, nullptr);
  ASSERT_EQ(scene.Count(), 3u);
  EXPECT_EQ(scene.Body(1), third);
  for (size_t i = 0; i < scene.Count(); ++i) EXPECT_EQ(scene.Body(i)->Id, i);
  // Removing a different body keeps the selection, though its Id drops from 1 to 0.
  scene.Current = third;
  scene.Remove(0);
  EXPECT_EQ(scene.Current, third);
  EXPECT_EQ(third->Id, 0);
  scene.Remove(17);  // no such body: nothing happens
  EXPECT_EQ(scene.Count(), 2u);
}

TEST(Scene, HoldsFewerThanSixtyThousandBodies) {
  TSpaceScene scene;
  for (size_t i = 0; i < TSpaceScene::kMaxBodies; ++i) ASSERT_NE(scene.NewBody<TSphere>(), nullptr);
  // Ids count from 0, so a limit of 59999 bodies ends at 59998. Past it the builders return null
  // and the count stays put.
  EXPECT_EQ(scene.Body(TSpaceScene::kMaxBodies - 1)->Id, 59998);
  EXPECT_EQ(scene.AddSphere(kRed, 0, 0, 0, 1), nullptr);
  EXPECT_EQ(scene.AddCube(kRed, 0, 0, 0, 1), nullptr);
  EXPECT_EQ(scene.Count(), TSpaceScene::kMaxBodies);
}

}  // namespace
}  // namespace vx::space
