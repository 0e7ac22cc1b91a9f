// A page's address, read once. Every text that names a course page (the
// address a page's script passes to the player, the page the container
// says holds the control, a page or course given on a command line) becomes
// a TPageAddress before anything looks at its parts; no other code splits
// an address.
//
//   TPageAddress page = TPageAddress::Read(fileHTML);        // from a page
//   TPageAddress page = TPageAddress::OfPath(absolutePath);  // typed, literal
//   if (page.Web()) ... page.Origin(), page.FilesUrl("task.geo")
//   else            ... GetUserPaths(page.CoursePath(), user), page.Native()
//
// What is read:
//   file:, http: and https: addresses, the scheme in any letter case, with
//   their path percent-decoded (as UTF-8; a run of escapes that is not UTF-8
//   is taken as code-page bytes, as old pages wrote them); "+" stays "+".
//   file://localhost/... is file:///...; a file: address of another host is
//   refused. Query ("?user=...") and fragment ("#...") are kept apart.
//   Anything without a scheme is a path, taken literally ("#" and "?" are
//   part of its names); a single letter before ":" is a drive.
//   vexlo-course://HOST/path is a course page as the course browser serves
//   it (HOST names the course's folder of pages, SiteHostOf): neither local
//   nor web until the page's site resolves it (TPageSite::Resolve).
// What is refused (EPageAddress, a Russian message naming the address): a
// NUL or another control character, an invalid percent escape, a decoded
// NUL or "/" inside a name, a malformed authority (user information, "\",
// an empty host, a port that is not a number from 1 to 65535), any other
// scheme, and a local path whose names hold characters the Cyrillic code
// page lacks (the course logic keeps paths in that code page).
#pragma once
#include <filesystem>
#include <string>

#include "platform/Errors.h"

namespace vx {

struct EPageAddress : EVexloError {
  using EVexloError::EVexloError;
};

class TPageAddress {
 public:
  enum class TScheme { Path, File, Http, Https, Served };

  // An empty address (Empty() is true): no page.
  TPageAddress() = default;
  // A page's address as a page or a container gives it (code-page text).
  static TPageAddress Read(const std::string& text);
  // A path typed by a person (code-page text): taken literally, never
  // decoded; the caller makes a relative path absolute first.
  static TPageAddress OfPath(const std::string& path);

  bool Empty() const { return FText.empty(); }
  TScheme Scheme() const { return FScheme; }
  bool Web() const { return FScheme == TScheme::Http || FScheme == TScheme::Https; }
  bool Local() const { return FScheme == TScheme::Path || FScheme == TScheme::File; }
  bool Served() const { return FScheme == TScheme::Served; }

  // The text it was read from.
  const std::string& Text() const { return FText; }
  // Web: the host, lower case, and the port (the scheme's own when the
  // address names none).
  const std::string& Host() const { return FHost; }
  int Port() const { return FPort; }
  // Web: scheme://host[:port], lower case, the port only when not the
  // scheme's own. Empty for a local page.
  std::string Origin() const;
  // The path, percent-decoded, in UTF-8 with "/" (a path given literally:
  // as given, its "\" turned into "/").
  const std::string& Path() const { return FPath; }
  // The path as the course logic computes with it (code page, "\", no
  // leading separator): what GetUserPaths takes. Local pages only.
  std::string CoursePath() const;
  // The path as the file system receives it. Local pages only.
  std::filesystem::path Native() const;
  // Without "?" and "#" (never decoded).
  const std::string& Query() const { return FQuery; }
  const std::string& Fragment() const { return FFragment; }

  // Web: the address of a file in the page's companion folder (the page's
  // path without its last three characters, "files/" and the name, every
  // name of it percent-encoded), on the page's own site.
  std::string FilesUrl(const std::string& name) const;
  // The address in its encoded form, without query and fragment: a file:///
  // address for a local page, scheme://host[:port]/path for a web page.
  std::string Url() const;

 private:
  TScheme FScheme = TScheme::Path;
  std::string FText;
  std::string FHost;
  int FPort = 0;
  std::string FPath;     // decoded UTF-8, "/" separators
  std::string FRawPath;  // web: the path as written (encoded)
  std::string FQuery;
  std::string FFragment;
};

// The scheme of the course browser's served pages, and the host that names
// a folder of pages there: "c" and 16 hex digits of a hash of the folder's
// path as the system resolves it (links followed), the same in every
// process that asks.
inline constexpr const char* kServedScheme = "vexlo-course";
std::string SiteHostOf(const std::filesystem::path& folder);

// Every byte that a path may not hold as it is written as %XX (UTF-8 in,
// ASCII out), as a browser writes a file's path into its address: "%", "?",
// "#", a space and every non-ASCII byte among them.
std::string PercentEncodePath(const std::string& utf8);

}  // namespace vx
