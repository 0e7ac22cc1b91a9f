// Redraw of a space board at 862 x 580: a scene of sixteen bodies (two of
// each kind, some transparent, overlapping) and one sphere filling the board.
// Besides the time per frame, "per_Mpx" is the time per million pixels written.
#include <benchmark/benchmark.h>

#include "space/model/Renderer.h"
#include "space/model/Scene.h"

namespace {

using namespace vx::space;

constexpr int kW = 862, kH = 580;

void SixteenBodies(TSpaceScene& scene) {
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

void Report(benchmark::State& state, const TDepthRenderer& r) {
  const double written = double(r.WrittenPixels());
  state.counters["written_px"] = written;
  state.counters["per_Mpx"] = benchmark::Counter(written * double(state.iterations()) / 1e6,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Times Redraw of the scene (the buffers sized once before), and reports the
// pixels written when asked to.
void TimeRedraw(benchmark::State& state, const TSpaceScene& scene, bool report) {
  TDepthRenderer r;
  r.Redraw(scene, kW, kH);
  for (auto _ : state) {
    r.Redraw(scene, kW, kH);
    benchmark::DoNotOptimize(r.ColorBits());
  }
  if (report) Report(state, r);
}

void BM_RedrawSixteenBodies(benchmark::State& state) {
  TSpaceScene scene;
  SixteenBodies(scene);
  TimeRedraw(state, scene, true);
}
BENCHMARK(BM_RedrawSixteenBodies)->Unit(benchmark::kMillisecond);

void BM_RedrawSphereFillingTheBoard(benchmark::State& state) {
  TSpaceScene scene;
  scene.AddSphere(0x004080FF, 0, 0, 0, 525);  // past every corner of the board
  TimeRedraw(state, scene, true);
}
BENCHMARK(BM_RedrawSphereFillingTheBoard)->Unit(benchmark::kMillisecond);

// The floor: clearing the three buffers of an empty scene.
void BM_RedrawEmptyBoard(benchmark::State& state) {
  TSpaceScene scene;
  TimeRedraw(state, scene, false);
}
BENCHMARK(BM_RedrawEmptyBoard)->Unit(benchmark::kMillisecond);

}  // namespace
