/*
 * Serves registered folders to Qt WebEngine pages through a scheme of their own, one host per
 * folder, and limits what those pages may load. ServeSites attaches the scheme handler and a
 * request filter to a profile; a folder must then be registered with Serve before requests to its
 * host are answered. Served and Local translate between file addresses and site addresses. The
 * limits have two halves: requestStarted writes a content policy into HTML files, and the filter
 * stops requests by type and address, including documents that cannot carry that policy.
 */
#include "web/SiteScheme.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>

namespace vx::web {

namespace fs = std::filesystem;

// WithPagePolicy puts this text inside a double-quoted attribute, so it must contain no double
// quotes. Inline scripts and eval are allowed, while connect-src 'none' stops fetch,
// XMLHttpRequest and WebSocket.
const char* const kPagePolicy =
    "default-src 'self'; script-src 'self' 'unsafe-inline' 'unsafe-eval'; style-src 'self' 'unsafe-inline'; "
    "img-src 'self' data:; font-src 'self' data:; media-src 'self'; connect-src 'none'; worker-src 'none'; "
    "frame-src 'self'; child-src 'self'; manifest-src 'none'; form-action 'self'; base-uri 'self'";

namespace {

// Files that cannot carry a policy of their own: pictures only.
bool PolicyLess(const QString& path) {
  static const QRegularExpression kinds(QStringLiteral("\\.(svg|svgz|xml|xhtml|xht|xsl|xslt)$"),
                                        QRegularExpression::CaseInsensitiveOption);
  return kinds.match(path).hasMatch();
}

// Goes by the part after the last dot, in lower case: "PIC.JPG" gives image/jpeg. An extension not
// in the table is sent as plain bytes.
QByteArray MimeOf(const QString& path) {
  const QString ext = QFileInfo(path).suffix().toLower();
  static const QHash<QString, QByteArray> kTypes = {
      {"htm", "text/html"},         {"html", "text/html"},        {"css", "text/css"},
      {"js", "text/javascript"},    {"png", "image/png"},         {"gif", "image/gif"},
      {"jpg", "image/jpeg"},        {"jpeg", "image/jpeg"},       {"bmp", "image/bmp"},
      {"ico", "image/x-icon"},      {"webp", "image/webp"},       {"svg", "image/svg+xml"},
      {"xml", "application/xml"},   {"xhtml", "application/xhtml+xml"},
      {"txt", "text/plain"},        {"woff", "font/woff"},        {"woff2", "font/woff2"},
      {"ttf", "font/ttf"},          {"otf", "font/otf"},          {"wav", "audio/wav"},
      {"mp3", "audio/mpeg"},        {"ogg", "audio/ogg"},         {"mp4", "video/mp4"},
      {"webm", "video/webm"},       {"swf", "application/x-shockwave-flash"}};
  return kTypes.value(ext, "application/octet-stream");
}

// Decides which files get the policy, so it has to cover the extensions that MimeOf maps to
// text/html.
bool IsHtml(const QString& path) {
  const QString ext = QFileInfo(path).suffix().toLower();
  return ext == "htm" || ext == "html";
}

// The character set a document names in its first bytes, lower case; empty
// when it names none.
QByteArray DeclaredCharset(const QByteArray& html) {
  // Finds both the short form of the tag and the http-equiv form with "charset=" inside its
  // content; [^>]* keeps the match within one tag.
  static const QRegularExpression named(QStringLiteral("<meta[^>]*charset\\s*=\\s*[\"']?([A-Za-z0-9_:.-]+)"),
                                        QRegularExpression::CaseInsensitiveOption);
  // Latin-1 turns each byte into one character, so the search works before the real encoding is
  // known.
  const QRegularExpressionMatch m = named.match(QString::fromLatin1(html.left(4096)));
  return m.hasMatch() ? m.captured(1).toLatin1().toLower() : QByteArray();
}

bool IsUtf8(const QByteArray& bytes) {
  // The continuation bytes still owed by the current character. "ё" is D1 91: D1 sets this to 1
  // and 91 brings it back to 0. "Да" in windows-1251 is C4 E0, and E0 is no continuation byte, so
  // the text is refused.
  int extra = 0;
  for (const char ch : bytes) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (extra > 0) {
      if ((c & 0xC0) != 0x80) return false;
      --extra;
    } else if (c >= 0x80) {
      if (c >= 0xC2 && c <= 0xDF) extra = 1;
      else if (c >= 0xE0 && c <= 0xEF) extra = 2;
      else if (c >= 0xF0 && c <= 0xF4) extra = 3;
      else return false;
    }
  }
  // A character cut off at the end does not count as UTF-8; plain ASCII and empty input do.
  return extra == 0;
}

QByteArray Escaped(const QString& s) { return s.toHtmlEscaped().toUtf8(); }

// What a folder of the course answers when it has no index.htm.
QByteArray FolderPage(const QString& name) {
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + Escaped(name) +
         "</title></head><body><p>" + QString::fromUtf8("Это папка курса, а не страница: ").toUtf8() +
         Escaped(name) + "</p></body></html>";
}

// Refuses what no page of a profile needs: workers of every kind and
// WebSockets for every page; for a served page, any other site and local
// files; documents without a policy as pages or frames.
class TPageFilter final : public QWebEngineUrlRequestInterceptor {
 public:
  // With everyPage the ban on workers and WebSockets covers all pages of the profile; without it,
  // just the served ones.
  TPageFilter(QObject* parent, bool everyPage) : QWebEngineUrlRequestInterceptor(parent), FEveryPage(everyPage) {}
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    using R = QWebEngineUrlRequestInfo;
    const R::ResourceType type = info.resourceType();
    // Judged by the page that asks, not by the address it asks for.
    const bool served = info.firstPartyUrl().scheme() == kSiteScheme || info.firstPartyUrl().isLocalFile();
    if ((FEveryPage || served) && (type == R::ResourceTypeWorker || type == R::ResourceTypeSharedWorker ||
        type == R::ResourceTypeServiceWorker || type == R::ResourceTypeWebSocket)) {
      info.block(true);
      return;
    }
    const QUrl url = info.requestUrl();
    const bool document = type == R::ResourceTypeMainFrame || type == R::ResourceTypeSubFrame;
    if (url.scheme() == kSiteScheme) {
      // The same SVG file passes as an image in a page but is blocked as a page or a frame, where
      // its scripts would run without the policy.
      if (document && !MayBeAPage(url.path())) info.block(true);
      return;
    }
    // The engine never shows a local file: a served page's own files come
    // through its scheme (a file: page is turned into its served address
    // before it is loaded).
    if (url.isLocalFile()) {
      info.block(true);
      return;
    }
    // Pages that are not served pass here untouched; a served page keeps only these two schemes
    // besides its own.
    if (served && url.scheme() != QLatin1String("vexlo") && url.scheme() != QLatin1String("data")) info.block(true);
  }

