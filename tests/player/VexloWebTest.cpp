// The player panel in web mode: the exercise and its ".2" and ".3"
// companions come from the page's server into the private temporary folder;
// nothing is saved and no result is recorded.
#include "PlayerFixture.h"
#include "platform/Cursors.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/TempDir.h"
#include "support/TestHttpServer.h"

using namespace vx;

namespace {

TEST_F(PlayerTest, WebPageDownloadsTheExerciseAndItsCompanions) {
  TestHttpServer server;
  server.Serve("/kurs/content/alg/t1/page.files/web1.tst", "from the web code=1");
  server.Serve("/kurs/content/alg/t1/page.files/web1.tst.2", "criteria 2");
  // No ".3" on the server: that download fails alone.
  DeleteFileAt(TempDir() + "web1.tst.3");
  server.Serve("/kurs/content/alg/t1/page.files/web1.tst.prompt", "hint");

  player->Load("web1.tst", server.Url("/kurs/content/alg/t1/page.htm"), "ivanov");
  TfmCnsTest* f = Form();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(player->IsWeb, 1);
  EXPECT_EQ(ScreenCursor(), crDefault);
  EXPECT_EQ(f->CnsFile, TempDir() + "web1.tst");
  EXPECT_EQ(f->loaded, std::vector<std::string>{f->CnsFile});
  EXPECT_EQ(f->content, "from the web code=1");
  EXPECT_EQ(ReadFileBytes(f->CnsFile + ".2"), "criteria 2");
  EXPECT_FALSE(FileExists(f->CnsFile + ".3"));
  EXPECT_EQ(f->WorkFile, "");
  EXPECT_EQ(f->ResultName, "");
  EXPECT_EQ(f->UserDir, "");

  auto requests = server.Requests();
  EXPECT_EQ(requests, (std::vector<std::string>{"/kurs/content/alg/t1/page.files/web1.tst",
                                                "/kurs/content/alg/t1/page.files/web1.tst.2",
                                                "/kurs/content/alg/t1/page.files/web1.tst.3"}));

  // Check answers but records nothing; Save does nothing; the hint is not fetched.
  EXPECT_EQ(player->Check(), 1);
  player->Save();
  player->Prompt();
  EXPECT_EQ(f->loaded.size(), 1u);
  EXPECT_EQ(server.Requests().size(), 3u);
  EXPECT_FALSE(FileExists(f->CnsFile + ".prompt"));
  EXPECT_FALSE(course.Exists("users"));
}

TEST_F(PlayerTest, UnreachableServerLeavesTheFormWithAMissingFile) {
  int port;
  {
    TestHttpServer gone;
    port = gone.port();
  }
  DeleteFileAt(TempDir() + "gone.tst");
  player->Load("gone.tst", "http://127.0.0.1:" + std::to_string(port) + "/k/content/a/b/p.htm", "u");
  EXPECT_EQ(player->IsWeb, 1);
  EXPECT_TRUE(Form()->missing);
  EXPECT_EQ(ScreenCursor(), crDefault);
}

TEST_F(PlayerTest, WebModeThenLocalModeAgain) {
  TestHttpServer server;
  server.Serve("/c/content/a/b/p.files/w.tst", "code=2");
  player->Load("w.tst", server.Url("/c/content/a/b/p.htm"), "u");
  EXPECT_EQ(player->IsWeb, 1);
  player->Load("ex.tst", PageUrl(), "u");
  EXPECT_EQ(player->IsWeb, 0);
  EXPECT_EQ(player->Check(), 2);
  EXPECT_TRUE(course.Exists("users/u/results.txt"));
}

}  // namespace
