// Waiting in tests of pages: runs the event loop until a condition holds or
// a time runs out, and runs a script in a page and waits for its value.
#pragma once
#include <QVariant>
#include <QWebEnginePage>

#include <functional>

#include "platform/Wait.h"

namespace vexlo_test {

// Processes events until `done` is true (true) or `ms` have passed (false).
inline bool WaitFor(const std::function<bool()>& done, int ms = 15000) { return vx::WaitUntil(done, ms); }

// The value of a script run in the page's own world; an invalid QVariant
// when the page gave none in time.
inline QVariant RunScript(QWebEnginePage* page, const QString& script, int ms = 15000) {
  QVariant value;
  bool got = false;
  page->runJavaScript(script, [&](const QVariant& v) {
    value = v;
    got = true;
  });
  WaitFor([&] { return got; }, ms);
  return value;
}

// Loads `url` and waits for the end of loading; true when it loaded.
inline bool LoadAndWait(QWebEnginePage* page, const QUrl& url, int ms = 30000) {
  bool finished = false, ok = false;
  auto c = QObject::connect(page, &QWebEnginePage::loadFinished, [&](bool o) {
    finished = true;
    ok = o;
  });
  page->load(url);
  WaitFor([&] { return finished; }, ms);
  QObject::disconnect(c);
  return ok;
}

}  // namespace vexlo_test
