// The geometry board at 862 x 580, the size the exercise form gives it:
// - Redraw of a construction of 500 objects (named points, segments, lines,
//   circles, polygons, distances and angles);
// - one drag step: a free point that 100 objects depend on moves, and the
//   construction is updated and redrawn.
// Goal: each within a quarter of a 60 Hz frame (4 ms). The same two for a
// construction ten times as large (5 000 objects, 1 000 of them depending
// on the dragged point): each within 10 ms, the cost growing no faster than
// the construction. The boards draw text, which needs the Qt application
// (QtBenchMain.cpp).
#include <benchmark/benchmark.h>

#include <QTimer>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "geometry/board/BulGeo.h"
#include "geometry/model/GeoEngine.h"
#include "platform/Random.h"

namespace {

using namespace vx::geo;

constexpr int kW = 862, kH = 580;

double Coord(double range) { return (vx::Random() * 2 - 1) * range; }

// 200 named points, 100 segments, 40 lines, 50 circles, 30 polygons, 40
// distances and 40 angles (each count times `scale`), spread over the
// visible plane (about 21 x 14 units at scale 40). The first point is the
// one the drag step moves.
void Construction(TGeoDocument& doc, int scale) {
  vx::RandSeed(7);
  const int points = 200 * scale;
  std::vector<TPoint*> p;
  for (int i = 0; i < points; ++i) {
    p.push_back(TPoint::Create(doc, Coord(10), Coord(6.5)));
    p.back()->Name = std::string(1, char('A' + i % 26)) + std::to_string(i / 26);
  }
  auto any = [&] { return p[1 + std::size_t(vx::Random() * (points - 1))]; };
  // What depends on the first point: 40 segments, 20 lines, 20 circles and
  // 20 distances from it (100 objects).
  for (int i = 0; i < 40 * scale; ++i) TSegment::Create(doc, *p[0], *any());
  for (int i = 0; i < 20 * scale; ++i) TLine::Create(doc, *p[0], *any());
  for (int i = 0; i < 20 * scale; ++i) TCircle::Create(doc, *p[0], *any());
  for (int i = 0; i < 20 * scale; ++i) TDistance::Create(doc, *p[0], *any());
  // The rest among the other points.
  for (int i = 0; i < 60 * scale; ++i) TSegment::Create(doc, *any(), *any());
  for (int i = 0; i < 20 * scale; ++i) TLine::Create(doc, *any(), *any());
  for (int i = 0; i < 30 * scale; ++i) TCircle::Create(doc, *any(), *any());
  for (int i = 0; i < 30 * scale; ++i) {
    // A quadrilateral on a point and its three nearest neighbours, as the
    // figures of a construction are.
    TPoint* centre = any();
    std::vector<TPoint*> near(p.begin() + 1, p.end());
    std::partial_sort(near.begin(), near.begin() + 4, near.end(), [&](TPoint* a, TPoint* b) {
      return std::hypot(a->X - centre->X, a->Y - centre->Y) < std::hypot(b->X - centre->X, b->Y - centre->Y);
    });
    TPolygon* poly = TPolygon::Create(doc);
    for (int k = 0; k < 4; ++k) poly->AddVertex(*near[std::size_t(k)]);
  }
  for (int i = 0; i < 20 * scale; ++i) TDistance::Create(doc, *any(), *any());
  for (int i = 0; i < 40 * scale; ++i) TAngle::Create(doc, *any(), *any(), *any());
}

// state.range(0): the scale of the construction (1: 500 objects, 10: 5 000).
void BM_Redraw(benchmark::State& state) {
  TBulGeo board;
  board.resize(kW, kH);
  board.BlinkTimer()->stop();
  Construction(board.Document(), int(state.range(0)));
  board.Redraw();
  for (auto _ : state) board.Redraw();
  state.counters["objects"] = double(board.Document().Objects().size());
}
BENCHMARK(BM_Redraw)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// The drag as a pupil makes it with the hand tool: the pointer comes over
// the point, the button goes down, and each step moves the pointer a pixel.
void BM_DragStep(benchmark::State& state) {
  TBulGeo board;
  board.resize(kW, kH);
  board.BlinkTimer()->stop();
  Construction(board.Document(), int(state.range(0)));
  TPoint& moved = *static_cast<TPoint*>(board.Document().Objects()[0]);
  board.Redraw();
  int px = board.WorldToScreenX(moved.X), py = board.WorldToScreenY(moved.Y);
  board.MouseMove(Qt::NoButton, Qt::NoModifier, px, py);
  board.MouseDown(Qt::LeftButton, Qt::NoModifier, px, py);
  if (board.Input().Dragged() != &moved) {
    state.SkipWithError("the hand did not take the point");
    return;
  }
  int step = 1, from = px;
  for (auto _ : state) {
    px += step;
    if (px > from + 200 || px < from - 200) step = -step;
    board.MouseMove(Qt::LeftButton, Qt::NoModifier, px, py);
  }
  board.MouseUp(Qt::LeftButton, Qt::NoModifier, px, py);
  state.counters["objects"] = double(board.Document().Objects().size());
}
BENCHMARK(BM_DragStep)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
