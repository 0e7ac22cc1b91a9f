#include "web/WebEngine.h"

#include "web/SiteScheme.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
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
  // No page is a local file: local pages are served (SiteScheme.h), so
  // nothing may read local files or reach other sites as one.
  s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  s->setAttribute(QWebEngineSettings::ErrorPageEnabled, true);
  s->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, true);
}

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

  // Local pages are served (SiteScheme.h): one origin for each folder of
  // pages, a secure context like any page of the school's own site. A served
  // page may ask for a file: address (a link, a script): the engine then
  // asks the page's navigation filter, which turns a course's file into its
  // served address; every other local file the request filter refuses.
  QWebEngineUrlScheme sites(kSiteScheme);
  sites.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  sites.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalAccessAllowed);
  QWebEngineUrlScheme::registerScheme(sites);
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
