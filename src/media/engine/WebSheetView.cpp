#include "media/engine/WebSheetView.h"

#include <QUrl>
#include <QWebEngineView>

#include "media/engine/WebViews.h"
#include "platform/Files.h"

namespace vx::media {

TWebSheetView::TWebSheetView(QWidget* parent) : view_(CreateWebView(parent)) {
  QObject::connect(view_, &QWebEngineView::loadFinished, view_, [this](bool) { loaded_ = true; });
}

TWebSheetView::~TWebSheetView() { delete view_.data(); }

QWidget* TWebSheetView::Widget() { return view_; }

void TWebSheetView::ShowPage(const std::string& path) {
  if (!view_) return;
  loaded_ = false;
  view_->setUrl(QUrl::fromLocalFile(QString::fromStdString(ResolvePath(path).string())));
}

std::unique_ptr<TSheetView> CreateWebSheetView(QWidget* parent) {
  return std::make_unique<TWebSheetView>(parent);
}

}  // namespace vx::media
