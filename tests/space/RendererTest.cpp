#include <gtest/gtest.h>

#include <cmath>

#include "space/SpaceTestUtil.h"

namespace vx::space {
namespace {

using test::Hex;
using test::kBlue;
using test::kRed;
using test::kWhite;
using test::TBoard;

const TBodyColor kRedPixel = TBodyColor::FromSystem(kRed);
const TBodyColor kWhitePixel = TBodyColor::FromSystem(kWhite);

TPolygonicObject3D* Face(TSpaceScene& scene, std::vector<TPoint3D> corners, uint32_t color = kRed) {
  auto* p = scene.AddPolyhedron(color);
  p->Kind = kKindPolyhedron;
  p->Vertices = std::move(corners);
  TFace f;
  for (size_t i = 0; i < p->Vertices.size(); ++i) f.push_back(uint16_t(i));
  p->Faces.push_back(f);
  return p;
}

TEST(Renderer, EmptyBoardShowsTheBackgroundOnly) {
  TBoard b(21, 9, 0x00336699);
  b.Redraw();
  EXPECT_EQ(b.R.Width(), 21);
  EXPECT_EQ(b.R.ColorStride(), 64u);  // 63 bytes padded to 4
  const TClipRect& c = b.R.ClipRect();
  EXPECT_EQ(c.Left, -10);
  EXPECT_EQ(c.Top, -4);
  EXPECT_EQ(c.Right, 10);
  EXPECT_EQ(c.Bottom, 4);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 21; ++x) {
      const uint8_t* p = b.R.ColorRow(y) + 3 * x;
      ASSERT_EQ(p[0], 0x33);  // blue, green, red
      ASSERT_EQ(p[1], 0x66);
      ASSERT_EQ(p[2], 0x99);
      ASSERT_EQ(b.R.IndexRow(y)[x], 60000);
      ASSERT_EQ(b.R.DepthRow(y)[x], 60000.0f);
    }
  EXPECT_EQ(b.R.WrittenPixels(), 0u);
}

TEST(Renderer, ResizingRebuildsTheBuffersAndAnOddSizeLeavesTheLastColumn) {
  TBoard b(10, 10);
  b.Scene.AddSphere(kRed, 0, 0, 0, 1000);
  b.Redraw();
  EXPECT_EQ(b.CountDrawn(), 100);
  b.W = 31;
  b.H = 7;
  b.Redraw();
  EXPECT_EQ(b.R.Height(), 7);
  // The clip rectangle is (-15, -3, 15, 3): column 30 and row 6 stay empty.
  EXPECT_EQ(b.CountDrawn(), 30 * 6);
  EXPECT_EQ(b.R.IndexAt(30, 0), 60000);
  EXPECT_EQ(b.R.IndexAt(29, 5), 0);
  EXPECT_EQ(b.R.IndexAt(0, 6), 60000);
}

TEST(Renderer, PlotKeepsTheFirstOfEqualDepthsAndStaysInsideTheClip) {
  TBoard b(20, 20);
  b.Redraw();
  b.R.Plot(0, 0, 3, 0, false, kRedPixel, 5);
  b.R.Plot(0, 0, 4, 0, false, TBodyColor::FromSystem(kBlue), 5);
  EXPECT_EQ(b.Index(0, 0), 3);
  EXPECT_EQ(b.Pixel(0, 0), kRedPixel);
  b.R.Plot(0, 0, 4, 0, false, TBodyColor::FromSystem(kBlue), 4.5f);
  EXPECT_EQ(b.Index(0, 0), 4);
  for (auto [x, y] : {std::pair{10, 0}, {-11, 0}, {0, 10}, {0, -11}, {1 << 30, -(1 << 30)}})
    b.R.Plot(x, y, 7, 0, false, kRedPixel, 0);
  EXPECT_EQ(b.R.WrittenPixels(), 2u);

  // Two opaque bodies at the same depth: the earlier one in the list stays.
  TBoard two(40, 40);
  two.Scene.AddCube(kRed, 0, 0, 0, 20);
  two.Scene.AddCube(kBlue, 0, 0, 0, 20);
  two.Redraw();
  EXPECT_EQ(two.Index(0, 0), 0);
  EXPECT_EQ(two.Pixel(0, 0), kRedPixel);
}

TEST(Renderer, TransparentBodyBlendsOverTheBackground) {
  TBoard b(40, 40);
  auto* c = b.Scene.AddCube(kRed, 0, 0, 0, 20);
  c->Transparent = true;
  c->Opacity = 0.1f;
  b.Redraw();
  TBodyColor p = b.Pixel(0, 0);
  EXPECT_EQ(p.Red, 255);
  EXPECT_EQ(p.Green, 229);  // Trunc(255 * 0.9)
  EXPECT_EQ(p.Blue, 229);
  EXPECT_EQ(b.Index(0, 0), 0);  // a transparent body can be picked too
  EXPECT_EQ(b.Depth(0, 0), -10);

  // An opacity outside 0..1 (from a file) counts as the nearest end.
  for (auto [opacity, hex] : {std::pair{2.5f, "FF0000"}, {-1.0f, "FFFFFF"}, {float(NAN), "FFFFFF"}}) {
    c->Opacity = opacity;
    b.Redraw();
    EXPECT_EQ(Hex(b.Pixel(0, 0)), hex) << opacity;
    EXPECT_EQ(b.Index(0, 0), 0);
  }
}

TEST(Renderer, OpaqueBodiesComeFirstAndTransparentOnesHideLaterOnes) {
  // Listed first but transparent and in front: the opaque cube behind shows through.
  TBoard b(60, 60);
  auto* glass = b.Scene.AddCube(kRed, 0, 0, -20, 20);
  glass->Transparent = true;
  glass->Opacity = 0.5f;
  b.Scene.AddCube(kBlue, 0, 0, 20, 20);
  b.Redraw();
  EXPECT_EQ(Hex(b.Pixel(0, 0)), "7F007F");  // Trunc(255*0.5 + 0) and Trunc(0 + 255*0.5)
  EXPECT_EQ(b.Index(0, 0), 0);

  // A transparent body behind an opaque one is not drawn there.
  TBoard c(60, 60);
  c.Scene.AddCube(kBlue, 0, 0, -20, 20);
  auto* hidden = c.Scene.AddCube(kRed, 0, 0, 20, 20);
  hidden->Transparent = true;
  hidden->Opacity = 0.5f;
  c.Redraw();
  EXPECT_EQ(c.Pixel(0, 0), TBodyColor::FromSystem(kBlue));
  EXPECT_EQ(c.Index(0, 0), 0);

  // A transparent body drawn first hides a transparent one behind it.
  TBoard d(60, 60);
  for (float z : {-20.f, 20.f}) {
    auto* t = d.Scene.AddCube(z < 0 ? kRed : kBlue, 0, 0, z, 20);
    t->Transparent = true;
    t->Opacity = 0.5f;
  }
  d.Redraw();
  EXPECT_EQ(Hex(d.Pixel(0, 0)), "FF7F7F");
}

TEST(Renderer, CubeFacingTheScreenShowsOneFullColourFace) {
  for (int orientation : {1, 0}) {  // as built, and as reloaded from a file
    TBoard b(80, 80);
    auto* c = b.Scene.AddCube(kRed, 0.3f, -0.2f, 0, 40);
    c->Orientation = orientation;
    b.Redraw();
    int drawn = 0;
    for (int y = -40; y < 40; ++y)
      for (int x = -40; x < 40; ++x) {
        if (b.Index(x, y) == 60000) continue;
        ++drawn;
        ASSERT_EQ(b.Pixel(x, y), kRedPixel) << x << "," << y;  // no edge-on side face shows
        ASSERT_EQ(b.Depth(x, y), -20);
      }
    EXPECT_GE(drawn, 40 * 40);
    EXPECT_LE(drawn, 41 * 41);
  }
}

TEST(Renderer, SavedAndReloadedSceneLooksTheSame) {
  TBoard b(200, 160);
  for (int mode = 1; mode <= 8; ++mode)
    MakeBodyFromDrag(b.Scene, mode, 20 + 20 * mode, 40 + 10 * mode, 60 + 15 * mode, 120 - 5 * mode, 200, 160, 0x00408020 * mode, 5);
  b.Scene.RotateAllY(0.5);
  b.Scene.RotateAllX(0.3);
  b.Redraw();
  std::vector<uint8_t> before(b.R.ColorBits(), b.R.ColorBits() + b.R.ColorStride() * 160);
  TBoard again(200, 160);
  again.Scene.LoadFromText(b.Scene.SaveToText());
  again.Redraw();
  std::vector<uint8_t> after(again.R.ColorBits(), again.R.ColorBits() + again.R.ColorStride() * 160);
  // The same bodies cover the same pixels. Colours may differ only on a body's
  // outline, where an unculled back face meets a front face at equal depth.
  int differ = 0, drawn = 0;
  for (int y = 0; y < 160; ++y)
    for (int x = 0; x < 200; ++x) {
      ASSERT_EQ(b.R.IndexAt(x, y), again.R.IndexAt(x, y)) << x << "," << y;
      drawn += b.R.IndexAt(x, y) != 60000;
      if (b.R.PixelAt(x, y) == again.R.PixelAt(x, y)) continue;
      ++differ;
      bool outline = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) outline = outline || b.R.IndexAt(x + dx, y + dy) != b.R.IndexAt(x, y);
      EXPECT_TRUE(outline) << x << "," << y;
    }
  EXPECT_LE(differ, drawn / 100);
}

