// The course browser's speed on the sample course (a scratch copy):
//   PageWithExerciseReady: from the start of navigation to the geometry page
//     loaded, its script run (the control created, laid over its element,
//     the exercise loaded) and the control's window drawn.
//   SyncCallRoundTrip: one property read from page script (Vexlo.Col), timed
//     inside the page over a batch of calls; the time shown is per call.
//   AnimationPageReady: from the start of navigation (from the geometry
//     page) to the animation page's movie there, its first frame drawn.
//   MemoryOfTheBrowser: the proportional set size of the browser (this
//     process) and its engine's processes once each kind of page has been
//     shown, and its growth over 50 more navigations between exercise pages.
//   MemoryOfAFreshBrowser: the same sum for `vexlo browse PAGE` started on
//     an exercise page, once settled.
//   ColdStart: `vexlo browse PAGE --eval 1` as a process, from its start to
//     the answer of the page's script; its phases (VEXLO_PHASES=1) as
//     counters, milliseconds since the process started.
#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "browser/Automation.h"
#include "browser/BridgePage.h"
#include "browser/BrowserWindow.h"
#include "browser/PageControls.h"
#include "web/WebEngine.h"
#include "ProcessFigures.h"
#include "platform/Wait.h"

namespace fs = std::filesystem;

namespace {

fs::path g_course;
vx::TBrowserWindow* g_window = nullptr;

QUrl CoursePage(const char* page) {
  return QUrl::fromLocalFile(QString::fromStdString((g_course / "content" / page).string()));
}

QUrl MedianPage() { return CoursePage("geometry/constructions/median.htm"); }

// Navigates and waits for the page with its exercise; false (the bench
// skipped with the reason) when it does not come.
bool ShowPage(benchmark::State& state, const QUrl& page) {
  g_window->Navigate(page);
  QString why;
  if (vx::WaitPageReady(*g_window, 60000, &why)) return true;
  state.SkipWithError(why.toStdString().c_str());
  return false;
}

void PageWithExerciseReady(benchmark::State& state) {
  for (auto _ : state) {
    g_window->Navigate(MedianPage());
    QString why;
    if (!vx::WaitPageReady(*g_window, 30000, &why)) {
      state.SkipWithError(why.toStdString().c_str());
      return;
    }
    QWidget* control = g_window->Page()->Controls().WindowNamed("Vexlo");
    if (!control) {
      state.SkipWithError("no control on the page");
      return;
    }
    control->repaint();  // drawn, with its exercise
  }
}
BENCHMARK(PageWithExerciseReady)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void SyncCallRoundTrip(benchmark::State& state) {
  const int batch = 500;
  QString script = QStringLiteral("(function(){ var t = performance.now(), c;"
                                  " for (var i = 0; i < %1; i++) c = Vexlo.Col;"
                                  " return String(performance.now() - t); })()")
                       .arg(batch);
  for (auto _ : state) {
    vx::TEvalResult r = vx::EvaluateInPage(*g_window->Page(), script);
    if (!r.Ok) {
      state.SkipWithError(r.Text.toStdString().c_str());
      return;
    }
    state.SetIterationTime(r.Text.toDouble() / 1000.0 / batch);
  }
}
BENCHMARK(SyncCallRoundTrip)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(20);

void AnimationPageReady(benchmark::State& state) {
  for (auto _ : state) {
    if (!ShowPage(state, MedianPage())) return;
    QElapsedTimer t;
    t.start();
    if (!ShowPage(state, CoursePage("media/animation/count.htm"))) return;
    state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
  }
}
BENCHMARK(AnimationPageReady)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// Lets the program run idle for a while (timers, the engine's own work).
void Idle(int ms) { vx::WaitUntil([] { return false; }, ms); }

void MemoryOfTheBrowser(benchmark::State& state) {
  const char* pages[] = {"geometry/constructions/equilateral.htm", "media/animation/count.htm",
                         "polygons/figures/figure.htm", "media/tables/prices.htm",
                         "geometry/constructions/hypotenuse.htm", "space/frameworks/cube.htm"};
  for (auto _ : state) {
    // Each kind of page shown once (the engine's caches filled, a movie
    // played), then the exercise page: what 50 more navigations add to that
    // is what they leave behind.
    for (const char* page : pages)
      if (!ShowPage(state, CoursePage(page))) return;
    if (!ShowPage(state, MedianPage())) return;
    Idle(3000);
    std::string first, last;
    const double before = vx::bench::ProcessTreePssKb(::getpid(), &first);
    for (int i = 0; i < 50; ++i)
      if (!ShowPage(state, i % 2 ? MedianPage() : CoursePage(pages[(i / 2) % std::size(pages)]))) return;
    if (!ShowPage(state, MedianPage())) return;
    Idle(3000);  // what the pages left is let go
    const double after = vx::bench::ProcessTreePssKb(::getpid(), &last);
    state.counters["pss_MB"] = before / 1024;
    state.counters["growth_MB"] = (after - before) / 1024;
    std::fprintf(stderr,
                 "bench_browser: after a round of the course's pages %.1f MB, after 50 navigations more %.1f MB "
                 "(%+.1f MB)\n%s%s",
                 before / 1024, after / 1024, (after - before) / 1024, (first + "  after:\n").c_str(), last.c_str());
  }
}
BENCHMARK(MemoryOfTheBrowser)->Unit(benchmark::kSecond)->Iterations(1);

// The browser as a pupil starts it on an exercise page: `vexlo browse PAGE`
// as a process of its own, its memory once settled (the movie player's
// engine warmed meanwhile, a second and a half after the page's player).
void MemoryOfAFreshBrowser(benchmark::State& state) {
  const std::string page = (g_course / "content/geometry/constructions/median.htm").string();
  for (auto _ : state) {
    std::string each;
    const double kb = vx::bench::SettledPssKb(VEXLO_BIN, {"browse", page, "--user", "bench"}, 8000, &each);
    if (kb <= 0) {
      state.SkipWithError("vexlo browse did not keep running");
      return;
    }
    state.counters["pss_MB"] = kb / 1024;
    std::fprintf(stderr, "bench_browser: a fresh browser with one exercise page %.1f MB\n%s", kb / 1024, each.c_str());
  }
}
BENCHMARK(MemoryOfAFreshBrowser)->Unit(benchmark::kSecond)->Iterations(1);

void ColdStart(benchmark::State& state) {
  const std::string page = (g_course / "content/geometry/constructions/median.htm").string();
  std::map<std::string, double> sums;
  int runs = 0;
  for (auto _ : state) {
    vx::bench::TPhaseRun run = vx::bench::RunWithPhases(VEXLO_BIN, {"browse", page, "--eval", "1"});
    if (!run.Ok) {
      state.SkipWithError(("vexlo browse failed: " + run.Output).c_str());
      return;
    }
    state.SetIterationTime(run.AnswerMs / 1000.0);
    for (const auto& [name, ms] : run.Phases) sums[name] += ms;
    ++runs;
  }
  for (const auto& [name, sum] : sums) state.counters[name + "_ms"] = sum / runs;
}
BENCHMARK(ColdStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  fs::path scratch = fs::temp_directory_path() / ("vexlo-bench-browser-" + std::to_string(::getpid()));
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  g_course = scratch / "course";
  fs::copy(fs::path(VEXLO_SOURCE_DIR) / "examples" / "course", g_course, fs::copy_options::recursive);
  // The control through the registry, as a page finds it.
  setenv("VEXLO_REGISTRY", (scratch / "registry.ini").c_str(), 1);
  std::string reg = std::string("QT_QPA_PLATFORM=offscreen '") + VEXLO_REGSVR + "' /s '" + VEXLO_OCX + "'";
  if (std::system(reg.c_str()) != 0) return 1;

  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  vx::web::PrepareWebEngine();
  QApplication app(argc, argv);
  {
    vx::TBrowserWindow window;
    g_window = &window;
    window.SetPupil("bench");
    window.show();
    window.Open(QString::fromStdString((g_course / "content/geometry/constructions/median.htm").string()));
    QString why;
    if (!vx::WaitPageReady(window, 60000, &why)) {
      std::fprintf(stderr, "bench_browser: %s\n", qPrintable(why));
      return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    g_window = nullptr;
  }
  benchmark::Shutdown();
  fs::remove_all(scratch);
  return 0;
}
