/*
 * Times the browser's start and prints its milestones to stderr. WatchStartPhases ties page
 * loading and control changes to MarkPhase, then starts a timer that polls the page until its
 * exercises show. MarkPhase drops repeated names, so the signals may come as often as they like.
 */
#include "browser/StartPhases.h"

#include <QPointer>
#include <QTimer>

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "browser/Automation.h"
#include "browser/BridgePage.h"
#include "browser/BrowserWindow.h"
#include "browser/PageControls.h"
#include "control/host/ControlSite.h"

namespace vx {
namespace {

// The process's start in milliseconds of the boot clock (field 22 of
// /proc/self/stat, in clock ticks since boot); -1 when unknown.
double ProcessStartMs() {
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Searching from the end also copes with a ")" inside the name.
  const size_t close = stat.rfind(')');  // the program's name may hold spaces
  if (close == std::string::npos) return -1;
  // Skips ") " so that reading begins at field 3. With 100 ticks a second, a field 22 of 500 gives
  // 5000 ms.
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  for (int i = 3; i <= 22 && fields >> field; ++i)
    if (i == 22) return std::strtod(field.c_str(), nullptr) * 1000.0 / double(::sysconf(_SC_CLK_TCK));
  return -1;
}

double BootClockMs() {
  // This clock counts from boot, time asleep included, as the process's start time does, so the
  // two can be subtracted.
  timespec ts{};
  ::clock_gettime(CLOCK_BOOTTIME, &ts);
  return double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6;
}

// Asks the page, a few times a second, whether its controls are placed and
// drawn and show their exercises; marks "exercise" once they do.
void WatchExercise(TBrowserWindow& window) {
  auto* timer = new QTimer(&window);
  timer->setInterval(20);
  auto asking = std::make_shared<bool>(false);
  QPointer<TBrowserWindow> w(&window);
  QObject::connect(timer, &QTimer::timeout, timer, [w, timer, asking] {
    // The shared flag keeps one question open at a time, since the answer may take longer than the
    // interval.
    if (!w || *asking || w->Page()->Controls().Count() == 0) return;
    *asking = true;
    w->Page()->AskReady([w, timer, asking](int state) {
      *asking = false;
      if (!w || state != 2) return;
      for (const TComPtr<IVexloXHost>& host : PageHosts(*w)()) {
        // Starts as true so that a host whose call fails does not hold the phase back.
        VARIANT_BOOL shown = VARIANT_TRUE;
        if (SUCCEEDED(host->ContentShown(&shown)) && shown == VARIANT_FALSE) return;
      }
      MarkPhase("exercise");
      timer->deleteLater();
    });
  });
  timer->start();
}

}  // namespace

bool PhasesWanted() {
  const char* v = std::getenv("VEXLO_PHASES");
  return v && *v && std::strcmp(v, "0") != 0;
}

double MsSinceProcessStart() {
  static const double start = ProcessStartMs();
  return start < 0 ? 0 : BootClockMs() - start;
}

void MarkPhase(const char* name) {
  if (!PhasesWanted()) return;
  static std::set<std::string> marked;
  if (!marked.insert(name).second) return;
  std::fprintf(stderr, "vexlo phase %s %.0f\n", name, MsSinceProcessStart());
  std::fflush(stderr);
}

void WatchStartPhases(TBrowserWindow& window) {
  if (!PhasesWanted()) return;
  QObject::connect(window.Page(), &QWebEnginePage::loadFinished, &window, [](bool ok) {
    if (ok) MarkPhase("page");
  });
  QObject::connect(&window.Page()->Controls(), &TPageControls::ControlsChanged, &window, [&window] {
    // The signal also comes when controls are removed, hence the count.
    if (window.Page()->Controls().Count() > 0) MarkPhase("control");
  });
  WatchExercise(window);
}

}  // namespace vx
