/*
 * Reads the text of a page address once, checks it, and keeps its parts for the methods that give
 * it back in other forms. Read tells the scheme: text without one goes to OfPath, and file, served
 * and web addresses each have their own branch. FPath ends up decoded, in UTF-8 with "/", and
 * CoursePath and Native start from it; served and web addresses also keep FRawPath, still
 * percent-encoded, for building addresses. Whatever breaks a rule ends in Refuse, which throws
 * EPageAddress, so a half-read address is never returned.
 */
#include "common/model/PageAddress.h"

#include <cstdint>

#include "platform/Files.h"
#include "platform/Text.h"

namespace vx {
namespace {

[[noreturn]] void Refuse(const std::string& text, std::string_view why) {
  throw EPageAddress(Cp("Недопустимый адрес страницы «") + Printable(text) + Cp("»: ") + Cp(why));
}

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Tells UTF-8 from code-page bytes by the lead bytes and the continuation bytes after them. C0 and
// C1 are not accepted as leads, since they could only begin overlong forms.
bool ValidUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char b = s[i];
    int extra;
    if (b < 0x80) extra = 0;
    else if (b >= 0xC2 && b <= 0xDF) extra = 1;
    else if (b >= 0xE0 && b <= 0xEF) extra = 2;
    else if (b >= 0xF0 && b <= 0xF4) extra = 3;
    else return false;
    // The sequence would run past the end of the text: a lone E0 needs two more bytes and so is
    // not UTF-8.
    if (i + extra >= s.size()) return false;
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

// The code-page text `s` percent-decoded into UTF-8. A run of escapes that
// is not UTF-8 is taken as code-page bytes. Refuses an invalid escape and a
// decoded control character, "/" or "\" (a name holding a separator).
std::string Decode(const std::string& text, const std::string& s) {
  std::string out;
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] != '%') {
      // Outside escapes the text is in the code page, one byte to a character, so each byte can be
      // converted alone.
      out += ToUtf8(std::string_view(&s[i], 1));
      ++i;
      continue;
    }
    // One letter may take several escapes, as "%D0%B0" does, so neighbouring escapes are gathered
    // and judged together; singly, each of these bytes would fail as UTF-8.
    std::string run;
    while (i < s.size() && s[i] == '%') {
      // An escape cut short by the end of the text gives -1 here and is refused.
      const int hi = i + 1 < s.size() ? HexDigit(s[i + 1]) : -1;
      const int lo = i + 2 < s.size() ? HexDigit(s[i + 2]) : -1;
      if (hi < 0 || lo < 0) Refuse(text, "после «%» должны стоять две шестнадцатеричные цифры.");
      const unsigned char b = static_cast<unsigned char>(hi * 16 + lo);
      if (IsControl(b)) Refuse(text, "в нём закодирован управляющий знак.");
      if (b == '/' || b == '\\') Refuse(text, "в имени папки или файла закодирована косая черта.");
      run += char(b);
      i += 3;
    }
    out += ValidUtf8(run) ? run : ToUtf8(run);
  }
  return out;
}

// Splits "path?query#fragment".
void SplitTail(const std::string& s, std::string& path, std::string& query, std::string& fragment) {
  // The "#" is looked for first because a "?" after it belongs to the fragment: "p?q#f?g" gives
  // "p", "q" and "f?g". Query and fragment are left untouched when their sign is absent.
  const size_t hash = s.find('#');
  const std::string beforeHash = s.substr(0, hash);
  if (hash != std::string::npos) fragment = s.substr(hash + 1);
  const size_t q = beforeHash.find('?');
  path = beforeHash.substr(0, q);
  if (q != std::string::npos) query = beforeHash.substr(q + 1);
}

// Capital letters are not accepted, so a host must be lower-cased before this test.
bool HostChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_' || c == '~';
}

}  // namespace

std::string PercentEncodePath(const std::string& utf8) {
  // What a path may hold as it is: unreserved signs, "/" and the signs that
  // separate nothing inside a path.
  return PercentEncode(utf8, "-._~/!$&'()*+,;=:@");
}

TPageAddress TPageAddress::OfPath(const std::string& path) {
  TPageAddress a;
  if (path.empty()) return a;
  for (char c : path)
    if (IsControl(static_cast<unsigned char>(c))) Refuse(path, "в нём есть управляющие знаки.");
  a.FText = path;
  a.FScheme = TScheme::Path;
  // A path is taken literally: "%", "?" and "#" are parts of file names here, and nothing is
  // decoded or split off.
  a.FPath = ToUtf8(ReplaceAll(path, "\\", "/"));
  return a;
}

