// The course browser's speed on the sample course (a scratch copy):
//   PageWithExerciseReady: from the start of navigation to the geometry page
//     loaded, its script run (the control created, laid over its element,
//     the exercise loaded) and the control's window drawn.
//   SyncCallRoundTrip: one property read from page script (Vexlo.Col), timed
//     inside the page over a batch of calls; the time shown is per call.
#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "browser/Automation.h"
#include "browser/BridgePage.h"
#include "browser/BrowserWindow.h"
#include "browser/PageControls.h"
#include "web/WebEngine.h"

namespace fs = std::filesystem;

namespace {

fs::path g_course;
vx::TBrowserWindow* g_window = nullptr;

QUrl MedianPage() {
  return QUrl::fromLocalFile(QString::fromStdString((g_course / "content/geometry/constructions/median.htm").string()));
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
    if (!r.ok) {
      state.SkipWithError(r.text.toStdString().c_str());
      return;
    }
    state.SetIterationTime(r.text.toDouble() / 1000.0 / batch);
  }
}
BENCHMARK(SyncCallRoundTrip)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(20);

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
