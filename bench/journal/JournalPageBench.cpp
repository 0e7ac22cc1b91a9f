// The journal page as a teacher opens it: the page of a class (pupils x
// pages, every other page with typed answers and formulas, every cell
// filled) loaded from its file into a web view offscreen, until its layout
// is done (loaded, and the page's height asked for, which lays out all the
// page but the parts off the screen that it leaves until they are scrolled
// to: ScrollSideways times those). Goal: 40 pupils x 300 pages within a second. The smaller classes
// beside it show how the cost grows: a layout that grows faster than the
// cells shows a ratio above the cells' (4 x from one to the next).
// ScrollStep: one scroll step of the same page, timed inside the page over
// a batch of steps (each asks what is under a point, which needs the layout
// up to date); the time shown is per step.
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "journal/Journal.h"
#include "platform/Text.h"
#include "web/WebEngine.h"

namespace fs = std::filesystem;

namespace {

QWebEngineView* g_view = nullptr;

// A class's journal made in memory: sections of 10 topics of 10 pages.
vx::TJournal MadeJournal(int pupils, int pages) {
  vx::TJournal j;
  j.Root = "/course";
  for (int i = 0; i < pages; ++i) {
    vx::TJournalPage p;
    p.Section = "s" + std::to_string(i / 100);
    p.Topic = "t" + std::to_string(i / 10 % 10);
    p.SectionTitle = vx::Cp("Раздел ") + p.Section;
    p.TopicTitle = vx::Cp("Тема ") + p.Topic;
    p.Key = p.Section + "\\" + p.Topic + "\\p" + std::to_string(i % 10);
    p.Title = vx::Cp("Страница номер ") + std::to_string(i);
    p.Path = "\\course\\content\\" + p.Key + ".htm";
    p.FilesDir = p.Key + ".files";
    p.Answers = i % 2 == 0;
    p.Exercise = !p.Answers;
    if (p.Answers) p.RightAnswers = "a=1\r\nt=[drob[a*h][2]]\r\n";
    j.Pages.push_back(std::move(p));
  }
  for (int u = 0; u < pupils; ++u) {
    vx::TJournalPupil pupil;
    pupil.Name = "pupil" + std::to_string(u);
    for (int i = 0; i < pages; ++i) {
      vx::TJournalCell c;
      const int code = (i * 7 + u) % 3;
      c.Mark = code == 0 ? vx::TMark::Nothing : code == 1 ? vx::TMark::Right : vx::TMark::Errors;
      c.Stored = std::to_string(code);
      pupil.Cells.push_back(c);
      pupil.Answers.push_back(i % 2 == 0 ? "a=1\r\nt=[drob[a*h][" + std::to_string(i % 7 + 1) + "]]\r\n" : "");
    }
    j.Pupils.push_back(std::move(pupil));
  }
  return j;
}

// The page file of a class, written once per size; an empty page for no
// pupils (what the view itself costs).
QUrl PageOf(int pupils, int pages) {
  const fs::path file = fs::temp_directory_path() / ("vexlo-journal-page-bench-" + std::to_string(::getpid()) + "-" +
                                                     std::to_string(pupils) + "x" + std::to_string(pages) + ".html");
  if (!fs::exists(file))
    std::ofstream(file, std::ios::binary) << (pupils == 0 ? std::string("<html><body>empty</body></html>")
                                                          : vx::JournalHtml(MadeJournal(pupils, pages)));
  return QUrl::fromLocalFile(QString::fromStdString(file.string()));
}

// Runs a script in the page and waits for its result (a string); "" after 2 minutes.
QString Evaluate(const QString& script) {
  QString result;
  QEventLoop loop;
  QTimer::singleShot(120000, &loop, &QEventLoop::quit);
  g_view->page()->runJavaScript(script, [&](const QVariant& v) {
    result = v.toString();
    loop.quit();
  });
  loop.exec();
  return result;
}

bool Load(const QUrl& url) {
  bool ok = false;
  QEventLoop loop;
  const auto done = QObject::connect(g_view, &QWebEngineView::loadFinished, [&](bool success) {
    ok = success;
    loop.quit();
  });
  QTimer::singleShot(120000, &loop, &QEventLoop::quit);
  g_view->load(url);
  loop.exec();
  QObject::disconnect(done);
  return ok;
}

void BM_JournalOpens(benchmark::State& state) {
  const QUrl url = PageOf(int(state.range(0)), int(state.range(1)));
  for (auto _ : state) {
    const bool loaded = Load(url);
    const int height = Evaluate("String(document.body.scrollHeight)").toInt();
    if (!loaded || height <= 0) {
      state.SkipWithError("the journal page did not open");
      return;
    }
    state.PauseTiming();
    Load(QUrl("about:blank"));
    state.ResumeTiming();
  }
  state.counters["cells"] = double(state.range(0) * state.range(1));
}
BENCHMARK(BM_JournalOpens)->Args({0, 0})->Args({10, 75})->Args({20, 150})->Args({40, 300})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_ScrollStep(benchmark::State& state) {
  if (!Load(PageOf(40, 300))) {
    state.SkipWithError("the journal page did not open");
    return;
  }
  const int batch = 100;
  const QString script = QStringLiteral("(function(){ var t = performance.now();"
                                        " for (var i = 0; i < %1; i++) { window.scrollTo(i * 37, i * 23);"
                                        " document.elementFromPoint(20, 20); }"
                                        " return String(performance.now() - t); })()")
                             .arg(batch);
  for (auto _ : state) {
    const QString ms = Evaluate(script);
    if (ms.isEmpty()) {
      state.SkipWithError("the page did not answer");
      return;
    }
    state.SetIterationTime(ms.toDouble() / 1000.0 / batch);
  }
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(10);

// ScrollSideways: the teacher pages through the columns a screen at a time;
// each step brings in cells the page has not laid out yet. Timed in the page
// from the scroll to the second frame after it (the frame that shows the new
// cells); the time shown is per step, the slowest step beside it.
void BM_ScrollSideways(benchmark::State& state) {
  if (!Load(PageOf(40, 300))) {
    state.SkipWithError("the journal page did not open");
    return;
  }
  const int steps = 30;
  const QString start = QStringLiteral(
                            "(function(){ window.vxSteps = null; var times = [], i = 0;"
                            " function step() { if (i == %1) { window.vxSteps = times; return; }"
                            "  var t = performance.now(); window.scrollTo(i++ * 1100, 0);"
                            "  requestAnimationFrame(function() { requestAnimationFrame(function() {"
                            "   times.push(performance.now() - t); setTimeout(step, 0); }); }); }"
                            " window.scrollTo(0, 0); setTimeout(step, 0); return 'started'; })()")
                            .arg(steps);
  double slowest = 0;
  for (auto _ : state) {
    Evaluate(start);
    QString times;
    for (int wait = 0; wait < 2400 && times.isEmpty(); ++wait) {  // up to 2 minutes
      QEventLoop pause;
      QTimer::singleShot(50, &pause, &QEventLoop::quit);
      pause.exec();
      times = Evaluate("window.vxSteps ? window.vxSteps.join(' ') : ''");
    }
    if (times.isEmpty()) {
      state.SkipWithError("the page did not scroll");
      return;
    }
    double sum = 0;
    for (const QString& t : times.split(' ')) {
      sum += t.toDouble();
      slowest = std::max(slowest, t.toDouble());
    }
    state.SetIterationTime(sum / 1000.0 / steps);
  }
  state.counters["slowest_ms"] = slowest;
}
BENCHMARK(BM_ScrollSideways)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  vx::web::PrepareWebEngine();
  QApplication app(argc, argv);
  {
    QWidget window;
    window.resize(1280, 800);
    g_view = vx::web::CreateView(&window);
    g_view->resize(1280, 800);
    window.show();
    benchmark::RunSpecifiedBenchmarks();
    g_view = nullptr;
  }
  benchmark::Shutdown();
  for (const auto& e : fs::directory_iterator(fs::temp_directory_path())) {
    const std::string name = e.path().filename().string();
    if (name.rfind("vexlo-journal-page-bench-" + std::to_string(::getpid()) + "-", 0) == 0) fs::remove(e.path());
  }
  return 0;
}