TPageAddress TPageAddress::Read(const std::string& text) {
  if (text.empty()) return {};
  for (char c : text)
    if (IsControl(static_cast<unsigned char>(c))) Refuse(text, "в нём есть управляющие знаки.");

  // A scheme is a letter and then letters, digits, "+", "-" or "." before
  // the first ":"; one letter is a drive, and anything else is a path.
  const size_t colon = text.find(':');
  bool scheme = colon != std::string::npos && colon > 1 && std::isalpha(static_cast<unsigned char>(text[0]));
  for (size_t i = 0; scheme && i < colon; ++i) {
    const unsigned char c = text[i];
    scheme = std::isalnum(c) || c == '+' || c == '-' || c == '.';
  }
  if (!scheme) return OfPath(text);

  const std::string name = AnsiLowerCase(text.substr(0, colon));
  std::string rest = text.substr(colon + 1);
  TPageAddress a;
  a.FText = text;
  if (name == "file") {
    a.FScheme = TScheme::File;
    std::string path;
    // The split comes before decoding, so an encoded "%23" or "%3F" stays a character of the file
    // name instead of starting a fragment or a query.
    SplitTail(rest, path, a.FQuery, a.FFragment);
    if (path.rfind("//", 0) == 0) {
      // file://HOST/path: this computer only ("" or localhost); a drive
      // written where the host goes (file://c:/...) is a drive.
      const size_t slash = path.find('/', 2);
      const std::string host = path.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
      const bool drive = host.size() == 2 && host[1] == ':' && std::isalpha(static_cast<unsigned char>(host[0]));
      if (!host.empty() && !SameText(host, "localhost") && !drive)
        Refuse(text, "это адрес файла на другом компьютере.");
      if (!drive) path = slash == std::string::npos ? std::string("/") : path.substr(slash);
      else path = "/" + path.substr(2);
    }
    const std::string decoded = Decode(text, path);
    a.FPath = ReplaceAll(decoded, "\\", "/");
    if (a.FPath.empty() || a.FPath[0] != '/') a.FPath.insert(a.FPath.begin(), '/');
    // CoursePath turns FPath into the code page, and a character lost there would make it name
    // another file.
    if (ToUtf8(FromUtf8(a.FPath)) != a.FPath)
      Refuse(text, "в именах папок есть знаки, которых нет в кириллической кодовой странице.");
    return a;
  }
  if (name == kServedScheme) {
    a.FScheme = TScheme::Served;
    if (rest.rfind("//", 0) != 0) Refuse(text, "после «" + name + ":» должно идти «//» и имя курса.");
    rest.erase(0, 2);
    const size_t slash = rest.find_first_of("/?#");
    a.FHost = AnsiLowerCase(rest.substr(0, slash));
    // The host ends at the first "/", "?" or "#", so a port or a user name would still be in it;
    // ":" and "@" fail this test.
    for (char ch : a.FHost)
      if (!HostChar(ch)) Refuse(text, "неверное имя курса.");
    if (a.FHost.empty()) Refuse(text, "не указано имя курса.");
    SplitTail(slash == std::string::npos ? std::string() : rest.substr(slash), a.FRawPath, a.FQuery, a.FFragment);
    if (a.FRawPath.empty()) a.FRawPath = "/";
    // Both forms are kept: FRawPath as it was written, FPath decoded into the names of folders and
    // files.
    a.FPath = Decode(text, a.FRawPath);
    return a;
  }
  if (name != "http" && name != "https")
    Refuse(text, "это не страница курса (file:) и не страница сайта (http:, https:).");

  a.FScheme = name == "http" ? TScheme::Http : TScheme::Https;
  if (rest.rfind("//", 0) != 0) Refuse(text, "после «" + name + ":» должно идти «//» и имя сервера.");
  rest.erase(0, 2);
  const size_t end = rest.find_first_of("/?#");
  const std::string authority = rest.substr(0, end);
  rest = end == std::string::npos ? std::string() : rest.substr(end);
  if (authority.find_first_of("@\\") != std::string::npos)
    Refuse(text, "в имени сервера есть «@» или «\\».");
  std::string host = authority, port;
  // A numeric address in brackets holds colons of its own, so the port is looked for only after
  // "]": "[::1]:8080" gives the host "[::1]" and the port "8080".
  if (!authority.empty() && authority[0] == '[') {
    const size_t close = authority.find(']');
    if (close == std::string::npos) Refuse(text, "неверное имя сервера.");
    host = authority.substr(0, close + 1);
    const std::string after = authority.substr(close + 1);
    if (!after.empty() && after[0] != ':') Refuse(text, "неверное имя сервера.");
    if (!after.empty()) port = after.substr(1);
    for (char c : host.substr(1, host.size() - 2))
      if (HexDigit(c) < 0 && c != ':' && c != '.') Refuse(text, "неверное имя сервера.");
  } else {
    const size_t c = authority.find(':');
    if (c != std::string::npos) {
      host = authority.substr(0, c);
      port = authority.substr(c + 1);
    }
    host = AnsiLowerCase(host);
    for (char ch : host)
      if (!HostChar(ch)) Refuse(text, "неверное имя сервера.");
  }
  if (host.empty() || host == "[]") Refuse(text, "не указано имя сервера.");
  a.FHost = AnsiLowerCase(host);
  a.FPort = a.FScheme == TScheme::Http ? 80 : 443;
  if (!port.empty()) {
    long long p = 0;
    // At most five characters, all digits: "00080" is 80, while a sign, a blank, 0 or 65536 is
    // refused.
    if (port.size() > 5 || !TryParseInt(port, p) || p < 1 || p > 65535 || port.find_first_not_of("0123456789") != std::string::npos)
      Refuse(text, "номер порта должен быть числом от 1 до 65535.");
    a.FPort = int(p);
  }
  SplitTail(rest, a.FRawPath, a.FQuery, a.FFragment);
  if (a.FRawPath.empty()) a.FRawPath = "/";
  // Url gives FRawPath back without encoding it again, so these characters must already be written
  // as escapes.
  for (char c : a.FRawPath)
    if (static_cast<unsigned char>(c) >= 0x80 || c == ' ' || c == '"' || c == '<' || c == '>' || c == '\\')
      Refuse(text, "в пути на сайте есть знаки, которые в адресе записывают через «%».");
  a.FPath = Decode(text, a.FRawPath);
  return a;
}

