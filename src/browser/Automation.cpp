#include "browser/Automation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QVariantMap>
#include <QWebEngineScript>
#include <QWidget>

#include <algorithm>
#include <memory>

#include "browser/BridgePage.h"
#include "browser/BrowserWindow.h"
#include "browser/PageControls.h"
#include "control/host/ControlSite.h"
#include "platform/Wait.h"

namespace vx {
namespace {

// How long a picture that was just shown may take to reach its window.
constexpr int kPictureMs = 2000;

// Counts the paints of some windows and all they hold that happen while
// `shown` says their content is there.
class TPaintWatch final : public QObject {
 public:
  explicit TPaintWatch(std::function<bool()> shown) : FShown(std::move(shown)) {}
  void Watch(QWidget* window) {
    if (!window) return;
    window->installEventFilter(this);
    for (QWidget* inner : window->findChildren<QWidget*>()) inner->installEventFilter(this);
  }
  bool Painted() const { return FPaints > 0; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && FShown()) ++FPaints;
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<bool()> FShown;
  int FPaints = 0;
};

}  // namespace

namespace {

bool AllShown(const THostList& hosts) {
  for (const TComPtr<IVexloXHost>& host : hosts()) {
    VARIANT_BOOL shown = VARIANT_TRUE;
    if (SUCCEEDED(host->ContentShown(&shown)) && shown == VARIANT_FALSE) return false;
  }
  return true;
}

}  // namespace

void DrawPending() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool WaitPageReady(TBrowserWindow& window, int timeoutMs, QString* error) {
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
  WaitUntil([&] { return finished; }, timeoutMs);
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
  // The page's answers may come after this wait gave up: they go into a
  // place of their own, not into this frame.
  struct TReady {
    int State = 0;
    bool Asking = false;
  };
  const auto ready = std::make_shared<TReady>();
  QElapsedTimer loaded;
  WaitUntil(
      [&] {
        if (ready->State >= 1 && !loaded.isValid()) loaded.start();
        if (ready->State == 2 || (ready->State == 1 && loaded.elapsed() > 1000)) return true;
        if (!ready->Asking) {
          ready->Asking = true;
          page->AskReady([ready](int r) {
            ready->State = r;
            ready->Asking = false;
          });
        }
        return false;
      },
      int(std::max<qint64>(0, timeoutMs - t.elapsed())));
  const int state = ready->State;
  if (state == 0) {
    if (error) *error = QString::fromUtf8("страница не готова за %1 с").arg(timeoutMs / 1000);
    return false;
  }
  // An animation or a spreadsheet page in a control: its engine shows it a
  // little later, and its picture reaches the control's window after that;
  // a picture of the window taken before would show an empty panel.
  const THostList hosts = PageHosts(window);
  if (!WaitContentShown(hosts, 0)) {
    TPaintWatch painted([&hosts] { return AllShown(hosts); });
    const TPageControls& controls = page->Controls();
    for (int i = 0; i < controls.Count(); ++i) painted.Watch(controls.Window(i));
    if (WaitContentShown(hosts, int(std::max<qint64>(0, timeoutMs - t.elapsed()))))
      WaitUntil([&] { return painted.Painted(); }, kPictureMs);
  }
  DrawPending();  // the controls draw in their new places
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
  const bool shown = WaitUntil([&] { return AllShown(hosts); }, ms);
  DrawPending();  // what they showed is painted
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
  struct TAnswer {
    TEvalResult Result;
    bool Given = false;
  };
  const auto answer = std::make_shared<TAnswer>();  // outlives a wait that gave up
  page.runJavaScript(script, QWebEngineScript::MainWorld, [answer](const QVariant& v) {
    QVariantMap m = v.toMap();
    answer->Result.Ok = m.value("ok").toBool();
    answer->Result.Text = m.value("text").toString();
    answer->Given = true;
  });
  TEvalResult result = answer->Result;
  if (WaitUntil([&] { return answer->Given; }, timeoutMs)) {
    result = answer->Result;
  } else {
    result.Ok = false;
    result.Text = QString::fromUtf8("нет ответа страницы за %1 с").arg(timeoutMs / 1000);
  }
  return result;
}

bool SaveWindowPicture(QWidget& window, const QString& file) { return window.grab().save(file, "PNG"); }

}  // namespace vx
