/*
 * Checks the web engine set-up on a live engine, from process state down to the bytes of a page.
 * The first test only reads what main() prepared before the QApplication, so it depends on that
 * order. The second writes files into temporary folders, has one folder served under a course
 * name, loads its addresses in a real view and reads titles and script values back while the event
 * loop runs. The third needs no page: it passes raw bytes to the policy function and compares the
 * result.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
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
#include "web/SiteScheme.h"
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
  // Chromium refuses to start as root with its sandbox on, so the variable is required only there.
  if (::geteuid() == 0) {
    EXPECT_TRUE(qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"));
  }
}

namespace {

// Writes a file of the test's folder; false when it cannot.
bool Write(const QTemporaryDir& dir, const char* name, const char* text) {
  QFile file(dir.filePath(name));
  // qstrlen counts bytes, as write does, so Cyrillic UTF-8 text compares correctly and a short
  // write counts as failure. The file closes on return, before a page can ask for it.
  return file.open(QIODevice::WriteOnly) && file.write(text) == qint64(qstrlen(text));
}

}  // namespace

// A folder of pages served: the page and its picture come, the page's own
// script reads nothing (not even the file beside it), what only the player
// reads is kept back, a folder answers its index.htm, and nothing outside
// the folder is reached, through a link or otherwise.
TEST(WebEngine, AServedFolderGivesItsPagesWithThePolicyAndNothingElse) {
  QTemporaryDir dir, outside;
  ASSERT_TRUE(Write(dir, "data.txt", "beside the page"));
  ASSERT_TRUE(Write(dir, "ra.1", "x=6"));
  ASSERT_TRUE(Write(outside, "secret.txt", "secret"));
  // QFile creates no folders, so this must come before writing sub/index.htm.
  ASSERT_TRUE(QDir(dir.path()).mkpath("sub"));
  ASSERT_TRUE(Write(dir, "sub/index.htm", "<title>Раздел</title>"));
  // The link's own path lies inside the served folder; only resolving it shows that the target is
  // outside.
  ASSERT_TRUE(QFile::link(outside.filePath("secret.txt"), dir.filePath("link.txt")));
  // The request is synchronous, so `text` is settled before loading ends: the file's contents if
  // it was read, "refused" if send() threw.
  ASSERT_TRUE(Write(dir, "page.htm",
                    "<!DOCTYPE html><html><head><title>Страница</title></head><body><script>"
                    "var text = 'none'; try { var x = new XMLHttpRequest(); x.open('GET', 'data.txt', false);"
                    " x.send(); text = x.responseText; } catch (e) { text = 'refused'; }"
                    "</script></body></html>"));

  QWidget window;
  QWebEngineProfile* profile = vx::web::CreateProfile(&window, "test");
  EXPECT_TRUE(profile->isOffTheRecord());
  EXPECT_FALSE(profile->settings()->testAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls));
  QWebEngineView* view = vx::web::CreateView(&window, profile);
  vx::web::TSiteScheme* sites = vx::web::ServeSites(profile);
  EXPECT_EQ(vx::web::ServeSites(profile), sites);
  // The filter gets the path relative to the folder. ra.1 exists on disk, so its refusal below
  // comes from this filter and not from a missing file.
  sites->Serve("c1", dir.path().toStdString(), [](const QString& rel) { return rel != "ra.1"; });
  const QUrl page = sites->Served(QUrl::fromLocalFile(dir.filePath("page.htm") ) );
  EXPECT_EQ(page.toString(), "vexlo-course://c1/page.htm");
  // The expected path is canonical because the temporary folder may itself be reached through a
  // link.
  EXPECT_EQ(sites->Local(page), QUrl::fromLocalFile(QFileInfo(dir.filePath("page.htm")).canonicalFilePath()));
  EXPECT_TRUE(sites->Served(QUrl::fromLocalFile(outside.filePath("secret.txt"))).isEmpty());
  window.resize(400, 300);
  window.show();
  ASSERT_TRUE(LoadAndWait(view->page(), page));
  EXPECT_EQ(view->title(), QString::fromUtf8("Страница"));
  EXPECT_EQ(RunScript(view->page(), "text").toString(), "refused");
  EXPECT_EQ(RunScript(view->page(), "document.compatMode").toString(), "CSS1Compat");  // the doctype still first
  ASSERT_TRUE(LoadAndWait(view->page(), QUrl("vexlo-course://c1/sub")));
  EXPECT_EQ(view->title(), QString::fromUtf8("Раздел"));
  // In turn: kept back by the filter, linked to the outside, absent, under a name never served,
  // and climbing out with an encoded "..".
  for (const char* refused : {"vexlo-course://c1/ra.1", "vexlo-course://c1/link.txt", "vexlo-course://c1/nothing.htm",
                              "vexlo-course://c2/page.htm", "vexlo-course://c1/%2e%2e/x.htm"})
    EXPECT_FALSE(LoadAndWait(view->page(), QUrl(refused))) << refused;
}

// The policy goes before anything of the document can run, after its
// doctype, with the character set the document is in.
TEST(WebEngine, APageCarriesThePolicyFirstInItsOwnCharacterSet) {
  struct Case {
    QByteArray html;
    QByteArray charset;
    QByteArray startsWith;
  };
  // With no charset declared, the bytes decide: D0 9C is valid UTF-8, while CC followed by E0 is
  // not, giving windows-1251. A declared koi8-r is kept. In the last case the byte order mark,
  // spaces and lower-case doctype all stay ahead of the policy.
  const Case cases[] = {
      {"<!DOCTYPE html><html>\xD0\x9C</html>", "utf-8", "<!DOCTYPE html><meta charset=\"utf-8\">"},
      {"<html>\xCC\xE0\xF2</html>", "windows-1251", "<meta charset=\"windows-1251\">"},
      {"<html><head><meta charset=\"koi8-r\"></head></html>", "koi8-r", "<meta charset=\"koi8-r\">"},
      {"\xEF\xBB\xBF  <!doctype html>x", "utf-8", "\xEF\xBB\xBF  <!doctype html><meta charset"},
  };
  for (const Case& c : cases) {
    QByteArray charset;
    const QByteArray out = vx::web::WithPagePolicy(c.html, &charset);
    EXPECT_EQ(charset, c.charset) << c.html.toStdString();
    EXPECT_TRUE(out.startsWith(c.startsWith)) << out.toStdString();
    EXPECT_TRUE(out.contains("connect-src 'none'; worker-src 'none'")) << out.toStdString();
  }
}
