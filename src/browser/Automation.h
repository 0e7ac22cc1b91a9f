// Driving the course browser from outside (vexlo browse --eval/--screenshot,
// the demo's pictures, tests and benchmarks): waiting until a page and its
// controls are ready, evaluating script in the page, saving a picture.
#pragma once
#include <QString>

#include <functional>
#include <vector>

#include "control/abi/ComPtr.h"
#include "control/abi/IVexloX.h"

class QWidget;

namespace vx {

class TBrowserWindow;
class TBridgePage;

// After Open/Navigate: waits until the page has loaded, its scripts have run
// (the load event), its controls have their places and show their content
// (WaitContentShown), and what they showed is painted. False with a message
// (Russian) when the page did not load in time.
bool WaitPageReady(TBrowserWindow& window, int timeoutMs, QString* error);

struct TEvalResult {
  bool Ok = false;
  QString Text;  // the value as text (strings as they are, objects as JSON), or the error's message
};

// Evaluates an expression in the page's own world, as its scripts would
// (the value of the last statement, global names of the page).
TEvalResult EvaluateInPage(TBridgePage& page, const QString& expression, int timeoutMs = 60000);

// Runs what is waiting to be drawn or placed now (posted events; clicks and
// keys stay queued): before a picture of the window is taken.
void DrawPending();

// The controls to ask, looked up afresh on every call (events processed
// while waiting may destroy those of a page left behind).
using THostList = std::function<std::vector<TComPtr<IVexloXHost>>()>;
// The controls of the page the window shows.
THostList PageHosts(TBrowserWindow& window);

// Processing events, waits at most `ms` milliseconds until every control
// shows its exercise's content (an animation's or a spreadsheet's engine
// takes its time; asked through the control's host interface), then lets
// them paint. False when one is still not shown.
bool WaitContentShown(const THostList& hosts, int ms);

// Saves a picture of the whole window (the page with its controls).
bool SaveWindowPicture(QWidget& window, const QString& file);

}  // namespace vx
