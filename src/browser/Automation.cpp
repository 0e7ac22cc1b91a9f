#include "browser/Automation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QThread>
#include <QVariantMap>
#include <QWebEngineScript>
#include <QWidget>

#include <algorithm>

#include "browser/BridgePage.h"
#include "browser/BrowserWindow.h"
#include "browser/PageControls.h"
#include "control/host/ControlSite.h"
#include "platform/Wait.h"

namespace vx {
namespace {

bool Wait(const std::function<bool()>& done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!done()) QThread::usleep(200);
  }
  return true;
}

}  // namespace

void Settle(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::usleep(500);
  }
}

bool WaitPageReady(TBrowserWindow& window, int timeoutMs, QString* error, int settleMs) {
  TBridgePage* page = window.Page();
  QElapsedTimer t;
  t.start();
  bool finished = false, ok = false;
  // A load that already ended before the wait began counts too.
  auto c = QObject::connect(page, &QWebEnginePage::loadFinished, [&](bool o) {
    finished = true;
    ok = o;
  });
  auto c2 = QObject::connect(page, &QWebEnginePage::loadStarted, [&] { finished = false; });
  Wait([&] { return finished; }, timeoutMs);
  QObject::disconnect(c);
  QObject::disconnect(c2);
  if (!finished || !ok) {
    if (error)
      *error = finished ? QString::fromUtf8("страница не загружена: %1").arg(page->url().toString())
                        : QString::fromUtf8("страница не загрузилась за %1 с").arg(timeoutMs / 1000);
    return false;
  }
  // Loaded, its controls placed, and drawn (a page the engine does not draw,
  // such as a hidden one, counts as drawn a second after it loaded).
  int state = 0;
  QElapsedTimer loaded;
  while (t.elapsed() < timeoutMs) {
    bool answered = false;
    page->AskReady([&](int r) {
      state = r;
      answered = true;
    });
    Wait([&] { return answered; }, timeoutMs);
    if (state >= 1 && !loaded.isValid()) loaded.start();
    if (state == 2 || (state == 1 && loaded.elapsed() > 1000)) break;
    Settle(10);
  }
  if (state == 0) {
    if (error) *error = QString::fromUtf8("страница не готова за %1 с").arg(timeoutMs / 1000);
    return false;
  }
  // An animation or a spreadsheet page in a control: its engine shows it a
  // little later; a picture taken before would show an empty panel.
  WaitContentShown(PageHosts(window), int(std::max<qint64>(0, timeoutMs - t.elapsed())));
  Settle(settleMs);  // the controls draw in their new places
  return true;
}

THostList PageHosts(TBrowserWindow& window) {
  QPointer<TBridgePage> page = window.Page();
  return [page] {
    std::vector<TComPtr<IVexloXHost>> hosts;
    if (!page) return hosts;
    const TPageControls& controls = page->Controls();
    for (int i = 0; i < controls.Count(); ++i)
      if (TComPtr<IVexloXHost> host = controls.Site(i)->Host()) hosts.push_back(host);
    return hosts;
  };
}

bool WaitContentShown(const THostList& hosts, int ms) {
  auto allShown = [&] {
    for (const TComPtr<IVexloXHost>& host : hosts()) {
      VARIANT_BOOL shown = VARIANT_TRUE;
      if (SUCCEEDED(host->ContentShown(&shown)) && shown == VARIANT_FALSE) return false;
    }
    return true;
  };
  const bool shown = WaitUntil(allShown, ms);
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();  // let them paint
  return shown;
}

TEvalResult EvaluateInPage(TBridgePage& page, const QString& expression, int timeoutMs) {
  QString expr = QString::fromUtf8(QJsonDocument(QJsonArray{expression}).toJson(QJsonDocument::Compact));
  expr = expr.mid(1).chopped(1);
  QString script =
      "(function(){ try { var v = (0, eval)(" + expr +
      ");"
      " var t = v === undefined ? 'undefined' : typeof v === 'string' ? v :"
      " (typeof v === 'object' && v !== null && !(v instanceof Node)) ? JSON.stringify(v) : String(v);"
      " return {ok: true, text: t}; }"
      " catch (e) { return {ok: false, text: (e && e.message !== undefined) ? String(e.message) : String(e)}; } })()";
  TEvalResult result;
  bool answered = false;
  page.runJavaScript(script, QWebEngineScript::MainWorld, [&](const QVariant& v) {
    QVariantMap m = v.toMap();
    result.ok = m.value("ok").toBool();
    result.text = m.value("text").toString();
    answered = true;
  });
  if (!Wait([&] { return answered; }, timeoutMs)) {
    result.ok = false;
    result.text = QString::fromUtf8("нет ответа страницы за %1 с").arg(timeoutMs / 1000);
  }
  return result;
}

bool SaveWindowPicture(QWidget& window, const QString& file) { return window.grab().save(file, "PNG"); }

}  // namespace vx
