#include <QCoreApplication>
#include <QTemporaryDir>
#include <QFile>
#include <QWebEngineProfile>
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
  QWebEngineUrlScheme scheme = QWebEngineUrlScheme::schemeByName(vx::web::kBridgeScheme);
  EXPECT_EQ(scheme.name(), QByteArray(vx::web::kBridgeScheme));
  EXPECT_TRUE(scheme.flags() & QWebEngineUrlScheme::CorsEnabled);
  if (::geteuid() == 0) {
    EXPECT_TRUE(qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"));
  }
}

TEST(WebEngine, AViewShowsALocalPageThatReadsAFileBesideIt) {
  QTemporaryDir dir;
  QFile data(dir.filePath("data.txt"));
  ASSERT_TRUE(data.open(QIODevice::WriteOnly));
  data.write("beside the page");
  data.close();
  QFile page(dir.filePath("page.htm"));
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.write("<html><head><title>Страница</title></head><body><script>"
             "var x = new XMLHttpRequest(); x.open('GET', 'data.txt', false); x.send();"
             "var text = x.responseText;</script></body></html>");
  page.close();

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
