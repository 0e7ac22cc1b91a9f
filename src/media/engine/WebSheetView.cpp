#include "media/engine/WebSheetView.h"

#include <QFileInfo>
#include <QUrl>
#include <QWebEngineView>

#include "media/engine/WebViews.h"
#include "platform/Files.h"
#include "web/WebEngine.h"

namespace vx::media {

TWebSheetView::TWebSheetView(QWidget* parent) : FView(CreateWebView(parent)) {
  QObject::connect(FView, &QWebEngineView::loadFinished, FView, [this](bool) { FLoaded = true; });
}

TWebSheetView::~TWebSheetView() { delete FView.data(); }

QWidget* TWebSheetView::Widget() { return FView; }

void TWebSheetView::ShowPage(const std::string& path) {
  if (!FView) return;
  FLoaded = false;
  const QFileInfo page(QString::fromStdString(ResolvePath(path).string()));
  // The sheet reads its page and the page's own folder of parts (PAGE_files,
  // as a spreadsheet saves it, or PAGE.files), nothing else on the disk.
  const QString real = page.exists() ? page.canonicalFilePath() : page.absoluteFilePath();
  const QString stem = QFileInfo(real).path() + "/" + QFileInfo(real).completeBaseName();
  web::ConfineLocalFiles(FView->page(), [real, stem](const QUrl&, const QString& file) {
    return file == real || file.startsWith(stem + "_files/") || file.startsWith(stem + ".files/");
  });
  FView->setUrl(QUrl::fromLocalFile(real));
}

std::unique_ptr<TSheetView> CreateWebSheetView(QWidget* parent) {
  return std::make_unique<TWebSheetView>(parent);
}

}  // namespace vx::media
