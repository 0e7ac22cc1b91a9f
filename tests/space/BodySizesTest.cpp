/*
 * Checks how a body's named sizes are read with MeasureSize and changed with SetSize. A body is
 * built with known dimensions, measured, resized and measured again, while a stored copy of a
 * corner or end point shows which part had to stay in place. The polyhedra that get resized are
 * turned first, so their edges no longer run along the axes. Successive SetSize calls act on the
 * same body, so later expected values depend on the earlier calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "space/model/BodySizes.h"
#include "space/SpaceTestUtil.h"
#include "support/ExpectNear.h"

namespace vx::space {
namespace {

using test::kRed;

// A body turned off the axes, so that the rules must work along its own edges.
template <class T>
T* Turned(TSpaceScene& scene, T* body) {
  // The two rotations have different pivots, so the corners move as well as turn. Both keep
  // lengths apart from float rounding, hence the small tolerances on measured sizes.
  TMatrix3D m = TMatrix3D::RotationY(0.6);
  body->Transform(PivotTransform(m, {5, 5, 5}));
  m = TMatrix3D::RotationX(-0.4);
  body->Transform(PivotTransform(m, {0, 0, 0}));
  (void)scene;
  return body;
}

TEST(BodySizes, KindsListTheirSizesInTheFormsOrder) {
  using S = TBodySize;
  EXPECT_EQ(SizesOfKind(kKindCube), (std::vector<S>{S::Edge}));
  EXPECT_EQ(SizesOfKind(kKindPrism), (std::vector<S>{S::BaseRadius, S::Height}));
  EXPECT_EQ(SizesOfKind(kKindParallelepiped), (std::vector<S>{S::Length, S::Width, S::Height}));
  EXPECT_EQ(SizesOfKind(kKindSphere), (std::vector<S>{S::Radius}));
  EXPECT_TRUE(SizesOfKind(kKindPolyhedron).empty());
  EXPECT_TRUE(SizesOfKind(0).empty());
}

TEST(BodySizes, CubeEdgeDoublesAboutCornerZero) {
  TSpaceScene scene;
  auto* c = Turned(scene, scene.AddCube(kRed, 10, 20, 30, 50));
  const TPoint3D v0 = c->Vertices[0], v7 = c->Vertices[7];
  EXPECT_NEAR(MeasureSize(*c, TBodySize::Edge), 50, 1e-3);
  ASSERT_TRUE(SetSize(*c, TBodySize::Edge, 100));
  EXPECT_NEAR(MeasureSize(*c, TBodySize::Edge), 100, 1e-3);
  // Compared exactly: the corner that the scaling starts from may not move even by rounding.
  EXPECT_EQ(c->Vertices[0], v0);
  // The factor is 100 / 50 = 2, so the opposite corner ends twice as far from corner zero.
  ExpectNear(c->Vertices[7], ScaleAbout(v0, v7, 2));
  // This edge does not touch corner zero, so it shows that the whole cube grew.
  EXPECT_NEAR(Distance(c->Vertices[1], c->Vertices[3]), 100, 1e-3);
}

TEST(BodySizes, ParallelepipedSidesChangeOneAtATime) {
  TSpaceScene scene;
  auto* p = Turned(scene, scene.AddParallelepiped(kRed, 0, 0, 0, 80, 30));
  // The base is a square inscribed in a circle of radius 30, so its side is 30 * sqrt(2), about
  // 42.43.
  const double side = 30 * std::sqrt(2.0);
  EXPECT_NEAR(MeasureSize(*p, TBodySize::Length), side, 1e-3);
  EXPECT_NEAR(MeasureSize(*p, TBodySize::Width), side, 1e-3);
  EXPECT_NEAR(MeasureSize(*p, TBodySize::Height), 80, 1e-3);
  const TPoint3D v0 = p->Vertices[0];
  ASSERT_TRUE(SetSize(*p, TBodySize::Length, 70));
  EXPECT_NEAR(MeasureSize(*p, TBodySize::Length), 70, 1e-3);
  EXPECT_NEAR(MeasureSize(*p, TBodySize::Width), side, 1e-3);
  EXPECT_NEAR(MeasureSize(*p, TBodySize::Height), 80, 1e-3);
  ASSERT_TRUE(SetSize(*p, TBodySize::Width, 25));
  ASSERT_TRUE(SetSize(*p, TBodySize::Height, 40));
  EXPECT_NEAR(MeasureSize(*p, TBodySize::Length), 70, 1e-3);
  EXPECT_NEAR(MeasureSize(*p, TBodySize::Width), 25, 1e-3);
  EXPECT_NEAR(MeasureSize(*p, TBodySize::Height), 40, 1e-3);
  EXPECT_EQ(p->Vertices[0], v0);
  // Still a box: the far corner V6 is as far from V0 as the three sides say.
  EXPECT_NEAR(Distance(p->Vertices[0], p->Vertices[6]), std::sqrt(70.0 * 70 + 25 * 25 + 40 * 40), 1e-3);
}

TEST(BodySizes, PyramidAndPrismKeepTheirBase) {
  TSpaceScene scene;
  auto* pyr = Turned(scene, scene.AddPyramid(5, kRed, 0, 0, 0, 60, 30));
  EXPECT_NEAR(MeasureSize(*pyr, TBodySize::BaseRadius), 30, 1e-3);
  EXPECT_NEAR(MeasureSize(*pyr, TBodySize::Height), 60, 1e-3);
  // Vertex 0 is the apex, so vertex 3 is a base corner, which a new height must leave alone.
  const TPoint3D v3 = pyr->Vertices[3];
  ASSERT_TRUE(SetSize(*pyr, TBodySize::Height, 90));
  EXPECT_NEAR(MeasureSize(*pyr, TBodySize::Height), 90, 1e-3);
  EXPECT_EQ(pyr->Vertices[3], v3);
  ASSERT_TRUE(SetSize(*pyr, TBodySize::BaseRadius, 15));
  EXPECT_NEAR(MeasureSize(*pyr, TBodySize::BaseRadius), 15, 1e-3);
  EXPECT_NEAR(MeasureSize(*pyr, TBodySize::Height), 90, 1e-2);

  auto* prism = Turned(scene, scene.AddPrism(6, kRed, 0, 0, 0, 60, 30));
  EXPECT_NEAR(MeasureSize(*prism, TBodySize::BaseRadius), 30, 1e-3);
  // The first six vertices are one base and the next six the other, so vertex 2 must stay while
  // the far base moves.
  const TPoint3D v2 = prism->Vertices[2];
  ASSERT_TRUE(SetSize(*prism, TBodySize::Height, 20));
  EXPECT_NEAR(MeasureSize(*prism, TBodySize::Height), 20, 1e-3);
  EXPECT_EQ(prism->Vertices[2], v2);
  ASSERT_TRUE(SetSize(*prism, TBodySize::BaseRadius, 45));
  EXPECT_NEAR(MeasureSize(*prism, TBodySize::BaseRadius), 45, 1e-3);
  EXPECT_NEAR(MeasureSize(*prism, TBodySize::Height), 20, 1e-3);
}

TEST(BodySizes, RoundBodies) {
  TSpaceScene scene;
  auto* cone = scene.AddConus(kRed, {0, 0, 0}, {30, 40, 0}, 10);
  const TPoint3D base = cone->P2;
  // The axis runs 30 along x and 40 along y, so its length is 50.
  EXPECT_NEAR(MeasureSize(*cone, TBodySize::Height), 50, 1e-3);
  ASSERT_TRUE(SetSize(*cone, TBodySize::Height, 100));
  EXPECT_EQ(cone->P2, base);
  EXPECT_NEAR(Distance(cone->P1, cone->P2), 100, 1e-3);
  ASSERT_TRUE(SetSize(*cone, TBodySize::BaseRadius, 12));
  EXPECT_EQ(cone->Radius, 12);
  auto* s = scene.AddSphere(kRed, 0, 0, 0, 10);
  ASSERT_TRUE(SetSize(*s, TBodySize::Radius, 33));
  EXPECT_EQ(s->Radius, 33);
  EXPECT_EQ(MeasureSize(*s, TBodySize::Edge), 0);  // a sphere has no edge
}

TEST(BodySizes, UnusableValuesAndBodiesAreRefused) {
  TSpaceScene scene;
  auto* cube = scene.AddCube(kRed, 0, 0, 0, 50);
  // NaN compares false with everything and infinity is greater than zero, so a plain test for v <=
  // 0 would let both through.
  for (double v : {0.0, -5.0, double(NAN), double(INFINITY)}) EXPECT_FALSE(SetSize(*cube, TBodySize::Edge, v)) << v;
  EXPECT_FALSE(SetSize(*cube, TBodySize::Height, 10));  // no such size
  // The refused calls must not have changed the cube on their way out.
  EXPECT_NEAR(MeasureSize(*cube, TBodySize::Edge), 50, 1e-4);

  auto* flat = scene.AddCube(kRed, 0, 0, 0, 0);  // edge 0: nothing to scale from
  EXPECT_FALSE(SetSize(*flat, TBodySize::Edge, 10));

  // A pyramid read from a file with too few corners for its kind.
  auto* odd = scene.AddPolyhedron(kRed);
  odd->Kind = kKindPyramid;
  // With the apex first, three vertices leave just two for the base, too few for a polygon.
  odd->Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  EXPECT_EQ(MeasureSize(*odd, TBodySize::BaseRadius), 0);
  EXPECT_FALSE(SetSize(*odd, TBodySize::Height, 10));
  odd->Kind = kKindPolyhedron;
  EXPECT_FALSE(SetSize(*odd, TBodySize::Edge, 10));
}

}  // namespace
}  // namespace vx::space
