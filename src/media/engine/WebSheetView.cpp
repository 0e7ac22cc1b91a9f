#include "media/engine/WebSheetView.h"

#include <QUrl>
#include <QWebEngineView>

#include "media/engine/WebViews.h"
#include "platform/Files.h"

namespace vx::media {

TWebSheetView::TWebSheetView(QWidget* parent) : FView(CreateWebView(parent)) {
  QObject::connect(FView, &QWebEngineView::loadFinished, FView, [this](bool) { FLoaded = true; });
}

TWebSheetView::~TWebSheetView() { delete FView.data(); }

QWidget* TWebSheetView::Widget() { return FView; }

void TWebSheetView::ShowPage(const std::string& path) {
  if (!FView) return;
  FLoaded = false;
  FView->setUrl(QUrl::fromLocalFile(QString::fromStdString(ResolvePath(path).string())));
}

std::unique_ptr<TSheetView> CreateWebSheetView(QWidget* parent) {
  return std::make_unique<TWebSheetView>(parent);
}

}  // namespace vx::media
