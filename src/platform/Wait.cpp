/*
 * Both loops sleep inside processEvents until an event arrives, so a change of state that posts no
 * event would go unnoticed: WaitUntil relies on its timer, WaitForWorker on the empty call that
 * WakeWaiter queues.
 */
#include "platform/Wait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <chrono>

namespace vx {

bool WaitUntil(const std::function<bool()>& done, int timeoutMs, bool excludeInput) {
  const QEventLoop::ProcessEventsFlags flags =
      (excludeInput ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents) | QEventLoop::WaitForMoreEvents;
  QDeadlineTimer deadline(timeoutMs);
  QTimer tick;  // back every 10 ms at the latest to look again
  tick.start(10);
  while (!done()) {
    // Looked at after done(), so a condition that already holds gives true even with a timeout of
    // 0.
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(flags);
  }
  return true;
}

void WakeWaiter() {
  if (QCoreApplication* app = QCoreApplication::instance()) QMetaObject::invokeMethod(app, [] {}, Qt::QueuedConnection);
}

void WaitForWorker(const std::future<void>& finished) {
  // Without an application there are no events to process, so the thread simply blocks.
  if (!QCoreApplication::instance()) {
    finished.wait();
    return;
  }
  while (finished.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
}

}  // namespace vx
