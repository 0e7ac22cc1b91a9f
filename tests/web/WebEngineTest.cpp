#include <QCoreApplication>
#include <QTemporaryDir>
#include <QFile>
#include <QWebEngineProfile>
#include <QWebEngineScriptCollection>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineSettings>
#include <QWebEngineUrlScheme>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include <unistd.h>

#include "support/WebWait.h"
#include "web/WebEngine.h"

using vexlo_test::LoadAndWait;
using vexlo_test::RunScript;

TEST(WebEngine, PreparedBeforeTheApplicationWithTheBridgeSchemeAndTheSandboxOnlyOffForRoot) {
  EXPECT_TRUE(vx::web::WebEnginePrepared());
  EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
  EXPECT_EQ(qgetenv("QT_XCB_GL_INTEGRATION"), "none");  // nothing of ours draws with OpenGL
  QWebEngineUrlScheme scheme = QWebEngineUrlScheme::schemeByName(vx::web::kBridgeScheme);
  EXPECT_EQ(scheme.name(), QByteArray(vx::web::kBridgeScheme));
  EXPECT_TRUE(scheme.flags() & QWebEngineUrlScheme::CorsEnabled);
  if (::geteuid() == 0) {
    EXPECT_TRUE(qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"));
  }
}

namespace {

// Writes a file of the test's folder; false when it cannot.
bool Write(const QTemporaryDir& dir, const char* name, const char* text) {
  QFile file(dir.filePath(name));
  return file.open(QIODevice::WriteOnly) && file.write(text) == qint64(qstrlen(text));
}

}  // namespace

TEST(WebEngine, AViewShowsALocalPageThatReadsAFileBesideIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(Write(dir, "data.txt", "beside the page"));
  ASSERT_TRUE(Write(dir, "page.htm",
                    "<html><head><title>Страница</title></head><body><script>"
                    "var x = new XMLHttpRequest(); x.open('GET', 'data.txt', false); x.send();"
                    "var text = x.responseText;</script></body></html>"));

  QWidget window;
  QWebEngineProfile* profile = vx::web::CreateProfile(&window, "test");
  EXPECT_TRUE(profile->isOffTheRecord());
  EXPECT_TRUE(profile->settings()->testAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls));
  QWebEngineView* view = vx::web::CreateView(&window, profile);
  EXPECT_EQ(view->page()->profile(), profile);
  window.resize(400, 300);
  window.show();
  ASSERT_TRUE(LoadAndWait(view->page(), QUrl::fromLocalFile(dir.filePath("page.htm"))));
  EXPECT_EQ(view->title(), QString::fromUtf8("Страница"));
  EXPECT_EQ(RunScript(view->page(), "text").toString(), "beside the page");
}

// A page confined again (a view that shows one page after another) keeps
// one filter and one policy script, and the last rule is the one that holds.
TEST(WebEngine, APageConfinedAgainFollowsTheLastRuleOnly) {
  QTemporaryDir dir;
  ASSERT_TRUE(Write(dir, "page.htm", "<html><body>page</body></html>"));
  const QUrl url = QUrl::fromLocalFile(dir.filePath("page.htm"));

  QWidget window;
  QWebEngineView* view = vx::web::CreateView(&window, vx::web::CreateProfile(&window, "test"));
  window.resize(400, 300);
  window.show();
  vx::web::ConfineLocalFiles(view->page(), [](const QUrl&, const QString&) { return true; });
  ASSERT_TRUE(LoadAndWait(view->page(), url));
  vx::web::ConfineLocalFiles(view->page(), [](const QUrl&, const QString&) { return false; });
  EXPECT_FALSE(LoadAndWait(view->page(), url));
  EXPECT_EQ(view->page()->scripts().find(QStringLiteral("vexlo-no-reading")).size(), 1);
  EXPECT_EQ(view->page()->findChildren<QWebEngineUrlRequestInterceptor*>().size(), 1);
}
