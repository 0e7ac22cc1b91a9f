// What the movie player's file server reads from a connection, as plain C++:
// the request line and headers of an HTTP request, the file part of its
// target and whether its Host header names the server. The server itself
// (sockets, files) is media/engine/MediaServer.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace vx::media {

// The request head is at most this long (request line and headers).
inline constexpr std::size_t kMaxRequestHead = 16 * 1024;

struct THttpRequest {
  std::string Method;   // as sent ("GET")
  std::string Target;   // as sent ("/KEY/0/movie.html?x=1")
  std::string Version;  // "HTTP/1.1"
  std::string Host;     // the Host header's value, blanks trimmed; "" when absent
};

enum class TRequestHead {
  Incomplete,  // no blank line yet: wait for more
  Complete,    // read into the request
  TooLarge,    // no end of the head within kMaxRequestHead bytes
  Bad,         // not an HTTP/1.x request head
};

// Reads the head at the start of `bytes` (lines end with CR LF; the head ends
// with an empty line). A header line without a colon, a blank in a header's
// name, a folded line, a second Host, a control character or anything but
// three parts in the request line makes the request Bad.
TRequestHead ReadRequestHead(std::string_view bytes, THttpRequest& request);

// The path of a request target, percent-decoded, without its query or
// fragment; "" when the target is no absolute path or the decoded path holds
// a control character (NUL included) or a broken escape.
std::string TargetPath(std::string_view target);

// True when a Host header names this server: exactly "127.0.0.1:PORT". A
// name that resolves to the loopback (a web page's own host name) does not.
bool HostNamesServer(std::string_view host, unsigned port);

}  // namespace vx::media
