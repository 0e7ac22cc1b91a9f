// Local pages are served, never opened: the engine never shows a file:
// document. A folder of pages (a course's content/, a spreadsheet page's
// folder) gets an origin of its own, vexlo-course://HOST/, and the handler
// answers its files only: never a file outside the folder (a link that
// leaves it included), never a folder listing (a folder answers its
// index.htm or a page that says it is a folder), never what the owner's
// rule keeps back. Every HTML document it answers carries the page policy
// before anything else of it: no connections, no workers, frames and
// pictures from the same folder only.
//
//   TSiteScheme* sites = web::ServeSites(profile);       // once per profile
//   QUrl start = sites->Serve(host, contentFolder, rule);
//   view->load(sites->Served(QUrl::fromLocalFile(page)));
//
// ServeSites also installs the profile's request filter: workers of every
// kind and WebSockets are refused for every page of the profile, a served
// page reaches no other site and no local file, and documents that cannot
// carry a policy (SVG, XML, XHTML) are served as pictures only, never as a
// page or a frame.
#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

#include <filesystem>
#include <functional>

class QWebEngineProfile;

namespace vx::web {

inline constexpr const char* kSiteScheme = "vexlo-course";

// Whether a file of a served folder may go to pages: `rel` is its path
// below the folder (links resolved), "/" separated.
using TServeRule = std::function<bool(const QString& rel)>;

class TSiteScheme final : public QWebEngineUrlSchemeHandler {
 public:
  explicit TSiteScheme(QObject* parent) : QWebEngineUrlSchemeHandler(parent) {}

  // Serves `folder` as vexlo-course://HOST/ (again: the newest rule holds).
  void Serve(const QString& host, const std::filesystem::path& folder, TServeRule rule);
  // A file: address of a file inside a served folder as it is served (its
  // query and fragment kept); empty for any other address.
  QUrl Served(const QUrl& fileUrl) const;
  // A served address as the file: address of the file it names (query and
  // fragment kept); any other address as it is.
  QUrl Local(const QUrl& url) const;

  void requestStarted(QWebEngineUrlRequestJob* job) override;

 private:
  struct TSite {
    std::filesystem::path Folder;  // as the system resolves it
    TServeRule Rule;
  };
  QHash<QString, TSite> FSites;
};

// The handler of a profile (made and installed on the first call), with
// the profile's request filter. `everyPage`: workers and WebSockets are
// refused for every page of the profile (a course browser's), not only for
// served pages (a profile the movie player shares).
TSiteScheme* ServeSites(QWebEngineProfile* profile, bool everyPage = true);

// An HTML document as it is served: its character set named first (what it
// says of itself, else UTF-8 when its bytes are UTF-8, else the Cyrillic code
// page), then the policy, then the document (after its <!DOCTYPE>, so that
// its mode stays). `charset` gets the set named.
QByteArray WithPagePolicy(const QByteArray& html, QByteArray* charset = nullptr);

// False for a document that cannot carry the policy (SVG, XML, XHTML): it
// is served as a picture only, never as a page or a frame.
bool MayBeAPage(const QString& path);

// The page policy every served HTML document carries.
extern const char* const kPagePolicy;

}  // namespace vx::web
