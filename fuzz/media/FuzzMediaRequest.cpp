// Feeds arbitrary bytes to what the movie player's file server reads from a
// connection: the request head, the target's path and the Host check.
// Checks that a head is judged the same however its bytes arrive (a part
// before the blank line is never taken as a whole request), that a decoded
// path holds no control character, and that only the server's own address
// passes the Host check.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "media/model/HttpRequest.h"

using namespace vx::media;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  THttpRequest request;
  const TRequestHead whole = ReadRequestHead(bytes, request);
  if (whole == TRequestHead::Complete) {
    if (request.Method.empty() || request.Target.empty() || request.Version.rfind("HTTP/1.", 0) != 0) std::abort();
    const std::string path = TargetPath(request.Target);
    for (char c : path)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
    if (!path.empty() && path[0] != '/') std::abort();
    if (HostNamesServer(request.Host, 8080) != (request.Host == "127.0.0.1:8080")) std::abort();
  }
  // The same bytes arriving in two parts: the first part alone is a whole
  // request only if it already holds the blank line.
  const std::size_t cut = size / 2;
  THttpRequest part;
  const TRequestHead first = ReadRequestHead(bytes.substr(0, cut), part);
  const bool endInFirst = bytes.substr(0, cut).find("\r\n\r\n") != std::string_view::npos;
  if (!endInFirst && (first == TRequestHead::Complete || first == TRequestHead::Bad)) std::abort();
  if (endInFirst && first != whole) std::abort();
  // Any target, not only one from a whole request.
  (void)TargetPath(bytes);
  return 0;
}
