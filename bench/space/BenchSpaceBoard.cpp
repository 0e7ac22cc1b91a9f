// The interactive path of the space boards, as the pupil drives it:
// - one right-drag step over the background of a stereometry board with
//   sixteen bodies at 862 x 580: the move event turns the scene, renders it
//   and the board puts the picture on the widget;
// - one redraw of a board of 200 bodies: rendered and put on the widget,
//   within one 60 Hz frame (16 ms);
// - one frameworks click on a ghost in a scene of 200 solid rods: the rod
//   becomes solid, ghosts are offered at its ends (the duplicate test against
//   every rod), the scene is rendered and put on the widget.
// The widgets run in the application of main (QtBenchMain.cpp).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QMouseEvent>

#include <memory>

#include "SpaceScenes.h"
#include "space/board/BulSpa.h"
#include "space/form/CnsEzk.h"

namespace {

using namespace vx::space;
using vx::space::bench::kH;
using vx::space::bench::kW;

void SendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint p) {
  QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

void BM_RightDragStepSixteenBodies(benchmark::State& state) {
  TBulSpa board;
  board.resize(kW, kH);
  vx::space::bench::SixteenBodies(board.Scene);
  board.show();
  QCoreApplication::processEvents();
  board.Redraw();
  board.repaint();
  const QPoint press(2, 2);  // the background
  if (board.Renderer.IndexAt(press.x(), press.y()) != TDepthRenderer::kNoBody) {
    state.SkipWithError("the press point is not on the background");
    return;
  }
  SendMouse(&board, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, press);
  int step = 0;
  for (auto _ : state) {
    // One pixel right, then back: the scene turns by 0.01 radian to and fro.
    const QPoint to(press.x() + (++step & 1), press.y());
    SendMouse(&board, QEvent::MouseMove, Qt::NoButton, Qt::RightButton, to);
    board.repaint();
  }
  SendMouse(&board, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, press);
  state.counters["bodies"] = double(board.Scene.Count());
}
BENCHMARK(BM_RightDragStepSixteenBodies)->Unit(benchmark::kMillisecond);

void BM_RedrawTwoHundredBodies(benchmark::State& state) {
  TBulSpa board;
  board.resize(kW, kH);
  vx::space::bench::ManyBodies(board.Scene, 200);
  board.show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    board.Redraw();
    board.repaint();
  }
  state.counters["bodies"] = double(board.Scene.Count());
}
BENCHMARK(BM_RedrawTwoHundredBodies)->Unit(benchmark::kMillisecond);

// The six template rods of length 40 from the centre, the first three solid,
// the scene turned so that every direction shows.
std::string TemplateScene() {
  TSpaceScene s;
  const float L = 40;
  const TPoint3D dirs[] = {{L, 0, 0}, {0, L, 0}, {0, 0, L}, {-L, 0, 0}, {0, -L, 0}, {0, 0, -L}};
  for (int i = 0; i < 6; ++i) {
    TCilinder* rod = s.AddCilinder(TfmCnsEzk::kRodColor, {0, 0, 0}, dirs[i], float(TfmCnsEzk::kRodRadius));
    rod->Transparent = i >= 3;
    rod->Opacity = 0.1f;
  }
  s.RotateAllY(0.5);
  s.RotateAllX(-0.35);
  return s.SaveToText();
}

int SolidRods(const TSpaceScene& s) {
  int n = 0;
  for (const auto& b : s.Bodies()) n += !b->Transparent;
  return n;
}

// A pixel well inside a ghost rod (its four neighbours show the same rod).
bool FindGhostPixel(const TBulSpa& board, QPoint& at) {
  const TDepthRenderer& r = board.Renderer;
  for (int y = 1; y + 1 < r.Height(); ++y)
    for (int x = 1; x + 1 < r.Width(); ++x) {
      const uint16_t i = r.IndexAt(x, y);
      if (i >= board.Scene.Count() || !board.Scene.Body(i)->Transparent || i < 6) continue;
      if (r.IndexAt(x - 1, y) == i && r.IndexAt(x + 1, y) == i && r.IndexAt(x, y - 1) == i &&
          r.IndexAt(x, y + 1) == i) {
        at = QPoint(x, y);
        return true;
      }
    }
  return false;
}

void BM_FrameworksClickTwoHundredRods(benchmark::State& state) {
  const std::string dir = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
  const std::string path = dir + "/bench_space_board_templates.ezk";
  TSpaceScene templates;
  templates.LoadFromText(TemplateScene());
  templates.SaveToFile(path);

  TfmCnsEzk form;
  form.resize(862, 602);
  form.show();
  form.LoadFile(path);
  TSpaceScene& scene = form.Space->Scene;
  form.RebuildGhosts();  // the ghosts of the solid templates
  // Grow the framework, ghost by ghost in list order, to 200 solid rods.
  for (std::size_t i = 6; SolidRods(scene) < 200 && i < scene.Count(); ++i) {
    auto* rod = static_cast<TCilinder*>(scene.Body(i));
    if (!rod->Transparent) continue;
    rod->Transparent = false;
    const TPoint3D p1 = rod->P1, p2 = rod->P2;
    form.OfferGhosts(p1);
    form.OfferGhosts(p2);
  }
  form.Space->Redraw();
  form.Space->repaint();
  QPoint at;
  for (auto _ : state) {
    state.PauseTiming();
    const bool found = FindGhostPixel(*form.Space, at);
    state.ResumeTiming();
    if (!found) {
      state.SkipWithError("no ghost shows");
      break;
    }
    form.SpaceMouseDown(Qt::LeftButton, at.x(), at.y());
    form.Space->repaint();
    state.PauseTiming();
    // Undone as a right click on the new rod does, untimed: back to 200 rods.
    scene.Remove(std::size_t(form.HitIndex));
    form.RebuildGhosts();
    form.Space->Redraw();
    state.ResumeTiming();
  }
  state.counters["solid_rods"] = double(SolidRods(scene));
  state.counters["bodies"] = double(scene.Count());
}
BENCHMARK(BM_FrameworksClickTwoHundredRods)->Unit(benchmark::kMillisecond);

}  // namespace
