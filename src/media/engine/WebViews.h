// The one place that makes web views for the media players (on the shared
// set-up of web/WebEngine.h, which the program prepares before its
// QApplication).
#pragma once

class QWidget;
class QWebEnginePage;
class QWebEngineView;

namespace vx::media {

// A web view with the given parent: no context menu; a local page reaches
// local files only.
QWebEngineView* CreateWebView(QWidget* parent);

// The same settings on a page the player gives the view itself.
void ApplyMediaSettings(QWebEnginePage* page);

}  // namespace vx::media
