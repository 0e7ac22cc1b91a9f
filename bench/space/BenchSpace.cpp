// Redraw of a space board at 862 x 580: a scene of sixteen bodies (two of
// each kind, some transparent, overlapping) and one sphere filling the board.
// Besides the time per frame, "per_Mpx" is the time per million pixels written.
#include <benchmark/benchmark.h>

#include "space/model/Renderer.h"
#include "space/model/Scene.h"
#include "SpaceScenes.h"

namespace {

using namespace vx::space;
using vx::space::bench::kH;
using vx::space::bench::kW;
using vx::space::bench::SixteenBodies;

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
