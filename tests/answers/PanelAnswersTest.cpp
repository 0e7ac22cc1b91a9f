// The player panel's answer operations: its variant number, its web flag and
// the hourglass during downloads.
#include <gtest/gtest.h>

#include <string>

#include "ScratchCourse.h"
#include "platform/Cursors.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "platform/TempDir.h"
#include "platform/Text.h"
#include "player/Vexlo.h"
#include "support/TestHttpServer.h"

namespace {

TEST(PanelAnswers, UsesTheVariantOfNumVar) {
  ScratchCourse course;
  course.Write(course.PageFile("ra.1"), "a=1\r\n");
  course.Write(course.PageFile("ra-2.1"), "a=2\r\n");
  vx::TVexlo player;
  player.SetNumVar(258);  // only the low 8 bits: variant 2
  EXPECT_EQ(player.CheckAnswers("a=1", course.PageUrl(), "ivanov"), 1);
  EXPECT_EQ(player.CheckAnswers("a=2", course.PageUrl(), "ivanov"), 0);
  EXPECT_EQ(player.IsWeb, 0);
  EXPECT_EQ(player.Answers(course.PageUrl(), "ivanov"), "a=2\r\n");
  EXPECT_EQ(player.RightAnswers(course.PageUrl()), "a=2\r\n");
  EXPECT_EQ(player.Results(course.PageUrl(), "ivanov"), "1\r\n");
  player.SetNumVar(0);
  EXPECT_EQ(player.RightAnswers(course.PageUrl()), "a=1\r\n");
  EXPECT_EQ(player.CheckAnswers("a=2", course.PageUrl(), "ivanov"), 1);
  EXPECT_EQ(player.Results(course.PageUrl(), "ivanov"), "2\r\n");
}

TEST(PanelAnswers, WrongAnswersOfTheLastCheckOnly) {
  ScratchCourse course;
  course.Write(course.PageFile("ra.1"), "a=1\r\nb=[2*x]\r\n");
  vx::TVexlo player;
  EXPECT_EQ(player.WrongAnswers(), "");
  EXPECT_EQ(player.CheckAnswers("a=\r\nb=[x+x]", course.PageUrl(), "ivanov"), 1);
  EXPECT_EQ(vx::ToUtf8(player.WrongAnswers()), "a: не указан ответ\r\n");
  // A failed check leaves no wrong answers of an earlier one behind.
  EXPECT_THROW(player.CheckAnswers("a=\r\nb=1\r\nc=2", course.PageUrl(), "ivanov"), EVexloError);
  EXPECT_EQ(player.WrongAnswers(), "");
  EXPECT_EQ(player.CheckAnswers("a=1\r\nb=[2x]", course.PageUrl(), "ivanov"), 0);
  EXPECT_EQ(player.WrongAnswers(), "");
}

// The results page reads the attempts: the codes of each page in the order
// they were stored, while results.txt keeps its own rules.
TEST(PanelAnswers, HistoryGivesEachPagesAttemptsInOrder) {
  ScratchCourse course;
  course.Write(course.PageFile("ra.1"), "a=1\r\n");
  vx::TVexlo player;
  player.CheckAnswers("a=2", course.PageUrl(), "ivanov");
  player.CheckAnswers("a=1", course.PageUrl(), "ivanov");
  EXPECT_EQ(player.History(course.PageUrl() + "\r\n" + course.PageUrl(), "ivanov"), "21\r\n21\r\n");
  EXPECT_EQ(player.History(course.PageUrl(), "nobody"), "\r\n");  // no attempts, no folder made
  EXPECT_THROW(player.History("", "ivanov"), EVexloError);
}

TEST(PanelAnswers, WebModeSetsIsWebAndRestoresTheCursor) {
  TestHttpServer server;
  server.Serve("/k/content/s/t/p.files/ra.1", "a=1\r\n");
  const std::string page = server.Url("/k/content/s/t/p.htm");
  vx::TVexlo player;
  player.SetNumVar(2);
  EXPECT_EQ(player.CheckAnswers("a=1", page, ""), 0);
  EXPECT_EQ(player.IsWeb, 1);
  EXPECT_EQ(vx::ScreenCursor(), vx::crDefault);
  EXPECT_EQ(vx::ReadFileBytes(vx::TempDir() + "ra-2.1"), "a=1\r\n");
  // Also after a failure: more answers than right lines.
  EXPECT_THROW(player.CheckAnswers("a=1\r\nb=2", page, ""), EVexloError);
  EXPECT_EQ(vx::ScreenCursor(), vx::crDefault);
  // A local page clears the flag again.
  ScratchCourse course;
  EXPECT_EQ(player.CheckAnswers("a=1", course.PageUrl(), ""), 0);
  EXPECT_EQ(player.IsWeb, 0);
}

}  // namespace
