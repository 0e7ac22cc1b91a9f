#include "web/WebEngine.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlScheme>
#include <QWebEngineView>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace vx::web {
namespace {

void ApplySettings(QWebEngineSettings* s) {
  s->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
  // A local page reaches no other site. It may load local files (the engine
  // refuses a local page even its own scripts, styles and pictures
  // otherwise), but which ones is decided for each page by ConfineLocalFiles:
  // a course page is a stranger's file like any other.
  s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
  s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  s->setAttribute(QWebEngineSettings::ErrorPageEnabled, true);
  s->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, true);
}

// Blocks the local files a page's rule refuses; everything else passes. The
// page a request is made for is the request itself for a page being opened,
// else the page shown (the engine gives no first party for a local page's
// pictures and scripts).
const QString kFilterName = QStringLiteral("vexlo-local-files");

class TLocalFileFilter final : public QWebEngineUrlRequestInterceptor {
 public:
  TLocalFileFilter(TLocalFileRule rule, QWebEnginePage* page)
      : QWebEngineUrlRequestInterceptor(page), FRule(std::move(rule)), FPage(page) {
    setObjectName(kFilterName);
  }
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    const QUrl url = info.requestUrl();
    if (!url.isLocalFile()) return;
    const QFileInfo file(url.toLocalFile());
    const QString path = file.exists() ? file.canonicalFilePath() : file.absoluteFilePath();
    const bool opening = info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame;
    const QUrl page = opening ? url : FPage ? FPage->url() : QUrl();
    if (!FRule(page, path)) info.block(true);
  }

 private:
  TLocalFileRule FRule;
  QPointer<QWebEnginePage> FPage;
};

// The window system's OpenGL is not needed either: nothing of ours draws
// with it, and the engine only asks for a context to share that it then
// does not use. Loading it costs the browser some 35 MB where there is no
// card (a software renderer with a compiler of its own). The two notes the
// window system and the engine print about the missing OpenGL are dropped;
// every other message goes where it went.
QtMessageHandler g_messages = nullptr;

void DropOpenGLNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("QXcbIntegration: Cannot create platform OpenGL context")) ||
      message.startsWith(QLatin1String("No suitable graphics backend found")))
    return;
  if (g_messages)
    g_messages(type, context, message);
  else
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

void NoOpenGL() {
  if (qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")) return;
  qputenv("QT_XCB_GL_INTEGRATION", "none");
  g_messages = qInstallMessageHandler(DropOpenGLNotes);
}

// Our pages are text, figures and small movies: the engine draws them
// without the graphics card, and the views show its pictures as they are.
// The card's driver (with a compiler of its own where there is no real
// card) would cost the browser some 50 MB and a slower start for nothing.
// The movie player's engine (a large WebAssembly module) is compiled a
// function at a time as the movie needs it, not all of it before the first
// frame. A movie's sound is played by the browser itself, not by a process
// of its own (some 10 MB less). The scripts' memory is kept small (our pages'
// scripts are small): without it a page's process grows by some 25 MB over
// the first pages of a course. What the environment already says of any of
// these is kept.
void UseSoftwareDrawing() {
  if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND") && !qEnvironmentVariableIsSet("QSG_RHI_BACKEND"))
    qputenv("QT_QUICK_BACKEND", "software");
  if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            "--disable-gpu --disable-features=AudioServiceOutOfProcess"
            " --js-flags=\"--wasm-lazy-compilation --max-semi-space-size=1 --optimize-for-size\"");
  NoOpenGL();
}

// The engine's threads free what they allocated for a page's scripts, but
// the C library keeps the freed memory in an area of each thread's and
// seldom gives it back: few areas, and large blocks of their own that go
// back when freed. For this process now, and for the engine's processes it
// starts (unless the environment says otherwise).
void KeepMemoryLean() {
  ::mallopt(M_ARENA_MAX, 2);
  ::mallopt(M_MMAP_THRESHOLD, 32 * 1024);
  if (!qEnvironmentVariableIsSet("GLIBC_TUNABLES"))
    qputenv("GLIBC_TUNABLES", "glibc.malloc.arena_max=2:glibc.malloc.mmap_threshold=32768");
}

}  // namespace

void ConfineLocalFiles(QWebEnginePage* page, TLocalFileRule rule) {
  // A page confined again (a view showing one page after another) keeps one
  // filter and one policy script.
  const auto before = page->findChildren<QWebEngineUrlRequestInterceptor*>(kFilterName, Qt::FindDirectChildrenOnly);
  page->setUrlRequestInterceptor(new TLocalFileFilter(std::move(rule), page));
  qDeleteAll(before);
  if (!page->scripts().find(QStringLiteral("vexlo-no-reading")).isEmpty()) return;
  // The engine's loads of a script's own requests for local files pass by
  // the filter above: a local document (and every frame in it) gets a policy
  // that allows its script no requests at all, put into its head as soon as
  // there is one, from a world the page cannot reach.
  QWebEngineScript noReading;
  noReading.setName("vexlo-no-reading");
  noReading.setInjectionPoint(QWebEngineScript::DocumentCreation);
  noReading.setWorldId(QWebEngineScript::ApplicationWorld);
  noReading.setRunsOnSubFrames(true);
  noReading.setSourceCode(QStringLiteral(R"JS(
if (location.protocol === "file:") (function () {
  function put(head) {
    var m = document.createElement("meta");
    m.httpEquiv = "Content-Security-Policy";
    m.content = "connect-src 'none'";
    head.insertBefore(m, head.firstChild);
  }
  if (document.head) return put(document.head);
  var watch = new MutationObserver(function () {
    if (document.head) { watch.disconnect(); put(document.head); }
  });
  watch.observe(document, {childList: true, subtree: true});
})();
)JS"));
  page->scripts().insert(noReading);
}

void PrepareWebEngine() {
  if (WebEnginePrepared()) return;
  // The engine refuses to run as root with its sandbox; only then is it off.
  if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  UseSoftwareDrawing();
  KeepMemoryLean();
  // The engine's report of its graphics set-up is for its own developers.
  QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false\nqt.webenginecontext.debug=false"));

  QWebEngineUrlScheme scheme(kBridgeScheme);
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
  scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed |
                  QWebEngineUrlScheme::CorsEnabled |
                  QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::ContentSecurityPolicyIgnored);
  QWebEngineUrlScheme::registerScheme(scheme);
}

// Prepared is what the engine itself knows: our scheme is registered.
bool WebEnginePrepared() { return QWebEngineUrlScheme::schemeByName(kBridgeScheme).name() == kBridgeScheme; }

QWebEngineProfile* CreateProfile(QObject* parent, const QString& name) {
  auto* profile = new QWebEngineProfile(parent);  // no storage name: off the record
  if (!name.isEmpty()) profile->setObjectName(name);
  profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
  ApplySettings(profile->settings());
  return profile;
}

QWebEngineView* CreateView(QWidget* parent, QWebEngineProfile* profile) {
  auto* view = new QWebEngineView(parent);
  if (!profile) {
    static QPointer<QWebEngineProfile> shared;
    if (!shared) shared = CreateProfile(QCoreApplication::instance(), "vexlo-shared");
    profile = shared;
  }
  view->setPage(new QWebEnginePage(profile, view));
  return view;
}

}  // namespace vx::web
