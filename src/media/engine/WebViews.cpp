/*
 * Builds web views on the shared engine set-up and gives their pages the media settings; these
 * belong to the page, so a caller that swaps in another page must apply them again.
 */
#include "media/engine/WebViews.h"

#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "web/WebEngine.h"

namespace vx::media {

void ApplyMediaSettings(QWebEnginePage* page) {
  QWebEngineSettings* s = page->settings();
  s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  s->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);  // a movie's sounds
}

QWebEngineView* CreateWebView(QWidget* parent) {
  QWebEngineView* view = vx::web::CreateView(parent);
  view->setContextMenuPolicy(Qt::NoContextMenu);
  ApplyMediaSettings(view->page());
  return view;
}

}  // namespace vx::media