 private:
  bool FEveryPage;
};

}  // namespace

bool MayBeAPage(const QString& path) { return !PolicyLess(path); }

QByteArray WithPagePolicy(const QByteArray& html, QByteArray* charsetOut) {
  // The encoding is settled on the original bytes: a declared one wins, then valid UTF-8, then
  // windows-1251. The caller needs the same answer for the reply's content type.
  QByteArray charset = DeclaredCharset(html);
  if (charset.isEmpty()) charset = IsUtf8(html) ? "utf-8" : "windows-1251";
  if (charsetOut) *charsetOut = charset;
  // After a byte-order mark and a <!DOCTYPE ...>, if the document opens with them.
  qsizetype at = html.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  // The doctype has to stay ahead of the inserted tags, or the browser would lay the page out in
  // quirks mode.
  static const QRegularExpression doctype(QStringLiteral("^\\s*<!doctype[^>]*>"),
                                          QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = doctype.match(QString::fromLatin1(html.mid(at, 1024)));
  // One character stands for one byte here, so the match's end is a byte offset: a 3-byte mark and
  // "<!DOCTYPE html>" give 3 + 15 = 18.
  if (m.hasMatch()) at += m.capturedEnd();
  // A policy in a meta tag governs only what follows it, so it goes in before the document's own
  // tags.
  const QByteArray head = "<meta charset=\"" + charset + "\"><meta http-equiv=\"Content-Security-Policy\" content=\"" +
                          QByteArray(kPagePolicy) + "\">";
  return html.left(at) + head + html.mid(at);
}

void TSiteScheme::Serve(const QString& host, const fs::path& folder, TServeRule rule) {
  std::error_code ec;
  // Links are resolved here because the files compared with this folder are resolved too;
  // otherwise a folder reached through a link would seem to hold none of its own files.
  fs::path real = fs::weakly_canonical(folder, ec);
  FSites.insert(host.toLower(), TSite{ec ? folder.lexically_normal() : real, std::move(rule)});
}

QUrl TSiteScheme::Served(const QUrl& fileUrl) const {
  // An empty address is the answer for whatever no registered folder can serve.
  if (!fileUrl.isLocalFile()) return {};
  std::error_code ec;
  const fs::path file = fs::weakly_canonical(fs::path(fileUrl.toLocalFile().toStdString()), ec);
  if (ec) return {};
  for (auto it = FSites.cbegin(); it != FSites.cend(); ++it) {
    const fs::path rel = file.lexically_relative(it->Folder);
    // For the folder /c, the file /c/a/b.htm gives "a/b.htm" and is accepted, while /d/x gives
    // "../d/x" and is passed over. An empty result means that the paths have no common root.
    if (rel.empty() || *rel.begin() == "..") continue;
    QUrl url;
    url.setScheme(kSiteScheme);
    url.setHost(it.key());
    // The folder itself comes out as "." and becomes the path "/".
    url.setPath("/" + (rel == "." ? QString() : QString::fromStdString(rel.generic_string())));
    url.setQuery(fileUrl.query(QUrl::FullyEncoded), QUrl::StrictMode);
    url.setFragment(fileUrl.fragment(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
  }
  return {};
}

QUrl TSiteScheme::Local(const QUrl& url) const {
  // Addresses of other schemes and of unknown hosts come back unchanged.
  if (url.scheme() != kSiteScheme) return url;
  const auto site = FSites.constFind(url.host().toLower());
  if (site == FSites.cend()) return url;
  // mid(1) drops the leading slash; with it the path would count as absolute and replace the
  // folder instead of extending it.
  const fs::path file = (site->Folder / url.path(QUrl::FullyDecoded).mid(1).toStdString()).lexically_normal();
  QUrl out = QUrl::fromLocalFile(QString::fromStdString(file.string()));
  out.setQuery(url.query(QUrl::FullyEncoded), QUrl::StrictMode);
  out.setFragment(url.fragment(QUrl::FullyEncoded), QUrl::StrictMode);
  return out;
}

void TSiteScheme::requestStarted(QWebEngineUrlRequestJob* job) {
  const QUrl url = job->requestUrl();
  const auto site = FSites.constFind(url.host().toLower());
  if (site == FSites.cend() || job->requestMethod() != "GET") {
    job->fail(QWebEngineUrlRequestJob::RequestDenied);
    return;
  }
  // The file as the system resolves it: inside the folder, links followed.
  std::error_code ec;
  const fs::path asked = (site->Folder / url.path(QUrl::FullyDecoded).mid(1).toStdString()).lexically_normal();
  fs::path file = fs::weakly_canonical(asked, ec);
  auto inside = [&](const fs::path& p) {
    const fs::path rel = p.lexically_relative(site->Folder);
    return !rel.empty() && *rel.begin() != "..";
  };
  // Tested on the resolved path, so neither ".." nor a link can lead out of the folder. The folder
  // itself gives "." and passes.
  if (ec || !inside(file)) {
    job->fail(QWebEngineUrlRequestJob::RequestDenied);
    return;
  }
  if (fs::is_directory(file, ec)) {
    // A folder's page is read from the folder's own address, so that its
    // links lead where they say.
    if (!url.path().endsWith('/')) {
      // From "/c" a link to "a.htm" would lead to "/a.htm"; after the redirect to "/c/" it leads
      // to "/c/a.htm".
      QUrl folderUrl = url;
      folderUrl.setPath(url.path() + "/");
      job->redirect(folderUrl);
      return;
    }
    // Resolved and tested again, since index.htm may itself be a link that points elsewhere.
    const fs::path index = fs::weakly_canonical(file / "index.htm", ec);
    if (!ec && fs::is_regular_file(index, ec) && inside(index)) {
      file = index;
    } else {
      // The job is the buffer's parent, so the data lives as long as the reply and is freed with
      // it.
      auto* body = new QBuffer(job);
      body->setData(FolderPage(QString::fromStdString(asked.filename().string())));
      job->reply("text/html", body);
      return;
    }
  }
  // Taken from the resolved file, so the rule and the type are decided on what will be read:
  // index.htm for a folder, the target for a link.
  const QString rel = QString::fromStdString(file.lexically_relative(site->Folder).generic_string());
  if (!fs::is_regular_file(file, ec)) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  // A site without a rule serves every file in its folder. A missing file has already been
  // answered as not found, whatever the rule says.
  if (site->Rule && !site->Rule(rel)) {
    job->fail(QWebEngineUrlRequestJob::RequestDenied);
    return;
  }
  QFile in(QString::fromStdString(file.string()));
  if (!in.open(QIODevice::ReadOnly)) {
    job->fail(QWebEngineUrlRequestJob::RequestDenied);
    return;
  }
  QByteArray bytes = in.readAll();
  QByteArray type = MimeOf(rel);
  if (IsHtml(rel)) {
    QByteArray charset;
    bytes = WithPagePolicy(bytes, &charset);
    // The header names the encoding that the inserted tag names, so the two cannot disagree.
    type += "; charset=" + charset;
  }
  auto* body = new QBuffer(job);
  body->setData(bytes);
  job->reply(type, body);
}

TSiteScheme* ServeSites(QWebEngineProfile* profile, bool everyPage) {
  // A profile gets one handler and one filter. A later call returns the first handler, and its
  // everyPage has no effect.
  if (auto* known = profile->findChild<TSiteScheme*>(QString(), Qt::FindDirectChildrenOnly)) return known;
  auto* sites = new TSiteScheme(profile);
  profile->installUrlSchemeHandler(kSiteScheme, sites);
  // The profile is the parent of both objects and deletes them with itself; setting an interceptor
  // does not pass ownership.
  profile->setUrlRequestInterceptor(new TPageFilter(profile, everyPage));
  return sites;
}

}  // namespace vx::web
