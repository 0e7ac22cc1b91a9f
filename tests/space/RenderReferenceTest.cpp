// The renderer's fast paths against the drawing rules written out literally,
// pixel by pixel through Plot: the sphere's eight-fold loop, and the ray cast
// of cylinders and cones in its original form (long double, every pixel of
// the board, no early ends).
#include <gtest/gtest.h>

#include <cmath>

#include "space/SpaceTestUtil.h"

namespace vx::space {
namespace {

using test::TBoard;

// Scales each channel by k, which must lie in 0 to 1 for the result to fit a byte. In the default
// rounding mode ties go to the even number: 255 * 0.5 = 127.5 gives 128.
TBodyColor ShadeRef(TBodyColor c, long double k) {
  auto ch = [&](uint8_t v) { return uint8_t(std::nearbyint(double(v * k))); };
  return {ch(c.Blue), ch(c.Green), ch(c.Red)};
}

void SphereRef(const TSphere& s, TDepthRenderer& r) {
  const TClipRect& c = r.ClipRect();
  double cx = s.Centre.x, cy = s.Centre.y, cz = s.Centre.z, rad = s.Radius;
  if (c.Left > cx + rad || c.Right < cx - rad || c.Top > cy + rad || c.Bottom < cy - rad) return;
  // The centre is rounded to a whole pixel, ties to even, so 0.5 becomes 0 and 1.5 becomes 2.
  // Offsets are then measured from that pixel, not from the exact centre.
  int rx = int(std::nearbyint(cx)), ry = int(std::nearbyint(cy));
  for (int i = 0; i <= int(std::nearbyint(rad)); ++i)
    for (int j = 0; j <= i; ++j) {
      double d2 = double(i * i + j * j);
      // The distance grows with j, so the rest of the row is outside too. A radius of 29.5 rounds
      // up to 30, but 900 exceeds 870.25 and that last row stays empty.
      if (d2 > rad * rad) break;
      // Smaller z is nearer, so the minus sign picks the front half of the sphere.
      float z = float(cz - std::sqrt(rad * rad - d2));
      // Full colour at the centre, three quarters of it at half the radius, black at the rim.
      TBodyColor col = ShadeRef(s.Color, 1 - d2 / (rad * rad));
      // Mirrors one eighth of the disc into the other seven. Where j is 0 or equals i the mirrored
      // points coincide, so a pixel is plotted more than once; the fast path must give the same
      // result for transparent spheres too.
      for (int sx : {-1, 1})
        for (int sy : {-1, 1}) {
          r.Plot(rx + sx * i, ry + sy * j, s.Id, s.Opacity, s.Transparent, col, z);
          r.Plot(rx + sx * j, ry + sy * i, s.Id, s.Opacity, s.Transparent, col, z);
        }
    }
}

// Casts a ray along z through each pixel and solves a quadratic for u, the position along the
// axis, 0 at P1 and 1 at P2. The distance from the axis must equal R for a cylinder and u * R for
// a cone, whose tip is therefore P1.
template <bool Cone>
void AxialRef(const TAxialBody& b, TDepthRenderer& r) {
  using LD = long double;
  const TClipRect& clip = r.ClipRect();
  LD x1 = b.P1.x, y1 = b.P1.y, z1 = b.P1.z, x2 = b.P2.x, y2 = b.P2.y, z2 = b.P2.z, R = b.Radius;
  LD dx = x2 - x1, dy = y2 - y1, dz = z2 - z1, L2 = dx * dx + dy * dy + dz * dz;
  // Divides by dz, so the axis must not be parallel to the screen; every case below has ends with
  // different z.
  LD A = L2 / dz, ax = dx / dz, ay = dy / dz;
  LD Q = (dx * ax + dy * ay) * (dx * ax + dy * ay) + dx * dx + dy * dy;
  LD q = Cone ? Q - R * R : Q;
  // The cosine of the angle between the axis and the line of sight, which shades a flat cap
  // evenly.
  LD kc = std::fabs(dz) / std::sqrt(L2);
  for (int y = clip.Top; y < clip.Bottom; ++y)
    for (int x = clip.Left; x < clip.Right; ++x) {
      LD rx = x - x1, ry = y - y1, s = ax * rx + ay * ry, bb = A * s;
      LD c = Cone ? (rx * rx + ry * ry + s * s) * (Q - R * R) : (rx * rx + ry * ry + s * s - R * R) * Q;
      LD disc = bb * bb - c;
      if (disc < 0) continue;
      LD u1 = (bb - std::sqrt(disc)) / q, u2 = (bb + std::sqrt(disc)) / q;
      // For a cylinder q is positive and u1 the smaller root. Depth grows with u when dz is
      // positive and falls when it is negative, so the nearer crossing swaps.
      LD nearU = dz >= 0 ? u1 : u2, farU = dz >= 0 ? u2 : u1;
      LD zn = z1 + nearU * A - s;
      // The depths where the ray meets the planes across the axis at P1 and P2; the smaller one is
      // nearer.
      LD capZ = std::min(z1 - s, z2 - ((x - x2) * ax + (y - y2) * ay));
      if (!Cone) {
        // A near crossing within the length shows the curved side. Otherwise the ray may enter
        // through a cap: with nearU = -0.2 and farU = 1.3 the product is negative, so it passes
        // through the whole length inside.
        if (0 <= nearU && nearU <= 1)
          r.Plot(x, y, b.Id, b.Opacity, b.Transparent, ShadeRef(b.Color, std::min<LD>(1, std::fabs((zn - z1) - nearU * dz) / R)), float(zn));
        else if ((0 <= farU && farU <= 1) || nearU * farU < 0)
          r.Plot(x, y, b.Id, b.Opacity, b.Transparent, ShadeRef(b.Color, kc), float(capZ));
      } else {
        // Zero is excluded because the shade below divides by nearU, and at the tip the radius is
        // zero.
        if (0 < nearU && nearU <= 1) {
          LD k = -((zn - z1) - nearU * dz) / (nearU * R);
          r.Plot(x, y, b.Id, b.Opacity, b.Transparent, ShadeRef(b.Color, std::clamp<LD>(k, 0, 1)), float(zn));
        } else if (0 <= farU && farU <= 1) {
          r.Plot(x, y, b.Id, b.Opacity, b.Transparent, ShadeRef(b.Color, kc), float(capZ));
        }
      }
    }
}

TEST(RenderReference, SphereMatchesTheEightFoldLoopExactly) {
  struct Case {
    float cx, cy, cz, r;
    bool transparent;
  } cases[] = {
      {0, 0, 0, 30, false},       {0.5f, -0.5f, 3, 29.5f, false}, {1.5f, 2.5f, 0, 10.5f, true},
      {-95, 70, 0, 40.7f, false}, {90, -10, 5, 200, false},       {3, 4, 0, 0.4f, false},
      {-300, 0, 0, 290, false},   {12.2f, -7.7f, -1, 17.3f, true},
  };
  for (const Case& c : cases) {
    TBoard fast(200, 150), ref(200, 150);
    for (TBoard* b : {&fast, &ref}) {
      b->Scene.AddSphere(0x0080C0FF, -20, 10, -5, 25);  // something to blend over and hide behind
      TSphere* s = b->Scene.AddSphere(0x00FF8040, c.cx, c.cy, c.cz, c.r);
      s->Transparent = c.transparent;
      s->Opacity = 0.3f;
    }
    fast.Redraw();
    // The reference: the backdrop sphere as usual, then the literal loop.
    ref.R.Redraw(TSpaceScene(), 200, 150);
    ref.Scene.Body(0)->Draw(ref.R, ref.R.ClipRect());
    SphereRef(*static_cast<TSphere*>(ref.Scene.Body(1)), ref.R);
    for (int y = 0; y < 150; ++y)
      for (int x = 0; x < 200; ++x) {
        ASSERT_EQ(fast.R.IndexAt(x, y), ref.R.IndexAt(x, y)) << c.cx << " " << c.r << " at " << x << "," << y;
        ASSERT_EQ(fast.R.PixelAt(x, y), ref.R.PixelAt(x, y)) << c.cx << " " << c.r << " at " << x << "," << y;
        ASSERT_EQ(fast.R.DepthAt(x, y), ref.R.DepthAt(x, y)) << c.cx << " " << c.r << " at " << x << "," << y;
      }
  }
}

TEST(RenderReference, CylindersAndConesMatchTheLiteralRayCast) {
  struct Case {
    TPoint3D p1, p2;
    float r;
  } cases[] = {
      {{-40, -30, 0}, {50, 20, 40}, 20},      // oblique
      {{10, -50, 30}, {-20, 40, -20}, 15},    // toward the viewer; a cone shows one pixel of its
                                              // tip, then a row with none, then the rest
      {{-60, 0, 0}, {60, 10, 0.5f}, 25},      // nearly parallel to the screen
      {{0, 0, -10}, {5, -8, 60}, 30},         // nearly along the line of sight
      {{-20, 10, 0}, {-19, 12, -40}, 35},     // wide and short, seen almost end-on
      {{-120, -80, 0}, {130, 90, 60}, 40},    // leaving the board on both sides
  };
  for (bool cone : {false, true})
    for (const Case& c : cases) {
      TBoard fast(240, 180), ref(240, 180);
      for (TBoard* b : {&fast, &ref}) {
        // NewBody is used instead of the Add builders, which may nudge P2, so both ends are
        // exactly those of the case.
        TAxialBody* a = cone ? static_cast<TAxialBody*>(b->Scene.NewBody<TConus>()) : b->Scene.NewBody<TCilinder>();
        a->Color = TBodyColor::FromSystem(0x00A0C0E0);
        a->P1 = c.p1;
        a->P2 = c.p2;
        a->Radius = c.r;
      }
      fast.Redraw();
      ref.R.Redraw(TSpaceScene(), 240, 180);
      if (cone)
        AxialRef<true>(*static_cast<TAxialBody*>(ref.Scene.Body(0)), ref.R);
      else
        AxialRef<false>(*static_cast<TAxialBody*>(ref.Scene.Body(0)), ref.R);
      int drawn = 0, differ = 0;
      for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 240; ++x) {
          // The board holds a single body with index 0, so this tells whether the pixel belongs to
          // it.
          bool f = fast.R.IndexAt(x, y) == 0, g = ref.R.IndexAt(x, y) == 0;
          drawn += g;
          if (f != g) {
            ++differ;  // a pixel on the outline, where rounding decides
            continue;
          }
          if (!f) continue;
          TBodyColor p = fast.R.PixelAt(x, y), q = ref.R.PixelAt(x, y);
          // The allowance of 3 is the sum over the three channels, about one rounding step each.
          ASSERT_LE(std::abs(p.Red - q.Red) + std::abs(p.Green - q.Green) + std::abs(p.Blue - q.Blue), 3)
              << (cone ? "cone " : "cylinder ") << c.p1.x << " at " << x << "," << y;
          ASSERT_NEAR(fast.R.DepthAt(x, y), ref.R.DepthAt(x, y), 0.01);
        }
      // Without this, a reference that drew nothing would leave no pixels to compare and the case
      // would prove little.
      EXPECT_GT(drawn, 100);
      // Integer division: 5000 drawn pixels allow 2 + 10 = 12 outline pixels to differ.
      EXPECT_LE(differ, 2 + drawn / 500) << (cone ? "cone " : "cylinder ") << c.p1.x << " drawn " << drawn;
    }
}

}  // namespace
}  // namespace vx::space
