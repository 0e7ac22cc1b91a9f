// Grading the self-checking exercises, as their Check does it (the verdict
// aside): a framework of 200 rods against its answer, and a parquet of 60
// pieces covering its outline, where it lies and turned elsewhere, and the
// same 60 pieces graded as a figure. Each should take well under 20 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "polygons/model/TngCheck.h"
#include "space/model/FrameCheck.h"

namespace {

using namespace vx;

// ---------------------------------------------------------------- frameworks

constexpr float kStep = 40;

void AddRod(space::TSpaceScene& s, space::TPoint3D a, space::TPoint3D b, bool ghost) {
  space::TCilinder* rod = s.AddCilinder(0x80FFFF, a, b, 4.86f);
  rod->P2 = b;
  rod->Transparent = ghost;
}

// Six templates, then the rods of a lattice 6 x 5 x 3 nodes (207 rods) cut
// to `rods`; `reversed` lists them backwards and each rod the other way
// round, with a ghost at the far end of every tenth rod.
void Framework(space::TSpaceScene& s, int rods, bool reversed) {
  const space::TPoint3D dirs[] = {{kStep, 0, 0}, {0, kStep, 0}, {0, 0, kStep},
                                  {-kStep, 0, 0}, {0, -kStep, 0}, {0, 0, -kStep}};
  for (int i = 0; i < 6; ++i) AddRod(s, {0, 0, 0}, dirs[i], i >= 3);
  std::vector<std::pair<space::TPoint3D, space::TPoint3D>> all;
  for (int x = 0; x < 6; ++x)
    for (int y = 0; y < 5; ++y)
      for (int z = 0; z < 3; ++z) {
        const space::TPoint3D p{x * kStep, y * kStep, z * kStep};
        if (x + 1 < 6) all.push_back({p, {p.x + kStep, p.y, p.z}});
        if (y + 1 < 5) all.push_back({p, {p.x, p.y + kStep, p.z}});
        if (z + 1 < 3) all.push_back({p, {p.x, p.y, p.z + kStep}});
      }
  all.resize(std::size_t(rods));
  if (reversed) std::reverse(all.begin(), all.end());
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (reversed) std::swap(all[i].first, all[i].second);
    AddRod(s, all[i].first, all[i].second, false);
    if (reversed && i % 10 == 0) AddRod(s, all[i].second, {all[i].second.x, all[i].second.y, -kStep}, true);
  }
}

void BM_FrameworkOf200Rods(benchmark::State& state) {
  space::TSpaceScene answer, pupil;
  Framework(answer, 200, false);
  Framework(pupil, 200, true);
  pupil.RotateAllY(0.6);  // turned and zoomed by the pupil
  pupil.ScaleAll(1.1);
  for (auto _ : state) {
    const space::TFrameDiff d = space::CompareFrames(pupil, answer);
    if (!d.Equal()) state.SkipWithError("the framework should be right");
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_FrameworkOf200Rods)->Unit(benchmark::kMillisecond);

// ------------------------------------------------------------------ polygons

// A 320 x 200 outline tiled by 60 pieces: 20 squares of 40 and 20 pairs of
// triangles halving the other cells, turned by `degrees` and moved by (dx, dy).
void Parquet(tng::TTngDoc& doc, double degrees, double dx, double dy) {
  const double a = degrees * 3.14159265358979 / 180, c = std::cos(a), s = std::sin(a);
  const auto put = [&](std::initializer_list<std::pair<double, double>> pts) {
    tng::TPart p;
    p.Kind = tng::pkMovable;
    for (auto [x, y] : pts) p.AddPoint(c * x - s * y + dx, s * x + c * y + dy);
    doc.Add(p);
  };
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 5; ++j) {
      const double x = 40.0 * i, y = 40.0 * j;
      if ((i + j) % 2 == 0) put({{x, y}, {x + 40, y}, {x + 40, y + 40}, {x, y + 40}});
      else if (j % 2) put({{x, y}, {x + 40, y}, {x + 40, y + 40}}), put({{x, y}, {x + 40, y + 40}, {x, y + 40}});
      else put({{x, y}, {x + 40, y}, {x, y + 40}}), put({{x + 40, y}, {x + 40, y + 40}, {x, y + 40}});
    }
}

void Outline(tng::TTngDoc& doc) {
  tng::TPart p;
  for (auto [x, y] : {std::pair{0, 0}, {320, 0}, {320, 200}, {0, 200}}) p.AddPoint(x, y);
  doc.Add(p);
}

void TimeTng(benchmark::State& state, double degrees, tng::TTngCriterion criterion, bool figureSample) {
  tng::TTngDoc pupil, sample;
  Parquet(pupil, degrees, degrees ? 700 : 0, degrees ? -90 : 0);
  if (figureSample) Parquet(sample, 0, 0, 0);
  else Outline(sample);
  state.counters["pieces"] = pupil.Count();
  for (auto _ : state) {
    const tng::TTngVerdict v = tng::CheckTng(pupil, sample, criterion, "sample");
    if (v.Code != 1) state.SkipWithError("the parquet should be right");
    benchmark::DoNotOptimize(v);
  }
}

void BM_ParquetOf60PiecesCovering(benchmark::State& state) { TimeTng(state, 0, tng::TTngCriterion::Cover, false); }
BENCHMARK(BM_ParquetOf60PiecesCovering)->Unit(benchmark::kMillisecond);

void BM_ParquetOf60PiecesCoveringElsewhereTurned(benchmark::State& state) {
  TimeTng(state, 30, tng::TTngCriterion::Cover, false);
}
BENCHMARK(BM_ParquetOf60PiecesCoveringElsewhereTurned)->Unit(benchmark::kMillisecond);

void BM_FigureOf60PiecesTurned(benchmark::State& state) { TimeTng(state, 30, tng::TTngCriterion::Shape, true); }
BENCHMARK(BM_FigureOf60PiecesTurned)->Unit(benchmark::kMillisecond);

}  // namespace
