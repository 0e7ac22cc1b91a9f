// Web mode: the right-answer files come from the page's web server (a real
// HTTP server on 127.0.0.1) into the temporary folder; nothing is stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "platform/TempDir.h"
#include "answers/Answers.h"
#include "support/TestHttpServer.h"

namespace {

bool Requested(TestHttpServer& server, const std::string& path) {
  auto r = server.Requests();
  return std::find(r.begin(), r.end(), path) != r.end();
}

void ClearTemp() {
  for (const char* name : {"ra.1", "ra.0", "ra-2.1", "ra-2.0"}) vx::DeleteFileAt(vx::TempDir() + name);
}

TEST(WebAnswers, DownloadsBothFilesAndGrades) {
  ClearTemp();
  TestHttpServer server;
  server.Serve("/kurs/content/alg/t1/page.files/ra.1", "a=1\r\nf=[x+y]\r\n");
  server.Serve("/kurs/content/alg/t1/page.files/ra.0", "r=5\r\n");
  const std::string page = server.Url("/kurs/content/alg/t1/page.htm");
  vx::RandSeed(1);
  EXPECT_EQ(vx::CheckPageAnswers("a=1\r\nf=[y+x]\r\n", page, "ivanov", 0), 1);  // 5 is missing
  EXPECT_TRUE(Requested(server, "/kurs/content/alg/t1/page.files/ra.1"));
  EXPECT_TRUE(Requested(server, "/kurs/content/alg/t1/page.files/ra.0"));
  EXPECT_EQ(vx::ReadFileBytes(vx::TempDir() + "ra.1"), "a=1\r\nf=[x+y]\r\n");
  EXPECT_EQ(vx::CheckPageAnswers("a=1\r\nf=[x*y]\r\n", page, "ivanov", 0), 2);
  // More answers than the downloaded ordered file has lines.
  EXPECT_THROW(vx::CheckPageAnswers("a=1\r\nf=[y+x]\r\nr=5", page, "ivanov", 0), EVexloError);
}

TEST(WebAnswers, VariantDownloadsTheCommonNamesUnderItsOwn) {
  ClearTemp();
  TestHttpServer server;
  server.Serve("/c/content/s/t/p.files/ra.1", "a=7\r\n");
  const std::string page = server.Url("/c/content/s/t/p.htm");
  EXPECT_EQ(vx::CheckPageAnswers("a=7", page, "", 2), 0);
  EXPECT_TRUE(Requested(server, "/c/content/s/t/p.files/ra.1"));
  EXPECT_FALSE(Requested(server, "/c/content/s/t/p.files/ra-2.1"));
  EXPECT_EQ(vx::ReadFileBytes(vx::TempDir() + "ra-2.1"), "a=7\r\n");
  EXPECT_FALSE(vx::FileExists(vx::TempDir() + "ra-2.0"));  // 404: no file
}

TEST(WebAnswers, FailedDownloadLeavesTheCheckOut) {
  ClearTemp();
  TestHttpServer server;
  server.Serve("/c/content/s/t/p.files/ra.1", "a=1\r\n");
  server.Serve("/c/content/s/t/p.files/ra.0", "r=1\r\nr=2\r\n");
  const std::string page = server.Url("/c/content/s/t/p.htm");
  EXPECT_EQ(vx::CheckPageAnswers("a=1", page, "", 0), 1);
  // The server loses ra.0: the earlier download is not used again.
  server.Serve("/c/content/s/t/p.files/ra.0", "gone", 404);
  EXPECT_EQ(vx::CheckPageAnswers("a=1", page, "", 0), 0);
  EXPECT_FALSE(vx::FileExists(vx::TempDir() + "ra.0"));
  // No server at all: nothing to check.
  server.Serve("/c/content/s/t/p.files/ra.1", "gone", 404);
  EXPECT_EQ(vx::CheckPageAnswers("a=1", page, "", 0), 0);
}

TEST(WebAnswers, NothingStoredAndTheUserIsNotUsed) {
  ClearTemp();
  TestHttpServer server;
  server.Serve("/c/content/s/t/p.files/ra.1", "a=1\r\n");
  const std::string cwdBefore = std::filesystem::current_path().string();
  // The user identifier names no folder in web mode; even a strange one is harmless.
  EXPECT_EQ(vx::CheckPageAnswers("a=2", server.Url("/c/content/s/t/p.htm"), "../x", 0), 1);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(cwdBefore) / "c"));
  EXPECT_FALSE(std::filesystem::exists("/c/users"));
}

// A redirect to another port (an intranet service) is not followed: its
// NAME=VALUE lines never become right answers, and it is asked nothing.
TEST(WebAnswers, RightAnswersComeFromThePagesSiteOnly) {
  ClearTemp();
  TestHttpServer server, intranet;
  intranet.Serve("/config", "TOKEN=s3cret\r\n");
  server.Redirect("/c/content/s/t/p.files/ra.1", intranet.Url("/config"));
  server.Redirect("/c/content/s/t/p.files/ra.0", "/c/shared/ra.0");
  server.Serve("/c/shared/ra.0", "r=1\r\n");
  const vx::TAnswersGrade g =
      vx::GradePageAnswers("", server.Url("/c/content/s/t/p.htm"), "", 0);  // every right line unanswered
  EXPECT_FALSE(g.Ordered);
  EXPECT_TRUE(g.Unordered);  // the same site's redirect is followed
  EXPECT_EQ(vx::WrongAnswersText(g.Marks).find("TOKEN"), std::string::npos) << vx::WrongAnswersText(g.Marks);
  EXPECT_TRUE(intranet.Requests().empty());
}

// Both files of one CheckAnswers share the call's time limit: a server
// trickling the second one does not hold the page past it.
TEST(WebAnswers, ATricklingServerIsGivenUpWithinTheCallsLimit) {
  ClearTemp();
  TestHttpServer server;
  server.Serve("/c/content/s/t/p.files/ra.1", "a=1\r\n");
  server.Trickle("/c/content/s/t/p.files/ra.0");
  const vx::TDownloadLimits saved = vx::DownloadLimits();
  vx::DownloadLimits().CallSeconds = 1;  // short for the test
  try {
    vx::CheckPageAnswers("a=1", server.Url("/c/content/s/t/p.htm"), "", 0);
    ADD_FAILURE() << "the check waited for the trickling server";
  } catch (const EInOutError& e) {
    EXPECT_NE(std::string(e.what()).find("ra.0"), std::string::npos) << e.what();
  }
  vx::DownloadLimits() = saved;
  EXPECT_FALSE(vx::FileExists(vx::TempDir() + "ra.0"));
}

}  // namespace
