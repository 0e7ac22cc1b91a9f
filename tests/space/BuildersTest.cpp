#include <gtest/gtest.h>

#include <cmath>

#include "space/model/BodySizes.h"
#include "space/SpaceTestUtil.h"
#include "support/ExpectNear.h"

namespace vx::space {
namespace {

using test::kRed;

// For every face: the sign of (V1 - V0) x (V2 - V0) against the direction from
// the body's centre to the face's centre. +1 outward, -1 inward.
void ExpectWinding(const TPolygonicObject3D& p, int expected) {
  double cx = 0, cy = 0, cz = 0;
  for (const auto& v : p.Vertices) cx += v.x, cy += v.y, cz += v.z;
  cx /= p.Vertices.size(), cy /= p.Vertices.size(), cz /= p.Vertices.size();
  for (const TFace& f : p.Faces) {
    const TPoint3D &a = p.Vertices[f[0]], &b = p.Vertices[f[1]], &c = p.Vertices[f[2]];
    double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z, vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    double fx = 0, fy = 0, fz = 0;
    for (uint16_t i : f) fx += p.Vertices[i].x, fy += p.Vertices[i].y, fz += p.Vertices[i].z;
    fx = fx / f.size() - cx, fy = fy / f.size() - cy, fz = fz / f.size() - cz;
    double dot = nx * fx + ny * fy + nz * fz;
    EXPECT_EQ(dot > 0 ? 1 : -1, expected) << "kind " << int(p.Kind) << " face starting " << f[0];
  }
}

TEST(Builders, CubeVerticesFacesAndWinding) {
  TSpaceScene scene;
  auto* c = scene.AddCube(0x00123456, 100, 200, 300, -20);  // the edge's sign is dropped
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Kind, kKindCube);
  EXPECT_EQ(c->Color, TBodyColor::FromSystem(0x00123456));
  EXPECT_FALSE(c->Transparent);
  EXPECT_EQ(c->Opacity, 0);
  EXPECT_EQ(c->Orientation, 1);
  ASSERT_EQ(c->Vertices.size(), 8u);
  EXPECT_EQ(c->Vertices[0], (TPoint3D{110, 210, 310}));
  EXPECT_EQ(c->Vertices[3], (TPoint3D{110, 190, 290}));
  EXPECT_EQ(c->Vertices[6], (TPoint3D{90, 190, 310}));
  EXPECT_EQ(c->Faces.front(), (TFace{2, 3, 1, 0}));
  EXPECT_EQ(c->Faces.back(), (TFace{4, 5, 7, 6}));
  ExpectWinding(*c, 1);
}

TEST(Builders, PolyhedraWindingMatchesTheirOrientation) {
  TSpaceScene scene;
  for (int n : {3, 4, 5, 12}) {
    auto* pyr = scene.AddPyramid(n, kRed, 1, 2, 3, -50, 30);
    ASSERT_NE(pyr, nullptr);
    EXPECT_EQ(pyr->Orientation, -1);
    EXPECT_EQ(pyr->Vertices.size(), size_t(n + 1));
    EXPECT_EQ(pyr->Faces.size(), size_t(n + 1));
    ExpectNear(pyr->Vertices[0], {51, 2, 3});  // the apex along +x, |H|
    ExpectNear(pyr->Vertices[1], {1, 32, 3});
    ExpectWinding(*pyr, -1);
    auto* prism = scene.AddPrism(n, kRed, 1, 2, 3, 50, -30);
    ASSERT_NE(prism, nullptr);
    EXPECT_EQ(prism->Orientation, 1);
    EXPECT_EQ(prism->Vertices.size(), size_t(2 * n));
    ExpectNear(prism->Vertices[size_t(n)], {51, 32, 3});
    ExpectWinding(*prism, 1);
  }
  auto* para = scene.AddParallelepiped(kRed, 0, 0, 0, 50, 30);
  EXPECT_EQ(para->Kind, kKindParallelepiped);
  EXPECT_EQ(para->Faces.front(), (TFace{0, 4, 7, 3}));
  EXPECT_EQ(para->Faces[4], (TFace{3, 2, 1, 0}));
  ExpectWinding(*para, 1);
  auto* tet = scene.AddTetrahedron(kRed, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  EXPECT_EQ(tet->Orientation, 0);
  EXPECT_EQ(tet->Faces[2], (TFace{3, 1, 0}));
  for (size_t i = 0; i < scene.Count(); ++i) EXPECT_EQ(scene.Body(i)->Id, i);
}

TEST(Builders, SideCountsBelowThreeAreRefused) {
  TSpaceScene scene;
  for (int n : {-1, 0, 1, 2}) {
    EXPECT_EQ(scene.AddPyramid(n, kRed, 0, 0, 0, 50, 30), nullptr) << n;
    EXPECT_EQ(scene.AddPrism(n, kRed, 0, 0, 0, 50, 30), nullptr) << n;
    EXPECT_EQ(MakeBodyFromDrag(scene, kKindPyramid, 10, 10, 50, 50, 100, 100, kRed, n), nullptr);
    EXPECT_EQ(MakeBodyFromDrag(scene, kKindPrism, 10, 10, 50, 50, 100, 100, kRed, n), nullptr);
  }
  EXPECT_EQ(scene.Count(), 0u);
  EXPECT_EQ(scene.Current, nullptr);
}

TEST(Builders, NewAxesAreNudgedOffThePlanesOfConstantCoordinates) {
  TSpaceScene scene;
  auto* c = scene.AddCilinder(kRed, {1, 2, 3}, {1, 5, 3}, 4);
  EXPECT_EQ(c->P2, (TPoint3D{1.001f, 5, 3.001f}));
  auto* k = scene.AddConus(kRed, {1, 2, 3}, {7, 8, 9}, 4);
  EXPECT_EQ(k->P2, (TPoint3D{7, 8, 9}));
  EXPECT_EQ(k->Kind, kKindConus);
  EXPECT_EQ(c->Kind, kKindCilinder);
}

TEST(DragMaking, SphereCubeCylinderAndNone) {
  const int W = 400, H = 300;
  TSpaceScene scene;
  // Press at the board's centre: the model origin.
  auto* s = dynamic_cast<TSphere*>(MakeBodyFromDrag(scene, 8, 200, 150, 300, 150, W, H, kRed, 5));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(scene.Current, s);
  EXPECT_EQ(s->Centre, (TPoint3D{0, 0, 0}));
  EXPECT_NEAR(s->Radius, 100, 1e-4);

  auto* cube = dynamic_cast<TPolygonicObject3D*>(MakeBodyFromDrag(scene, 1, 200, 150, 230, 190, W, H, kRed, 5));
  ASSERT_NE(cube, nullptr);
  EXPECT_NEAR(MeasureSize(*cube, TBodySize::Edge), 2 * 50 / std::sqrt(3.0), 1e-3);
  ExpectNear(cube->Vertices[0], {30, 40, 0});    // under the release point
  ExpectNear(cube->Vertices[7], {-30, -40, 0});  // at (px - 30, py - 40)

  auto* cyl = dynamic_cast<TCilinder*>(MakeBodyFromDrag(scene, 7, 200, 150, 260, 150, W, H, kRed, 5));
  ASSERT_NE(cyl, nullptr);
  EXPECT_EQ(cyl->P1, (TPoint3D{0, 0, 0}));
  EXPECT_EQ(cyl->P2, (TPoint3D{60, 0.001f, 0.001f}));
  EXPECT_EQ(cyl->Radius, 30);

  auto* cone = dynamic_cast<TConus*>(MakeBodyFromDrag(scene, 6, 210, 150, 200, 170, W, H, kRed, 5));
  ASSERT_NE(cone, nullptr);
  EXPECT_EQ(cone->P1, (TPoint3D{0, 20, 0}));  // the apex under the release point
  ExpectNear(cone->P2, {10, 0, 0.001f});

  size_t count = scene.Count();
  EXPECT_EQ(MakeBodyFromDrag(scene, 1, 200, 150, 200, 150, W, H, kRed, 5), nullptr);
  EXPECT_EQ(MakeBodyFromDrag(scene, 0, 200, 150, 250, 150, W, H, kRed, 5), nullptr);
  EXPECT_EQ(MakeBodyFromDrag(scene, 9, 200, 150, 250, 150, W, H, kRed, 5), nullptr);
  EXPECT_EQ(scene.Count(), count);
  EXPECT_EQ(scene.Current, cone);
}

TEST(DragMaking, PointedSolidsReachTheReleasePoint) {
  // Press at model (10, -20), drag by (-36, 48): length 60.
  const int W = 400, H = 300, px = 210, py = 130, x = 174, y = 178;
  const TPoint3D release{-26, 28, 0};
  TSpaceScene scene;
  auto* pyr = dynamic_cast<TPolygonicObject3D*>(MakeBodyFromDrag(scene, 3, px, py, x, y, W, H, kRed, 4));
  ASSERT_NE(pyr, nullptr);
  ExpectNear(pyr->Vertices[0], release);
  EXPECT_NEAR(MeasureSize(*pyr, TBodySize::BaseRadius), 30, 1e-3);
  EXPECT_NEAR(MeasureSize(*pyr, TBodySize::Height), 60, 1e-3);

  auto* prism = dynamic_cast<TPolygonicObject3D*>(MakeBodyFromDrag(scene, 4, px, py, x, y, W, H, kRed, 6));
  ASSERT_NE(prism, nullptr);
  EXPECT_EQ(prism->Vertices.size(), 12u);
  EXPECT_NEAR(MeasureSize(*prism, TBodySize::Height), 60, 1e-3);

  auto* para = dynamic_cast<TPolygonicObject3D*>(MakeBodyFromDrag(scene, 5, px, py, x, y, W, H, kRed, 6));
  ASSERT_NE(para, nullptr);
  TPoint3D top{0, 0, 0};
  for (size_t i = 4; i < 8; ++i) top.x += para->Vertices[i].x / 4, top.y += para->Vertices[i].y / 4, top.z += para->Vertices[i].z / 4;
  ExpectNear(top, release);

  auto* tet = dynamic_cast<TPolygonicObject3D*>(MakeBodyFromDrag(scene, 2, px, py, x, y, W, H, kRed, 6));
  ASSERT_NE(tet, nullptr);
  ExpectNear(tet->Vertices[0], release);
  const double edge = 2 * 60 * std::sqrt(2.0 / 3);  // regular, circumradius 60
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) EXPECT_NEAR(Distance(tet->Vertices[i], tet->Vertices[j]), edge, 1e-3);
}

}  // namespace
}  // namespace vx::space
