// What the movie player's file server reads from a connection: request
// heads whole, cut short, too large or malformed; target paths; the Host
// header that alone names the server.
#include <gtest/gtest.h>

#include <string>

#include "media/model/HttpRequest.h"
#include "media/model/MovieFile.h"

namespace {

using vx::media::THttpRequest;
using vx::media::TRequestHead;

// Table-driven checks of the pure functions that judge a request before a file is served: reading
// the head, decoding its target, matching its host, and recognising a movie by its first bytes.
// Each table pairs accepted input with near misses, so loosening a rule fails a named case.
TEST(HttpRequest, HeadsAreReadOrRefused) {
  const struct {
    // A std::string, not a char pointer, because one case holds a zero byte: its explicit length
    // 26 keeps the bytes after the zero, which a plain literal would lose.
    std::string bytes;
    // Size outranks completeness: the 20000-byte header is TooLarge with or without its closing
    // blank line, whereas a short head without one is merely Incomplete.
    TRequestHead want;
    const char* target;
    const char* host;
  } cases[] = {
      {"GET /k/0/a.swf HTTP/1.1\r\nHost: 127.0.0.1:80\r\nAccept: */*\r\n\r\n", TRequestHead::Complete, "/k/0/a.swf",
       "127.0.0.1:80"},
      {"HEAD / HTTP/1.0\r\nhOsT:\t 127.0.0.1:80  \r\n\r\nbody after", TRequestHead::Complete, "/", "127.0.0.1:80"},
      {"GET / HTTP/1.1\r\n\r\n", TRequestHead::Complete, "/", ""},
      {"GET / HTTP/1.1\r\nHost: 127.0.0.1:80\r\n", TRequestHead::Incomplete, "", ""},
      {"", TRequestHead::Incomplete, "", ""},
      {"GET / HTTP/1.1\r\nX: " + std::string(20000, 'a'), TRequestHead::TooLarge, "", ""},
      {"GET / HTTP/1.1\r\nX: " + std::string(20000, 'a') + "\r\n\r\n", TRequestHead::TooLarge, "", ""},
      {"GET /  HTTP/1.1\r\n\r\n", TRequestHead::Bad, "", ""},
      {"GET / HTTP/2\r\n\r\n", TRequestHead::Bad, "", ""},
      {"GET / HTTP/1.1\r\nNo colon\r\n\r\n", TRequestHead::Bad, "", ""},
      {"GET / HTTP/1.1\r\nHost : 127.0.0.1:80\r\n\r\n", TRequestHead::Bad, "", ""},
      {"GET / HTTP/1.1\r\n folded: x\r\n\r\n", TRequestHead::Bad, "", ""},
      {"GET / HTTP/1.1\r\nHost: a\r\nHost: 127.0.0.1:80\r\n\r\n", TRequestHead::Bad, "", ""},
      {"GET /\x01 HTTP/1.1\r\n\r\n", TRequestHead::Bad, "", ""},
      {std::string("GET / HTTP/1.1\r\nX: a\0b\r\n\r\n", 26), TRequestHead::Bad, "", ""},
  };
  for (const auto& c : cases) {
    THttpRequest r;
    // The message is cut to 60 bytes so that a failing oversized case stays readable.
    EXPECT_EQ(vx::media::ReadRequestHead(c.bytes, r), c.want) << c.bytes.substr(0, 60);
    // Target and host are compared for complete heads only; the empty strings in the other rows
    // are fillers.
    if (c.want != TRequestHead::Complete) continue;
    EXPECT_EQ(r.Target, c.target);
    EXPECT_EQ(r.Host, c.host);
  }
}

TEST(HttpRequest, TargetPathsAreDecodedWithoutQueryOrControls) {
  const struct {
    const char* target;
    // Empty means refused: a control character after decoding, a broken or cut escape, or a target
    // not starting with a slash. %D0%90 becomes the two bytes D0 90, one UTF-8 letter.
    const char* path;
  } cases[] = {
      {"/k/0/movie.html?x=1#top", "/k/0/movie.html"},
      {"/k/0/a%20b/%D0%90.swf", "/k/0/a b/\xD0\x90.swf"},
      {"/k/0/%2e%2E/x", "/k/0/../x"},  // decoded; the server refuses ".." parts itself
      {"/k/0/%00x", ""},
      {"/k/0/%0a", ""},
      {"/k/0/%zz", ""},
      {"/k/0/%4", ""},
      {"http://127.0.0.1/k", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(vx::media::TargetPath(c.target), c.path) << c.target;
}

TEST(HttpRequest, OnlyTheServersOwnAddressIsItsHost) {
  EXPECT_TRUE(vx::media::HostNamesServer("127.0.0.1:4321", 4321));
  for (const char* host : {"localhost:4321", "127.0.0.1", "127.0.0.1:43210", "evil.example:4321", "127.0.0.2:4321",
                           "[::1]:4321", ""})
    EXPECT_FALSE(vx::media::HostNamesServer(host, 4321)) << host;
}

TEST(MovieFile, SignaturesOfTheThreeKindsOfMovie) {
  // Three bytes decide, so CWS alone is enough and whatever follows is ignored; FW is too short
  // and lowercase fws does not match.
  for (const char* yes : {"FWS\x0a", "CWS", "ZWS\x0d rest"}) EXPECT_TRUE(vx::media::IsMovieSignature(yes)) << yes;
  for (const char* no : {"", "FW", "fws", "GIF89a", "<html>", "PK\x03\x04"})
    EXPECT_FALSE(vx::media::IsMovieSignature(no)) << no;
}

}  // namespace
