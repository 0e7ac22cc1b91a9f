#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/Download.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/TempDir.h"
#include "platform/Text.h"
#include "support/TestHttpServer.h"

using namespace vx;

TEST(Download, BinaryBodyIsStoredByteForByte) {
  TestHttpServer server;
  std::string body;
  for (int i = 0; i < 1536 * 1024; ++i) body += char((i * 7919) & 0xFF);
  server.Serve("/big.bin", body);
  std::string local = TempDir() + "big.bin";
  ASSERT_TRUE(DownloadFile(server.Url("/big.bin"), local));
  EXPECT_EQ(ReadFileBytes(local), body);
  server.Serve("/empty", "");
  ASSERT_TRUE(DownloadFile(server.Url("/empty"), TempDir() + "empty"));
  EXPECT_EQ(ReadFileBytes(TempDir() + "empty"), "");
}

TEST(Download, FailuresReturnFalseAndLeaveNoFile) {
  TestHttpServer server;
  server.Serve("/forbidden", "<html>no</html>", 403);
  std::string local = TempDir() + "dl-fail";
  struct Case { std::string url; } cases[] = {
      {server.Url("/missing.geo")},          // 404 page
      {server.Url("/forbidden")},            // 403 page
      {"http://127.0.0.1:1/refused.geo"},    // nobody listens
  };
  for (const auto& c : cases) {
    WriteFileBytes(local, "old");  // a stale copy goes too
    EXPECT_FALSE(DownloadFile(c.url, local)) << c.url;
    EXPECT_FALSE(FileExists(local)) << c.url;
  }
}

TEST(Download, LocalFileThatCannotBeCreatedIsAnError) {
  TestHttpServer server;
  server.Serve("/a", "data");
  EXPECT_THROW(DownloadFile(server.Url("/a"), TempDir() + "no-such-folder/a"), EInOutError);
}

TEST(Download, AStalledServerIsGivenUpWithAMessage) {
  TestHttpServer server;
  server.Stall("/stalled.geo");
  TDownloadLimits saved = DownloadLimits();
  DownloadLimits() = {100, 1, 3};  // short limits for the test
  const std::string local = TempDir() + "stalled.geo";
  try {
    DownloadFile(server.Url("/stalled.geo"), local);
    ADD_FAILURE() << "a stalled download returned";
  } catch (const EInOutError& e) {
    EXPECT_NE(std::string(e.what()).find("stalled.geo"), std::string::npos) << e.what();
  }
  DownloadLimits() = saved;
  EXPECT_FALSE(FileExists(local));
}

// Redirects are followed within the site only: another port or host is a
// failed download, and nothing is asked of it.
TEST(Download, RedirectsStayOnTheAddressesOwnSite) {
  TestHttpServer site, other;
  other.Serve("/secret.txt", "KEY=VALUE");
  site.Serve("/k/p.files/ra.1", "x=1");
  site.Redirect("/k/p.files/moved.1", "/k/p.files/ra.1");  // relative, same site
  site.Redirect("/k/p.files/twice.1", site.Url("/k/p.files/moved.1"), 301);
  const std::string elsewhere = other.Url("/secret.txt");
  site.Redirect("/k/p.files/port.1", elsewhere);
  site.Redirect("/k/p.files/host.1", "http://localhost:" + std::to_string(other.port()) + "/secret.txt");
  site.Redirect("/k/p.files/scheme.1", "https://127.0.0.1:" + std::to_string(site.port()) + "/k/p.files/ra.1");
  site.Redirect("/k/p.files/tricked.1", "http://127.0.0.1:" + std::to_string(site.port()) + "\\@127.0.0.1:" +
                                            std::to_string(other.port()) + "/secret.txt");
  site.Redirect("/k/p.files/loop.1", "/k/p.files/loop.1");
  const std::string local = TempDir() + "dl-redirect";

  for (const char* followed : {"/k/p.files/moved.1", "/k/p.files/twice.1"}) {
    ASSERT_TRUE(DownloadFile(site.Url(followed), local)) << followed;
    EXPECT_EQ(ReadFileBytes(local), "x=1") << followed;
  }
  for (const char* refused :
       {"/k/p.files/port.1", "/k/p.files/host.1", "/k/p.files/scheme.1", "/k/p.files/tricked.1", "/k/p.files/loop.1"}) {
    WriteFileBytes(local, "old");
    EXPECT_FALSE(DownloadFile(site.Url(refused), local)) << refused;
    EXPECT_FALSE(FileExists(local)) << refused;
  }
  EXPECT_TRUE(other.Requests().empty()) << other.Requests().front();
}

// All the files of one call share one time limit: a server trickling faster
// than the stall limit is given up when the call's time is up, and a file
// asked for after that is not asked of the server at all.
TEST(Download, ACallsFilesTogetherKeepToTheCallsTimeLimit) {
  TestHttpServer server;
  server.Trickle("/slow.geo");
  server.Serve("/fast.geo.2", "2");
  const TDownloadLimits saved = DownloadLimits();
  DownloadLimits().CallSeconds = 1;  // short for the test; the stall limits stay as they are
  const std::string local = TempDir() + "slow.geo";
  TDownloadCall call;
  try {
    call.Get(server.Url("/slow.geo"), local);
    ADD_FAILURE() << "a trickling download returned";
  } catch (const EInOutError& e) {
    EXPECT_NE(std::string(e.what()).find(Cp("не загружен: сервер отвечает слишком медленно")), std::string::npos)
        << e.what();
  }
  EXPECT_FALSE(FileExists(local));
  EXPECT_THROW(call.Get(server.Url("/fast.geo.2"), local + ".2"), EInOutError);
  EXPECT_FALSE(FileExists(local + ".2"));
  // A new call has its own time.
  EXPECT_TRUE(TDownloadCall().Get(server.Url("/fast.geo.2"), local + ".2"));
  DownloadLimits() = saved;
  const std::vector<std::string> asked = server.Requests();
  EXPECT_EQ(std::count(asked.begin(), asked.end(), "/fast.geo.2"), 1);
}