TEST(Renderer, CylinderSeenAlongItsAxisIsAFullColourDisc) {
  for (float nudge : {0.0f, 0.001f}) {  // exactly on the axis (from a file), or as a builder makes it
    TBoard b(60, 60);
    auto* c = b.Scene.NewBody<TCilinder>();
    c->Color = kRedPixel;
    c->P1 = {0, 0, 10};
    c->P2 = {nudge, nudge, 60};
    c->Radius = 20;
    b.Redraw();
    for (int y = -30; y < 30; ++y)
      for (int x = -30; x < 30; ++x) {
        const int d2 = x * x + y * y;
        // Points exactly on the outline may go either way once the axis tilts.
        if (d2 == 400 && nudge != 0) continue;
        ASSERT_EQ(b.Index(x, y) == 0, d2 <= 400) << x << "," << y << " nudge " << nudge;
        if (d2 <= 400) {
          ASSERT_EQ(b.Pixel(x, y), kRedPixel);
          ASSERT_NEAR(b.Depth(x, y), 10, 1e-3);
        }
      }
  }
}

TEST(Renderer, AxisParallelToTheScreenDrawsLikeANearlyParallelOne) {
  for (bool cone : {false, true}) {
    TBoard exact(200, 120), nudged(200, 120);
    for (TBoard* b : {&exact, &nudged}) {
      TAxialBody* a = cone ? static_cast<TAxialBody*>(b->Scene.NewBody<TConus>()) : b->Scene.NewBody<TCilinder>();
      a->Color = kRedPixel;
      a->P1 = {-60, -5, 0};
      a->P2 = {60, 10, b == &exact ? 0.0f : 0.001f};
      a->Radius = 25;
    }
    exact.Redraw();
    nudged.Redraw();
    int drawn = exact.CountDrawn(), differ = 0;
    EXPECT_GT(drawn, cone ? 2500 : 5000);
    for (int y = -60; y < 60; ++y)
      for (int x = -100; x < 100; ++x) {
        if (exact.Index(x, y) != nudged.Index(x, y)) {
          ++differ;
          continue;
        }
        TBodyColor p = exact.Pixel(x, y), q = nudged.Pixel(x, y);
        // Near an end the nudged caps show as slivers a fraction of a pixel wide.
        if (std::abs(p.Red - q.Red) > 1) ++differ;
        if (exact.Index(x, y) == 0 && std::abs(p.Red - q.Red) <= 1) {
          ASSERT_NEAR(exact.Depth(x, y), nudged.Depth(x, y), 0.05) << x << "," << y;
        }
      }
    EXPECT_LE(differ, drawn / 100) << (cone ? "cone" : "cylinder");
    if (!cone) {
      // The side facing the viewer along the axis line: full colour, depth -R.
      EXPECT_EQ(exact.Pixel(0, 2).Red, 255);
      EXPECT_NEAR(exact.Depth(0, 2), -25, 0.05);
    }
  }
}

