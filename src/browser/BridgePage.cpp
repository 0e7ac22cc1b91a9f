#include "browser/BridgePage.h"

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWidget>

#include "browser/PageControls.h"
#include "web/SiteScheme.h"

// The resources of this static library (bridge.js) are registered by hand.
static void InitBrowserResources() { Q_INIT_RESOURCE(browser); }

namespace vx {
namespace {

QString NewToken() {
  QString t;
  for (int i = 0; i < 4; ++i) t += QString::number(QRandomGenerator::system()->generate(), 36);
  return t;
}

QString BridgeSource(const QString& token) {
  ::InitBrowserResources();
  QFile f(":/browser/bridge.js");
  f.open(QIODevice::ReadOnly);
  return QString::fromUtf8(f.readAll()).replace("%TOKEN%", token);
}

}  // namespace

TBridgePage::TBridgePage(QWebEngineProfile* profile, QWidget* view)
    : QWebEnginePage(profile, view), FToken(NewToken()), FMagic(QChar(1) + QStringLiteral("vexlo:") + FToken + "\n") {
  FControls = new TPageControls(view, [this](const QString& s) { RunInPage(s); }, this);
  FControls->SetToken(FToken);
  QWebEngineScript bridge;
  bridge.setName("vexlo-bridge");
  bridge.setSourceCode(BridgeSource(FToken));
  bridge.setInjectionPoint(QWebEngineScript::DocumentCreation);
  bridge.setWorldId(QWebEngineScript::MainWorld);
  bridge.setRunsOnSubFrames(false);
  scripts().insert(bridge);
  connect(this, &QWebEnginePage::renderProcessTerminated, this, [this] { FControls->Clear(); });
}

TBridgePage::~TBridgePage() { FControls->Clear(); }

void TBridgePage::RunInPage(const QString& script) { runJavaScript(script, QWebEngineScript::MainWorld); }

void TBridgePage::AskReady(const std::function<void(int)>& done) {
  runJavaScript("(function(b){ return b ? b.ready() : 0; })(window['" + TPageControls::BridgeName() + "'])",
                QWebEngineScript::MainWorld, [done](const QVariant& v) { done(v.toInt()); });
}

QString TBridgePage::BridgeRequest(const QString& message) const {
  return message.startsWith(FMagic) ? message.mid(FMagic.size()) : QString();
}

bool TBridgePage::javaScriptPrompt(const QUrl& origin, const QString& msg, const QString& defaultValue,
                                   QString* result) {
  QString request = BridgeRequest(msg);
  if (request.isEmpty()) return MayShowDialog() && QWebEnginePage::javaScriptPrompt(origin, msg, defaultValue, result);
  FControls->SetZoom(zoomFactor());
  // The control learns the page as the file it is, not as it is served.
  QUrl page = url();
  if (const auto* sites = profile()->findChild<web::TSiteScheme*>(QString(), Qt::FindDirectChildrenOnly))
    page = sites->Local(page);
  FControls->SetPageAddress(page.toString(QUrl::FullyEncoded));
  *result = FControls->Answer(request);
  return true;
}

namespace {
constexpr int kDialogsAtOnce = 3;
constexpr qint64 kDialogSpanMs = 5000;
}  // namespace

bool TBridgePage::MayShowDialog() {
  // The times of the latest asks within the span, one more than may show:
  // a page is let go once it has asked for nothing for the whole span.
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  std::erase_if(FDialogTimes, [now](qint64 t) { return now - t >= kDialogSpanMs; });
  FDialogTimes.push_back(now);
  if (int(FDialogTimes.size()) > kDialogsAtOnce + 1) FDialogTimes.erase(FDialogTimes.begin());
  if (int(FDialogTimes.size()) <= kDialogsAtOnce) return true;
  emit DialogHeld();
  return false;
}

bool TBridgePage::DialogsHeld() const {
  if (int(FDialogTimes.size()) <= kDialogsAtOnce) return false;
  return QDateTime::currentMSecsSinceEpoch() - FDialogTimes.back() < kDialogSpanMs;
}

void TBridgePage::javaScriptAlert(const QUrl& origin, const QString& msg) {
  if (MayShowDialog()) QWebEnginePage::javaScriptAlert(origin, msg);
}

bool TBridgePage::javaScriptConfirm(const QUrl& origin, const QString& msg) {
  return MayShowDialog() && QWebEnginePage::javaScriptConfirm(origin, msg);
}

void TBridgePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int,
                                           const QString&) {
  QString request = BridgeRequest(message);
  if (!request.isEmpty()) {
    FControls->Answer(request);  // a call posted while the page was being left: no one waits for it
    return;
  }
  if (message.contains(FMagic)) return;  // the engine telling that it refused a bridge prompt
  emit ConsoleMessage(message, level == ErrorMessageLevel);
}

bool TBridgePage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  if (isMainFrame && type != NavigationTypeRedirect && FLeaveGuard && FControls->Count() > 0 && !FLeaveGuard())
    return false;
  // Every way to another document passes the filter: links, the address
  // line, scripts, forms, redirects, back and forward. A form's submission
  // is only refused, never sent again elsewhere (its data would be lost).
  if (isMainFrame && type != NavigationTypeReload && FFilter) {
    QUrl changed = url;
    if (FFilter(changed) && changed != url) {
      if (changed.isEmpty()) return false;
      if (type != NavigationTypeFormSubmitted) {
        QTimer::singleShot(0, this, [this, changed] { load(changed); });
        return false;
      }
    }
  }
  return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

}  // namespace vx
