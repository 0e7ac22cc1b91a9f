// The one place where Vexlo sets up Qt WebEngine: the process-wide settings
// the engine needs before the QApplication exists, and the profiles and views
// the course browser and the media forms (animation, spreadsheet) show pages in.
//
//   int main(int argc, char** argv) {
//     vx::web::PrepareWebEngine();          // before the QApplication
//     QApplication app(argc, argv);
//     QWebEngineProfile* profile = vx::web::CreateProfile(&window);
//     QWebEngineView* view = vx::web::CreateView(&window, profile);
//     view->load(web::ServeSites(profile)->Served(QUrl::fromLocalFile(...)));
//   }
//
// Pages are shown off the record (nothing kept on disk between runs), with
// scripts on, no plugins. No page is a local file: local pages are served
// (SiteScheme.h), each folder of pages from an origin of its own with the
// page policy in every document. The engine's sandbox is switched off only
// when the process runs as root, as the engine refuses to start there
// otherwise.
#pragma once
#include <QString>
#include <QUrl>

#include <functional>

class QObject;
class QWidget;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;

namespace vx::web {

// The custom scheme of our own requests from page scripts (the course
// browser's script bridge answers them): registered by PrepareWebEngine,
// served by whoever installs a handler for it on a profile.
inline constexpr const char* kBridgeScheme = "vexlo";

// Process-wide set-up; call once, before the QApplication is constructed
// (later calls do nothing). Sets the application attributes the engine needs
// (shared OpenGL contexts), switches the sandbox off when running as root
// (QTWEBENGINE_DISABLE_SANDBOX=1, unless the environment already says), and
// registers kBridgeScheme (a local, CORS-enabled scheme that also works from
// http: pages).
void PrepareWebEngine();

// True when PrepareWebEngine has run (a view made without it fails to show).
bool WebEnginePrepared();

// A new off-the-record profile owned by `parent`, with the settings above.
// `name` tells profiles apart in the engine's logs only.
QWebEngineProfile* CreateProfile(QObject* parent, const QString& name = {});

// A view in `parent` whose page belongs to `profile` (a shared default
// off-the-record profile when null). The page is a child of the view.
QWebEngineView* CreateView(QWidget* parent, QWebEngineProfile* profile = nullptr);

}  // namespace vx::web