TEST(Renderer, ThinTriangleLeavesItsRowsEmpty) {
  TBoard b(40, 40);
  Face(b.Scene, {{0.1f, -15, 0}, {0.4f, 15, 0}, {-0.2f, 15, 0}});
  b.Redraw();
  EXPECT_EQ(b.R.WrittenPixels(), 0u);
  // A triangle a little wider shows.
  Face(b.Scene, {{0, -15, 0}, {3, 15, 0}, {-3, 15, 0}});
  b.Redraw();
  EXPECT_GT(b.R.WrittenPixels(), 0u);
}

TEST(Renderer, FaceLeavingTheBoardKeepsItsTrueDepth) {
  // A slanted face from x = -1000 to 1000 with z = x / 10.
  TBoard b(100, 60);
  Face(b.Scene, {{-1000, -20, -100}, {1000, -20, 100}, {1000, 20, 100}, {-1000, 20, -100}});
  b.Redraw();
  for (int x : {-50, -25, 0, 30, 49}) EXPECT_NEAR(b.Depth(x, 0), x / 10.0, 0.02) << x;
}

TEST(Renderer, DegenerateFacesAreSafe) {
  TBoard b(80, 80);
  // First three corners on one line, the face itself a square facing the screen.
  Face(b.Scene, {{-20, -20, 5}, {0, -20, 5}, {20, -20, 5}, {20, 20, 5}, {-20, 20, 5}});
  // Every corner on one line; a face with two corners; a corner out of range.
  Face(b.Scene, {{-30, -30, 0}, {0, 0, 0}, {30, 30, 0}});
  Face(b.Scene, {{-30, 30, 0}, {30, -30, 0}});
  auto* bad = Face(b.Scene, {{-30, -30, 0}, {30, -30, 0}, {0, 30, 0}});
  bad->Faces[0].push_back(9);
  b.Redraw();
  EXPECT_EQ(b.Index(0, 0), 0);
  EXPECT_EQ(b.Pixel(0, 0), kRedPixel);  // shaded as facing the viewer
  EXPECT_EQ(b.Index(-35, -35), 60000);
  EXPECT_EQ(b.Index(25, -28), 60000);
}

