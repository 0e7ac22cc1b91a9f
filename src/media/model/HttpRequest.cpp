/*
 * Takes apart the head of an HTTP request and judges its target and Host. ReadRequestHead keeps
 * nothing between calls, so each call needs the bytes from the start of the head. Once it answers
 * Complete, the request's Target is ready for TargetPath and its Host for HostNamesServer.
 */
#include "media/model/HttpRequest.h"

namespace vx::media {
namespace {

// The cast keeps bytes from 0x80 up, negative where char is signed, from counting as control
// characters.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool SameAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool ReadRequestLine(std::string_view line, THttpRequest& request) {
  const std::size_t a = line.find(' ');
  // Without a first space b is npos too, so the next test refuses lines with no space, one space
  // or more than two.
  const std::size_t b = a == std::string_view::npos ? a : line.find(' ', a + 1);
  if (b == std::string_view::npos || line.find(' ', b + 1) != std::string_view::npos) return false;
  request.Method = line.substr(0, a);
  request.Target = line.substr(a + 1, b - a - 1);
  request.Version = line.substr(b + 1);
  // Seven fixed characters and one more: "HTTP/1.0" and "HTTP/1.1" pass, "HTTP/2" and "HTTP/1.10"
  // do not.
  return !request.Method.empty() && !request.Target.empty() && request.Version.rfind("HTTP/1.", 0) == 0 &&
         request.Version.size() == 8;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

TRequestHead ReadRequestHead(std::string_view bytes, THttpRequest& request) {
  const std::size_t end = bytes.find("\r\n\r\n");
  if (end == std::string_view::npos || end + 4 > kMaxRequestHead)
    return bytes.size() >= kMaxRequestHead ? TRequestHead::TooLarge : TRequestHead::Incomplete;
  // Cleared only when the head is whole: Incomplete and TooLarge leave the request as it was, Bad
  // may leave it partly filled.
  request = THttpRequest{};
  // Keeping the last line's CR LF means the search for eol in the loop cannot fail.
  const std::string_view head = bytes.substr(0, end + 2);  // every line with its CR LF
  bool first = true, hasHost = false;
  for (std::size_t at = 0; at < head.size();) {
    const std::size_t eol = head.find("\r\n", at);
    const std::string_view line = head.substr(at, eol - at);
    at = eol + 2;
    for (char c : line)
      if (IsControl(c) && c != '\t') return TRequestHead::Bad;
    if (first) {
      if (!ReadRequestLine(line, request)) return TRequestHead::Bad;
      first = false;
      continue;
    }
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return TRequestHead::Bad;
    const std::string_view name = line.substr(0, colon);
    if (name.find_first_of(" \t") != std::string_view::npos) return TRequestHead::Bad;  // folded or spaced
    if (SameAscii(name, "host")) {
      if (hasHost) return TRequestHead::Bad;
      hasHost = true;
      request.Host = TrimBlanks(line.substr(colon + 1));
    }
  }
  return TRequestHead::Complete;
}

std::string TargetPath(std::string_view target) {
  if (target.empty() || target[0] != '/') return {};
  // Cut before decoding, so an escaped "%3F" stays in the path as a question mark: "/a%20b%3F?x=1"
  // gives "/a b?".
  target = target.substr(0, target.find_first_of("?#"));
  std::string out;
  out.reserve(target.size());
  for (std::size_t i = 0; i < target.size(); ++i) {
    char c = target[i];
    if (c == '%') {
      // Both digits must lie within the target; a "%" or "%2" at its end gives -1 and so an empty
      // path.
      const int hi = i + 2 < target.size() ? HexDigit(target[i + 1]) : -1;
      const int lo = hi < 0 ? -1 : HexDigit(target[i + 2]);
      if (lo < 0) return {};
      c = char(hi * 16 + lo);
      i += 2;
    }
    if (IsControl(c)) return {};
    out += c;
  }
  return out;
}

bool HostNamesServer(std::string_view host, unsigned port) {
  return host == "127.0.0.1:" + std::to_string(port);
}

}  // namespace vx::media
