/*
 * Checks the scene's body builders and the making of bodies from a mouse drag. The builder tests
 * pass fixed numbers and compare vertices, faces, orientation and ids with values worked out by
 * hand. The drag tests pass press and release points with the board's size to MakeBodyFromDrag,
 * then read the new body's direction through Axis. Since a drag also adds the body to the scene
 * and makes it current, the refusal tests check that the count and the current body did not
 * change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "space/model/BodySizes.h"
#include "space/SpaceTestUtil.h"
#include "support/ExpectNear.h"

namespace vx::space {
namespace {

using test::kRed;

// For every face: the sign of (V1 - V0) x (V2 - V0) against the direction from
// the body's centre to the face's centre. +1 outward, -1 inward.
void ExpectWinding(const TPolygonicObject3D& p, int expected) {
  // The mean of the vertices lies inside a convex body, which is what gives outward and inward a
  // meaning here. The helper does not suit bodies with hollows.
  double cx = 0, cy = 0, cz = 0;
  for (const auto& v : p.Vertices) cx += v.x, cy += v.y, cz += v.z;
  cx /= p.Vertices.size(), cy /= p.Vertices.size(), cz /= p.Vertices.size();
  for (const TFace& f : p.Faces) {
    // The first three corners stand for the whole face, so faces must be flat and those corners
    // must not lie on one line.
    const TPoint3D &a = p.Vertices[f[0]], &b = p.Vertices[f[1]], &c = p.Vertices[f[2]];
    double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z, vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    double fx = 0, fy = 0, fz = 0;
    for (uint16_t i : f) fx += p.Vertices[i].x, fy += p.Vertices[i].y, fz += p.Vertices[i].z;
    fx = fx / f.size() - cx, fy = fy / f.size() - cy, fz = fz / f.size() - cz;
    // For the cube of edge 20 below, face {2, 3, 1, 0} gives the normal (400, 0, 0) and the offset
    // (10, 0, 0), so the product is 4000 and the face counts as outward. A product of zero would
    // count as inward.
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
  // Each corner lies half the edge, 10, from the centre along every axis. The corners checked here
  // fit a binary pattern: bit 2 of the index lowers x, bit 1 lowers y and bit 0 lowers z.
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
    // The orientation sign must agree with the winding that ExpectWinding finds: -1 for pyramids,
    // 1 for prisms.
    EXPECT_EQ(pyr->Orientation, -1);
    EXPECT_EQ(pyr->Vertices.size(), size_t(n + 1));
    // One face for each side, and the base.
    EXPECT_EQ(pyr->Faces.size(), size_t(n + 1));
    ExpectNear(pyr->Vertices[0], {51, 2, 3});  // the apex along +x, |H|
    // The first base corner lies one radius from the centre along +y: 2 + 30 = 32.
    ExpectNear(pyr->Vertices[1], {1, 32, 3});
    ExpectWinding(*pyr, -1);
    auto* prism = scene.AddPrism(n, kRed, 1, 2, 3, 50, -30);
    ASSERT_NE(prism, nullptr);
    EXPECT_EQ(prism->Orientation, 1);
    EXPECT_EQ(prism->Vertices.size(), size_t(2 * n));
    // Vertex n opens the second base: x is 1 + 50 and y is 2 + 30, although the radius was passed
    // as -30.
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
  // Ids follow the order of adding, across all the kinds built above.
  for (size_t i = 0; i < scene.Count(); ++i) EXPECT_EQ(scene.Body(i)->Id, i);
}

TEST(Builders, SideCountsBelowThreeAreRefused) {
  TSpaceScene scene;
  for (int n : {-1, 0, 1, 2}) {
    EXPECT_EQ(scene.AddPyramid(n, kRed, 0, 0, 0, 50, 30), nullptr) << n;
    EXPECT_EQ(scene.AddPrism(n, kRed, 0, 0, 0, 50, 30), nullptr) << n;
    // A drag passes the side count on, so it has to be refused by this route as well.
    EXPECT_EQ(MakeBodyFromDrag(scene, kKindPyramid, 10, 10, 50, 50, 100, 100, kRed, n), nullptr);
    EXPECT_EQ(MakeBodyFromDrag(scene, kKindPrism, 10, 10, 50, 50, 100, 100, kRed, n), nullptr);
  }
  // A refusal must leave nothing behind, neither a half-made body in the scene nor a current one.
  EXPECT_EQ(scene.Count(), 0u);
  EXPECT_EQ(scene.Current, nullptr);
}

TEST(Builders, NewAxesAreNudgedOffThePlanesOfConstantCoordinates) {
  TSpaceScene scene;
  auto* c = scene.AddCilinder(kRed, {1, 2, 3}, {1, 5, 3}, 4);
  // The ends share x and z, so each of these is shifted by 0.001, while y differs already and
  // stays. Equal z would matter to a ray cast that divides by the axis's z extent.
  EXPECT_EQ(c->P2, (TPoint3D{1.001f, 5, 3.001f}));
  auto* k = scene.AddConus(kRed, {1, 2, 3}, {7, 8, 9}, 4);
  EXPECT_EQ(k->P2, (TPoint3D{7, 8, 9}));
  EXPECT_EQ(k->Kind, kKindConus);
  EXPECT_EQ(c->Kind, kKindCilinder);
}

TEST(DragMaking, SphereAndNone) {
  const int W = 400, H = 300;
  TSpaceScene scene;
  // Press at the board's centre: the model origin.
  auto* s = dynamic_cast<TSphere*>(MakeBodyFromDrag(scene, 8, 200, 150, 300, 150, W, H, kRed, 5));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(scene.Current, s);
  EXPECT_EQ(s->Centre, (TPoint3D{0, 0, 0}));
  // The drag runs from x = 200 to x = 300, and its length becomes the radius.
  EXPECT_NEAR(s->Radius, 100, 1e-4);

  size_t count = scene.Count();
  // A drag of no length makes no body, even in a valid mode; modes 0 and 9 below fail despite a
  // real drag.
  EXPECT_EQ(MakeBodyFromDrag(scene, 1, 200, 150, 200, 150, W, H, kRed, 5), nullptr);
  EXPECT_EQ(MakeBodyFromDrag(scene, 0, 200, 150, 250, 150, W, H, kRed, 5), nullptr);
  EXPECT_EQ(MakeBodyFromDrag(scene, 9, 200, 150, 250, 150, W, H, kRed, 5), nullptr);
  EXPECT_EQ(scene.Count(), count);
  EXPECT_EQ(scene.Current, s);
}

// The foot and the top of a new body's axis (for a cube: one of its edges
// that was vertical when it was built).
std::pair<TPoint3D, TPoint3D> Axis(const TObject3D& body) {
  // Averages the half-open range [from, to) and must not be given an empty one, since it divides
  // by the count.
  auto mean = [](const std::vector<TPoint3D>& v, size_t from, size_t to) {
    TPoint3D m;
    for (size_t i = from; i < to; ++i) m.x += v[i].x / float(to - from), m.y += v[i].y / float(to - from), m.z += v[i].z / float(to - from);
    return m;
  };
  // A cone keeps its tip in P1 and its base in P2, the reverse of the order in which a cylinder's
  // foot and top are returned.
  if (auto* c = dynamic_cast<const TConus*>(&body)) return {c->P2, c->P1};
  if (auto* c = dynamic_cast<const TCilinder*>(&body)) return {c->P1, c->P2};
  // A cast to a reference throws std::bad_cast when the body is not a polyhedron, so a sphere
  // would fail loudly here.
  const auto& v = dynamic_cast<const TPolygonicObject3D&>(body).Vertices;
  switch (body.Kind) {
    case kKindCube: return {v[0], v[2]};
    case kKindPrism:
    // The two halves of the vertex list are the two bases, so the means are their centres.
    case kKindParallelepiped: return {mean(v, 0, v.size() / 2), mean(v, v.size() / 2, v.size())};
    default: return {mean(v, 1, v.size()), v[0]};  // tetrahedron, pyramid: the apex is first
  }
}

// A diagonal drag of length 60 makes every body at the press point, upright
// but for the turn that shows its faces, in the scene as the pupil has
// turned it.
TEST(DragMaking, NewBodiesStandUprightInTheScenesView) {
  const int W = 400, H = 300, px = 210, py = 130, x = 174, y = 178;
  // The press minus the board's centre (200, 150). The release lies (-36, 48) from the press,
  // which gives the length 60.
  const TPoint3D press{10, -20, 0};
  for (bool turned : {false, true}) {
    TSpaceScene scene;
    // Up, tilted towards the viewer (smaller z is nearer) by 20 degrees.
    TPoint3D up{0, float(-std::cos(kShowingTilt)), float(-std::sin(kShowingTilt))};
    ExpectNear(ShowingTurn().Apply({0, -1, 0}), up, 1e-6);
    if (turned) {
      scene.RotateAllX(0.4);
      scene.RotateAllY(0.7);
      // X is applied first and Y second, as the scene was turned. Rotations do not commute, so
      // swapping them would give another direction.
      up = TMatrix3D::RotationY(0.7).Apply(TMatrix3D::RotationX(0.4).Apply(up));
    }
    for (int mode = 1; mode <= 7; ++mode) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << (turned ? ", turned scene" : ""));
      TObject3D* body = MakeBodyFromDrag(scene, mode, px, py, x, y, W, H, kRed, 6);
      ASSERT_NE(body, nullptr);
      const auto [foot, top] = Axis(*body);
      const double length = Distance(foot, top);
      // Stops the test before the division below if the axis has collapsed.
      ASSERT_GT(length, 1);
      const TPoint3D along{float((top.x - foot.x) / length), float((top.y - foot.y) / length),
                           float((top.z - foot.z) / length)};
      ExpectNear(along, up, 2e-3);
      // For these kinds the axis is as long as the drag; for the others just the direction is
      // checked.
      if (mode == kKindPyramid || mode == kKindPrism || mode == kKindCilinder) {
        EXPECT_NEAR(length, 60, 1e-2);
        EXPECT_LT(Distance(foot, press), 60) << "near the press point";
      }
    }
  }
}

TEST(DragMaking, AClearedOrReadSceneStandsAsBuilt) {
  const TPoint3D shownUp = ShowingTurn().Apply({0, -60, 0});
  TSpaceScene scene;
  scene.RotateAllX(1.0);
  // Clearing must also forget the turn, or the next body would lean by the old 1.0 radian.
  scene.Clear();
  auto* prism = MakeBodyFromDrag(scene, kKindPrism, 200, 150, 260, 150, 400, 300, kRed, 4);
  ASSERT_NE(prism, nullptr);
  const auto [foot, top] = Axis(*prism);
  ExpectNear(top, {foot.x + shownUp.x, foot.y + shownUp.y, foot.z + shownUp.z}, 1e-2);
  scene.RotateAllY(1.0);
  // A round trip through text must reset the turn in the same way.
  scene.LoadFromText(scene.SaveToText());
  auto* cyl = dynamic_cast<TCilinder*>(MakeBodyFromDrag(scene, kKindCilinder, 200, 150, 260, 150, 400, 300, kRed, 4));
  ASSERT_NE(cyl, nullptr);
  ExpectNear(cyl->P2, {cyl->P1.x + shownUp.x, cyl->P1.y + shownUp.y, cyl->P1.z + shownUp.z}, 1e-2);
}

// A new prism is seen from aside: its outline on the board (the convex hull
// of its vertices' x, y) has more corners than the rectangle it would be
// head-on; a prism the scene file places keeps its placement.
TEST(DragMaking, ANewPrismShowsItsFaces) {
  auto hullCorners = [](const std::vector<TPoint3D>& v) {
    std::vector<std::pair<double, double>> pts;
    // Dropping z projects onto the board. Rounding to 0.001 makes corners that coincide there
    // equal, so that unique can remove them; it needs the sorted order, as does the hull.
    for (const TPoint3D& q : v) pts.emplace_back(std::round(q.x * 1000) / 1000, std::round(q.y * 1000) / 1000);
    std::sort(pts.begin(), pts.end());
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    auto cross = [](auto o, auto a, auto b) {
      return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
    };
    // Each of the two passes pushes a point at most once, so twice the count is enough room.
    std::vector<std::pair<double, double>> hull(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
      while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 1e-6) --k;
      hull[k++] = pts[i];
    }
    // The second pass goes back for the other side of the hull; t keeps it from popping points
    // that the first pass settled.
    for (size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
      while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i]) <= 1e-6) --k;
      hull[k++] = pts[i];
    }
    // The starting point is pushed again at the end, so it is counted once too often.
    return k - 1;
  };
  TSpaceScene scene;
  auto* made = dynamic_cast<TPolygonicObject3D*>(MakeBodyFromDrag(scene, kKindPrism, 200, 150, 260, 150, 400, 300, kRed, 4));
  ASSERT_NE(made, nullptr);
  EXPECT_GE(hullCorners(made->Vertices), 6u);
  auto* placed = scene.AddPrism(4, kRed, 0, 0, 0, 60, 30);
  ASSERT_NE(placed, nullptr);
  // The eight vertices project to six points, but two of them lie midway along the short sides and
  // are dropped as collinear, which leaves 4.
  EXPECT_EQ(hullCorners(placed->Vertices), 4u) << "head-on, as built";
}

}  // namespace
}  // namespace vx::space
