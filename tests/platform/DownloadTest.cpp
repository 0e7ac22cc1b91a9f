#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Download.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/TempDir.h"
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