TEST(Renderer, BodiesWithoutSizeOrWithWildValuesDrawNothingAndDoNotHang) {
  TBoard b(64, 48);
  b.Scene.AddSphere(kRed, 0, 0, 0, 0);
  b.Scene.AddSphere(kRed, 0, 0, 0, -10);
  b.Scene.AddSphere(kRed, NAN, 0, 0, 10);
  auto* c = b.Scene.NewBody<TCilinder>();
  c->P1 = c->P2 = {1, 2, 3};
  c->Radius = 10;
  b.Scene.AddConus(kRed, {0, 0, 0}, {10, 10, 10}, 0);
  b.Redraw();
  EXPECT_EQ(b.R.WrittenPixels(), 0u);
  // Huge values are drawn inside the board only.
  b.Scene.AddSphere(kRed, 1e30f, 1e30f, 0, 3e30f);
  b.Scene.AddCilinder(kRed, {-1e30f, 0, 0}, {1e30f, 1, 1e20f}, 1e25f);
  Face(b.Scene, {{-1e30f, -1e30f, 0}, {1e30f, -1e30f, 0}, {0, 1e30f, 1}});
  b.Redraw();
  EXPECT_LE(b.R.WrittenPixels(), size_t(3 * 64 * 48));
}

TEST(Renderer, SpherePartlyOutsideIsDrawnInItsVisiblePart) {
  TBoard b(100, 80);
  b.Scene.AddSphere(kRed, -45, 35, 0, 20);  // centre 5 pixels inside the bottom left corner
  b.Redraw();
  int drawn = b.CountDrawn();
  int expected = 0;  // lattice points of the disc inside the clip rectangle
  for (int y = 15; y <= 55; ++y)
    for (int x = -65; x <= -25; ++x)
      expected += (x + 45) * (x + 45) + (y - 35) * (y - 35) <= 400 && x >= -50 && y < 40;
  EXPECT_EQ(drawn, expected);
  EXPECT_EQ(b.Pixel(-45, 35), kRedPixel);  // the centre faces the viewer
  EXPECT_EQ(b.Depth(-45, 35), -20);
  EXPECT_LT(b.Pixel(-49, 20).Red, 255);  // shaded toward the outline
}

TEST(Renderer, IndexBufferFindsBodiesAfterRemoval) {
  TBoard b(200, 100);
  b.Scene.AddSphere(kRed, -60, 0, 0, 20);
  b.Scene.AddSphere(kBlue, 0, 0, 0, 20);
  b.Scene.AddSphere(kRed, 60, 0, 0, 20);
  b.Redraw();
  EXPECT_EQ(b.Index(0, 0), 1);
  EXPECT_EQ(b.Index(60, 0), 2);
  b.Scene.Remove(0);
  b.Redraw();
  EXPECT_EQ(b.Index(-60, 0), 60000);
  EXPECT_EQ(b.Index(0, 0), 0);
  EXPECT_EQ(b.Index(60, 0), 1);
}

}  // namespace
}  // namespace vx::space
