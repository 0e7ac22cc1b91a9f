// The scenes the space benchmarks draw, turned a little, on a board of
// 862 x 580: sixteen bodies (two of each kind, some transparent,
// overlapping), and a crowd of any number of them on a finer grid.
#pragma once
#include "space/model/Scene.h"

namespace vx::space::bench {

constexpr int kW = 862, kH = 580;

inline void SixteenBodies(TSpaceScene& scene) {
  const uint32_t colors[] = {0x002040E0, 0x0020C040, 0x00E04020, 0x0020C0C0,
                             0x00C020C0, 0x00808080, 0x004080FF, 0x00FF8040};
  for (int copy = 0; copy < 2; ++copy) {
    for (int mode = 1; mode <= 8; ++mode) {
      // Presses on a 4 x 2 grid, the second copy shifted so bodies overlap.
      int i = mode - 1;
      int px = 110 + (i % 4) * 200 + copy * 60, py = 150 + (i / 4) * 260 + copy * 50;
      int dx = 70 + 10 * copy, dy = (mode % 3 - 1) * 40;
      TObject3D* b = MakeBodyFromDrag(scene, mode, px, py, px + dx, py + dy, kW, kH,
                                      colors[i], 5 + copy);
      if (copy == 1 && mode % 2 == 0) {
        b->Transparent = true;
        b->Opacity = 0.4f;
      }
    }
  }
  scene.RotateAllY(0.35);
  scene.RotateAllX(-0.25);
}

// `count` bodies of the eight kinds in turn, small, on a grid over the whole
// board (each a little off the last so that neighbours overlap), every third
// of the even kinds transparent.
inline void ManyBodies(TSpaceScene& scene, int count) {
  const uint32_t colors[] = {0x002040E0, 0x0020C040, 0x00E04020, 0x0020C0C0,
                             0x00C020C0, 0x00808080, 0x004080FF, 0x00FF8040};
  constexpr int kColumns = 20;
  const int rows = (count + kColumns - 1) / kColumns;
  for (int i = 0; i < count; ++i) {
    const int mode = 1 + i % 8;
    const int px = 30 + (i % kColumns) * (kW - 60) / kColumns, py = 40 + (i / kColumns) * (kH - 80) / rows;
    TObject3D* b = MakeBodyFromDrag(scene, mode, px, py, px + 24, py + (mode % 3 - 1) * 12, kW, kH,
                                    colors[mode - 1], 5);
    if (b && mode % 2 == 0 && i % 3 == 0) {
      b->Transparent = true;
      b->Opacity = 0.4f;
    }
  }
  scene.RotateAllY(0.35);
  scene.RotateAllX(-0.25);
}

}  // namespace vx::space::bench