std::string SiteHostOf(const std::filesystem::path& folder) {
  std::error_code ec;
  // Resolving links and dots lets different spellings of one folder give the same host; if that
  // fails, the path is used as given. The closing "/" is dropped below for the same reason.
  std::filesystem::path p = std::filesystem::weakly_canonical(folder, ec);
  if (ec) p = folder;
  std::string s = p.lexically_normal().generic_string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  // The product is meant to wrap round at 64 bits; unsigned arithmetic defines that.
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  static const char kHex[] = "0123456789abcdef";
  std::string host = "c";
  // Sixteen digits, the highest four bits first (a shift of 60). With the leading "c" the host is
  // always 17 characters, begins with a letter and holds only what HostChar accepts.
  for (int i = 15; i >= 0; --i) host += kHex[(h >> (i * 4)) & 15];
  return host;
}

std::string TPageAddress::Origin() const {
  if (!Web()) return {};
  const bool http = FScheme == TScheme::Http;
  std::string o = std::string(http ? "http" : "https") + "://" + FHost;
  if (FPort != (http ? 80 : 443)) o += ":" + std::to_string(FPort);
  return o;
}

std::string TPageAddress::CoursePath() const {
  std::string p = FromUtf8(FPath);
  // FPath of a file address begins with "/", which must go before the drive: "/c:/k/p.htm" becomes
  // "c:\k\p.htm".
  size_t lead = 0;
  while (lead < p.size() && (p[lead] == '/' || p[lead] == '\\')) ++lead;
  p.erase(0, lead);
  for (char& c : p)
    if (c == '/') c = '\\';
  return p;
}

std::filesystem::path TPageAddress::Native() const { return NativePath(CoursePath()); }

std::string TPageAddress::FilesUrl(const std::string& name) const {
  // Cuts "htm" and keeps the dot, as GetUserPaths does: "/s/t/p.htm" leads to "/s/t/p.files/". The
  // stem is already encoded, so only the name is encoded here; encoding both would turn its "%"
  // into "%25".
  const std::string stem = FRawPath.substr(0, FRawPath.size() >= 3 ? FRawPath.size() - 3 : 0);
  return Origin() + stem + "files/" + PercentEncodePath(ToUtf8(ReplaceAll(name, "\\", "/")));
}

std::string TPageAddress::Url() const {
  // Query and fragment are not part of the result, here or below.
  if (Web()) return Origin() + FRawPath;
  std::string path = FPath;
  if (path.empty() || path[0] != '/') path.insert(path.begin(), '/');
  return "file://" + PercentEncodePath(path);
}

}  // namespace vx
