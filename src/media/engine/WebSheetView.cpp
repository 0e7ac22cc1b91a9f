#include "media/engine/WebSheetView.h"

#include <QFileInfo>
#include <QUrl>
#include <QWebEngineScript>
#include <QWebEngineView>

#include "media/engine/WebViews.h"
#include "platform/Files.h"
#include "common/model/PageAddress.h"
#include "web/SiteScheme.h"
#include "web/WebEngine.h"

namespace vx::media {

namespace {

// Asked of a loaded page in a world of our own: whether it has been drawn
// (two frames of the page have passed, or a moment where it is not drawn
// at all, as out of sight). A page counts as shown only then: its picture
// reaches the view a little after it has loaded.
const QString kWatchDrawing = QStringLiteral(
    "(function () { var done = function () { window.vexloDrawn = true; };"
    " requestAnimationFrame(function () { requestAnimationFrame(done); }); setTimeout(done, 250); })()");
const QString kAskDrawn = QStringLiteral("window.vexloDrawn === true");
constexpr int kAskEveryMs = 25;
// The page answers within its 250 ms; one that does not answer (its
// process gone) counts as shown after this many asks, as before it drew.
constexpr int kMostAsks = 200;

}  // namespace

TWebSheetView::TWebSheetView(QWidget* parent) : FView(CreateWebView(parent)) {
  FAsk.setInterval(kAskEveryMs);
  QObject::connect(FView, &QWebEngineView::loadFinished, FView, [this](bool ok) {
    if (!ok) {  // the view shows what it can; nothing more comes
      FLoaded = true;
      return;
    }
    FView->page()->runJavaScript(kWatchDrawing, QWebEngineScript::ApplicationWorld);
    FAsks = 0;
    FAsk.start();
  });
  QObject::connect(&FAsk, &QTimer::timeout, FView, [this] {
    if (++FAsks > kMostAsks) {
      FAsk.stop();
      FLoaded = true;
      return;
    }
    const int asked = FShown;
    FView->page()->runJavaScript(kAskDrawn, QWebEngineScript::ApplicationWorld,
                                 [this, asked, view = FView](const QVariant& drawn) {
                                   if (!view || asked != FShown || !drawn.toBool()) return;
                                   FAsk.stop();
                                   FLoaded = true;
                                 });
  });
}

TWebSheetView::~TWebSheetView() { delete FView.data(); }

QWidget* TWebSheetView::Widget() { return FView; }

void TWebSheetView::ShowPage(const std::string& path) {
  if (!FView) return;
  FLoaded = false;
  FAsk.stop();
  ++FShown;  // what an earlier page answers does not count
  const QFileInfo page(QString::fromStdString(ResolvePath(path).string()));
  // The sheet reads its page and the page's own folder of parts (PAGE_files,
  // as a spreadsheet saves it, or PAGE.files), nothing else on the disk.
  const QString real = page.exists() ? page.canonicalFilePath() : page.absoluteFilePath();
  const QString stem = QFileInfo(real).path() + "/" + QFileInfo(real).completeBaseName();
  // Served from an origin of its own: the page's folder, of which only the
  // page and its folder of parts are answered.
  const QFileInfo file(real);
  const QString name = file.fileName(), base = file.completeBaseName();
  web::TSiteScheme* sites = web::ServeSites(FView->page()->profile(), false);
  sites->Serve(QString::fromStdString(SiteHostOf(file.path().toStdString())), file.path().toStdString(),
               [name, base](const QString& rel) {
                 return rel == name || rel.startsWith(base + "_files/") || rel.startsWith(base + ".files/");
               });
  FView->setUrl(sites->Served(QUrl::fromLocalFile(real)));
}

std::unique_ptr<TSheetView> CreateWebSheetView(QWidget* parent) {
  return std::make_unique<TWebSheetView>(parent);
}

}  // namespace vx::media
