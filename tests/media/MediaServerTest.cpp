// The movie player's file server against raw loopback connections: files
// served whole (a large one piece by piece), the Host header, silent
// connections closed, and no more than 16 open at once.
#include <QCoreApplication>
#include <QString>
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "media/MediaCourse.h"
#include "media/engine/MediaServer.h"
#include "platform/Wait.h"

namespace {

using vx::media::TMediaServer;

// Processes the server's events until done() or 15 s; done() at the end.
bool PumpUntil(const std::function<bool()>& done) { return vx::WaitUntil(done, 15000); }

// A raw non-blocking connection to the server.
class TRawClient {
 public:
  explicit TRawClient(quint16 port) {
    FFd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(FFd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ::fcntl(FFd, F_SETFL, ::fcntl(FFd, F_GETFL) | O_NONBLOCK);
  }
  ~TRawClient() { ::close(FFd); }
  void Send(const std::string& bytes) { ASSERT_EQ(::send(FFd, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size())); }
  // Reads what has come; true once the server has closed its side.
  bool Drain() {
    char buf[65536];
    for (;;) {
      const ssize_t n = ::recv(FFd, buf, sizeof buf, 0);
      if (n > 0) Received.append(buf, size_t(n));
      else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return FClosed = true;
      else return false;
    }
  }
  // Everything until the server closes the connection.
  std::string ReadAll() {
    EXPECT_TRUE(PumpUntil([this] { return Drain(); }));
    return Received;
  }
  std::string Received;

 private:
  int FFd = -1;
  bool FClosed = false;
};

class MediaServer : public ::testing::Test {
 protected:
  void SetUp() override {
    Server().SetIdleTimeout(TMediaServer::kIdleMs);
    FUrl = Server().Address(FCourse.Root(), QStringLiteral("x"));
    // Connections of an earlier test are gone before this one counts.
    ASSERT_TRUE(PumpUntil([] { return Server().Connections() == 0; }));
  }
  void TearDown() override { Server().SetIdleTimeout(TMediaServer::kIdleMs); }
  static TMediaServer& Server() { return TMediaServer::Instance(); }
  quint16 Port() const { return Server().Port(); }
  // The address path of a course file, as the player's page asks for it.
  std::string PathOf(const std::string& name) {
    return Server().Address(FCourse.Root(), QString::fromStdString(name)).path(QUrl::FullyEncoded).toStdString();
  }
  std::string Get(const std::string& path, const std::string& host) {
    TRawClient c(Port());
    c.Send("GET " + path + " HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n\r\n");
    return c.ReadAll();
  }
  std::string Own() const { return "127.0.0.1:" + std::to_string(Port()); }

  vexlo_test::MediaCourse FCourse;
  QUrl FUrl;
};

std::string StatusOf(const std::string& answer) { return answer.substr(0, answer.find("\r\n")); }
std::string BodyOf(const std::string& answer) {
  const size_t at = answer.find("\r\n\r\n");
  return at == std::string::npos ? std::string() : answer.substr(at + 4);
}

TEST_F(MediaServer, ALargeFileComesWholeAndOnlyToItsOwnHostName) {
  std::string movie = "FWS";
  for (int i = 0; movie.size() < 6 * 1024 * 1024; ++i) movie += char('a' + i % 26);
  FCourse.Write("big.swf", movie);
  const std::string path = PathOf("big.swf");
  const std::string answer = Get(path, Own());
  EXPECT_EQ(StatusOf(answer), "HTTP/1.1 200 OK");
  EXPECT_NE(answer.find("Content-Length: " + std::to_string(movie.size()) + "\r\n"), std::string::npos);
  EXPECT_TRUE(BodyOf(answer) == movie) << BodyOf(answer).size() << " bytes of " << movie.size();

  // A name of a web page's own that resolves to the loopback is not this server.
  for (const std::string& host : {"localhost:" + std::to_string(Port()), std::string("evil.example"),
                                 std::string("127.0.0.1"), "127.0.0.1:" + std::to_string(Port() + 1)})
    EXPECT_EQ(StatusOf(Get(path, host)), "HTTP/1.1 403 Forbidden") << host;
  TRawClient noHost(Port());
  noHost.Send("GET " + path + " HTTP/1.0\r\n\r\n");
  EXPECT_EQ(StatusOf(noHost.ReadAll()), "HTTP/1.1 403 Forbidden");
}

TEST_F(MediaServer, MalformedOversizedAndOutsideRequestsAreRefused) {
  FCourse.Write("a.xml", "<task/>");
  const struct {
    std::string request;
    const char* status;
  } cases[] = {
      {"GET " + PathOf("a.xml") + " HTTP/1.1\r\nHost: " + Own() + "\r\n\r\n", "HTTP/1.1 200 OK"},
      {"POST " + PathOf("a.xml") + " HTTP/1.1\r\nHost: " + Own() + "\r\n\r\n", "HTTP/1.1 405 Method Not Allowed"},
      {"GET " + PathOf("a.xml") + " HTTP/1.1\r\nHost " + Own() + "\r\n\r\n", "HTTP/1.1 400 Bad Request"},
      {"GET " + PathOf("a.xml") + " HTTP/1.1\r\nX: " + std::string(20000, 'x') + "\r\n\r\n",
       "HTTP/1.1 431 Request Header Fields Too Large"},
      {"GET " + PathOf("%2e%2e/a.xml") + " HTTP/1.1\r\nHost: " + Own() + "\r\n\r\n", "HTTP/1.1 404 Not Found"},
      {"GET " + PathOf("a.xml%00") + " HTTP/1.1\r\nHost: " + Own() + "\r\n\r\n", "HTTP/1.1 404 Not Found"},
  };
  for (const auto& c : cases) {
    TRawClient client(Port());
    client.Send(c.request);
    EXPECT_EQ(StatusOf(client.ReadAll()), c.status) << c.request.substr(0, 80);
  }
}

TEST_F(MediaServer, SilentConnectionsAreClosed) {
  Server().SetIdleTimeout(300);
  TRawClient silent(Port()), half(Port());
  half.Send("GET / HTTP/1.1\r\nHost: ");  // a head that never ends
  EXPECT_EQ(silent.ReadAll(), "");
  EXPECT_EQ(half.ReadAll(), "");
  EXPECT_TRUE(PumpUntil([] { return Server().Connections() == 0; }));
}

TEST_F(MediaServer, NoMoreThanSixteenConnectionsAtOnce) {
  std::vector<std::unique_ptr<TRawClient>> held;
  for (int i = 0; i < TMediaServer::kMaxConnections; ++i) held.push_back(std::make_unique<TRawClient>(Port()));
  ASSERT_TRUE(PumpUntil([] { return Server().Connections() == TMediaServer::kMaxConnections; }));
  // One more is closed unanswered while the others stay open.
  TRawClient extra(Port());
  extra.Send("GET / HTTP/1.1\r\nHost: " + Own() + "\r\n\r\n");
  EXPECT_EQ(extra.ReadAll(), "");
  for (auto& c : held) EXPECT_FALSE(c->Drain());
  EXPECT_EQ(Server().Connections(), TMediaServer::kMaxConnections);
  // Once they are gone the server answers again.
  held.clear();
  ASSERT_TRUE(PumpUntil([] { return Server().Connections() == 0; }));
  FCourse.Write("a.xml", "<task/>");
  EXPECT_EQ(StatusOf(Get(PathOf("a.xml"), Own())), "HTTP/1.1 200 OK");
}

}  // namespace
