// Small helpers shared by the space tests: a scene with its renderer, and
// pixel access in model coordinates.
#pragma once
#include <cstdio>
#include <string>

#include "space/model/Renderer.h"
#include "space/model/Scene.h"

namespace vx::space::test {

constexpr uint32_t kRed = 0x000000FF, kGreen = 0x0000FF00, kBlue = 0x00FF0000, kWhite = 0x00FFFFFF;

struct TBoard {
  TSpaceScene Scene;
  TDepthRenderer R;
  int W = 200, H = 160;

  explicit TBoard(int w = 200, int h = 160, uint32_t background = kWhite) : W(w), H(h) {
    R.BackgroundColor = background;
  }
  void Redraw() { R.Redraw(Scene, W, H); }
  // Buffers at model point (x, y).
  TBodyColor Pixel(int x, int y) const { return R.PixelAt(x - R.ClipRect().Left, y - R.ClipRect().Top); }
  float Depth(int x, int y) const { return R.DepthAt(x - R.ClipRect().Left, y - R.ClipRect().Top); }
  uint16_t Index(int x, int y) const { return R.IndexAt(x - R.ClipRect().Left, y - R.ClipRect().Top); }
  // Pixels that some body drew.
  int CountDrawn() const {
    int n = 0;
    for (int y = 0; y < R.Height(); ++y)
      for (int x = 0; x < R.Width(); ++x) n += R.IndexAt(x, y) != TDepthRenderer::kNoBody;
    return n;
  }
};

inline std::string Hex(TBodyColor c) {
  char b[16];
  std::snprintf(b, sizeof b, "%02X%02X%02X", c.Red, c.Green, c.Blue);
  return b;
}

}  // namespace vx::space::test
