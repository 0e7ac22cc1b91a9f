// The player panel in local mode: loading into the form of the type, the
// pupil's work and results, and the page's other requests.
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include "PlayerFixture.h"
#include "common/model/ResultStore.h"
#include "platform/Cursors.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Text.h"

using namespace vx;

namespace {

TEST_F(PlayerTest, InitialState) {
  EXPECT_EQ(player->Type(), "checker");
  EXPECT_EQ(player->Color(), RGBColor(242, 251, 255));
  EXPECT_TRUE(player->HasBorder());
  EXPECT_EQ(player->Form, nullptr);
  EXPECT_EQ(player->Check(), 0);  // checker mode: nothing to check, nothing recorded
  EXPECT_FALSE(course.Exists("users"));
}

TEST_F(PlayerTest, LoadOpensTheFormOfTheTypeWithItsFiles) {
  player->SetCol("#102030");
  player->Load("ex.TST", PageUrl(), "  ivanov ");
  TfmCnsTest* f = Form();
  ASSERT_NE(f, nullptr);  // the type is the lower-cased extension
  EXPECT_EQ(player->Type(), "constructor");
  EXPECT_EQ(player->IsWeb, 0);
  EXPECT_EQ(f->CnsType, "tst");
  EXPECT_EQ(f->SaveDlg.DefaultExt, "tst");
  EXPECT_EQ(f->Color(), player->Color());
  EXPECT_EQ(f->ResultName, "alg\\t1\\page");
  EXPECT_TRUE(IsInside(f->UserDir, course("users/ivanov")));
  EXPECT_EQ(f->UserDir.back(), '\\');
  EXPECT_TRUE(IsInside(f->CnsFile, course("content/alg/t1/page.files")));
  EXPECT_EQ(ExtractFileName(f->CnsFile), "ex.TST");
  EXPECT_TRUE(IsInside(f->WorkFile, course("users/ivanov/alg/t1/page.files")));
  ASSERT_EQ(f->loaded.size(), 1u);
  EXPECT_EQ(f->loaded[0], f->CnsFile);
  EXPECT_EQ(f->content, "exercise code=2");
  // A borderless child filling the panel.
  EXPECT_EQ(f->parentWidget(), player.get());
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f->geometry(), player->contentsRect());
}

TEST_F(PlayerTest, SavedWorkWinsOverTheExercise) {
  course.Write(WorkRel("ivanov", "ex.tst"), "saved work code=1");
  player->Load("ex.tst", PageUrl(), "ivanov");
  EXPECT_EQ(Form()->content, "saved work code=1");
  EXPECT_EQ(Form()->loaded[0], Form()->WorkFile);

  std::filesystem::remove(course(WorkRel("ivanov", "ex.tst")));
  player->Load("ex.tst", PageUrl(), "ivanov");
  EXPECT_EQ(Form()->content, "exercise code=2");
}

TEST_F(PlayerTest, CheckSavesTheWorkAndRecordsTheResult) {
  player->Load("ex.tst", PageUrl(), "");  // an empty user is "unknown"
  SetScreenCursor(crHourGlass);
  EXPECT_EQ(player->Check(), 2);
  EXPECT_EQ(ScreenCursor(), crDefault);
  EXPECT_EQ(course.Read(WorkRel("unknown", "ex.tst")), "exercise code=2|saved");
  EXPECT_EQ(course.Read(UserDir("unknown") + "results.txt"), "alg\\t1\\page=2\r\n");

  // A later right answer does not hide the earlier errors (not forced).
  Form()->content = "code=1";
  EXPECT_EQ(player->Check(), 1);
  EXPECT_EQ(course.Read(UserDir("unknown") + "results.txt"), "alg\\t1\\page=2\r\n");

  player->Save();
  EXPECT_EQ(course.Read(WorkRel("unknown", "ex.tst")), "code=1|saved");
}

TEST_F(PlayerTest, AFailedSaveIsShownToThePupilAndWritesNothingElsewhere) {
  player->Load("ex.tst", PageUrl(), "ivanov");
  // A link planted where the work goes: the save is refused, not followed.
  const std::filesystem::path work = NativePath(Form()->WorkFile);
  std::filesystem::create_directories(work.parent_path());
  std::filesystem::create_symlink(course("elsewhere.tst"), work);
  player->Save();  // the page is not troubled with it
  EXPECT_FALSE(course.Exists("elsewhere.tst"));
  EXPECT_TRUE(Form()->pnResult->isVisibleTo(Form()));
  EXPECT_TRUE(Form()->pnResult->text().startsWith(QString::fromUtf8("Работа не сохранена: ")))
      << Form()->pnResult->text().toStdString();
}

TEST_F(PlayerTest, PagesOutsideACourseKeepWorkButNoResults) {
  course.Write("loose/page.htm", "");
  course.Write("loose/page.files/a.tst", "code=1");
  player->Load("a.tst", "file://" + course("loose/page.htm"), "petrov");
  EXPECT_EQ(Form()->ResultName, "");
  EXPECT_EQ(Form()->UserDir, "");
  EXPECT_EQ(player->Check(), 1);
  EXPECT_EQ(course.Read("loose/page.files/petrov/a.tst"), "code=1|saved");
  EXPECT_FALSE(course.Exists("users"));
  EXPECT_FALSE(course.Exists("loose/users"));
}

TEST_F(PlayerTest, RequestsForwardedToTheForm) {
  player->Load("ex.tst", PageUrl(), "u");
  TfmCnsTest* f = Form();
  EXPECT_TRUE(player->UnDo());
  f->undoResult = false;
  EXPECT_FALSE(player->UnDo());
  EXPECT_TRUE(player->ReDo());
  player->GoDo(-3);
  player->SetShowed(5);
  EXPECT_EQ(player->Showed(), 5);
  EXPECT_EQ(f->calls, (std::vector<std::string>{"UnDo", "UnDo", "ReDo", "GoDo -3", "SetShowed 5"}));

  player->Prompt();  // the hint replaces the board
  EXPECT_EQ(f->content, "hint code=1");
  EXPECT_EQ(f->loaded.back(), f->CnsFile + ".prompt");
  std::filesystem::remove(course("content/alg/t1/page.files/ex.tst.prompt"));
  player->Prompt();  // no hint: nothing happens
  EXPECT_EQ(f->loaded.size(), 2u);

  player->Off();
  EXPECT_FALSE(player->HasBorder());
  EXPECT_EQ(f->calls.back(), "Off");
  EXPECT_TRUE(f->pnSize->isHidden());
}

TEST_F(PlayerTest, RequestsThatNeedAFormFailWithoutOne) {
  std::vector<std::function<void()>> needForm = {
      [&] { player->SetShowed(1); }, [&] { player->UnDo(); }, [&] { player->ReDo(); },
      [&] { player->GoDo(1); },      [&] { player->Prompt(); },
  };
  for (auto& op : needForm) EXPECT_THROW(op(), EVexloError);
  player->Off();  // checker mode: only the border goes
  player->SetType("constructor");
  EXPECT_THROW(player->Check(), EVexloError);
  EXPECT_THROW(player->Off(), EVexloError);
  player->Save();  // never fails
}

TEST_F(PlayerTest, AFormThatProvidesNothingOfItsOwn) {
  player->Load("ex.tsb", PageUrl(), "u");
  for (auto op : std::vector<std::function<void()>>{[&] { player->UnDo(); }, [&] { player->ReDo(); },
                                                    [&] { player->GoDo(0); }, [&] { player->SetShowed(1); }}) {
    try {
      op();
      ADD_FAILURE() << "no error";
    } catch (const EVexloError& e) {
      EXPECT_NE(std::string(e.what()).find(Cp("«tsb»")), std::string::npos);
    }
  }
  // Check says there is nothing to check and records it; the failed save is swallowed.
  EXPECT_EQ(player->Check(), 0);
  EXPECT_EQ(course.Read(UserDir("u") + "results.txt"), "alg\\t1\\page=0\r\n");
  EXPECT_FALSE(course.Exists(WorkRel("u", "ex.tsb")));
}

TEST_F(PlayerTest, ModeWrittenByThePageChangesCheckAndOff) {
  player->Load("ex.tst", PageUrl(), "u");
  player->SetType("checker");
  EXPECT_EQ(player->Check(), 0);
  EXPECT_FALSE(course.Exists(UserDir("u") + "results.txt"));
  player->Off();
  EXPECT_TRUE(Form()->calls.empty());  // the form is not switched off outside constructor mode
}

TEST_F(PlayerTest, Colours) {
  player->SetCnsColor(RGBColor(1, 2, 3));  // no form yet: ignored
  EXPECT_EQ(player->CnsColor(), 0u);
  player->Load("ex.tst", PageUrl(), "u");
  player->SetCnsColor(RGBColor(1, 2, 3));
  EXPECT_EQ(player->CnsColor(), RGBColor(1, 2, 3));
  EXPECT_EQ(Form()->Color(), RGBColor(1, 2, 3));
  EXPECT_EQ(player->Color(), RGBColor(242, 251, 255));  // the panel keeps its own

  player->SetCol("#FF8000");
  EXPECT_EQ(player->Col(), "$0080FF");
  EXPECT_EQ(player->Color(), RGBColor(0xFF, 0x80, 0x00));
  // Too short: refused, nothing changes.
  EXPECT_THROW(player->SetCol("#FFF"), EConvertError);
  EXPECT_EQ(player->Col(), "$0080FF");
  // Not hexadecimal: the converted text is kept, the colour is not changed.
  EXPECT_THROW(player->SetCol("#GG0000"), EConvertError);
  EXPECT_EQ(player->Col(), "$0000GG");
  EXPECT_EQ(player->Color(), RGBColor(0xFF, 0x80, 0x00));
  EXPECT_THROW(player->SetCol("#1234567"), EConvertError);  // more than a colour
  EXPECT_EQ(player->Color(), RGBColor(0xFF, 0x80, 0x00));
}

TEST_F(PlayerTest, AnsAndNumVar) {
  player->SetAns(Cp("x=1"));
  EXPECT_EQ(player->Ans(), Cp("x=1"));
  for (auto [in, out] : std::vector<std::pair<int, int>>{{257, 1}, {300, 44}, {255, 255}, {0, 0}}) {
    player->SetNumVar(std::uint16_t(in));
    EXPECT_EQ(player->NumVarValue, out) << in;
  }
}

TEST_F(PlayerTest, ASecondLoadReplacesTheForm) {
  player->Load("ex.tst", PageUrl(), "u");
  QPointer<TfmCns> first = player->Form;
  player->Load("ex.tst", PageUrl(), "u");
  EXPECT_EQ(first, nullptr);  // destroyed
  EXPECT_EQ(TfmCnsTest::alive, 1);
  player->Load("ex.tsb", PageUrl(), "u");
  EXPECT_EQ(TfmCnsTest::alive, 0);
  EXPECT_EQ(player->Form->CnsType, "tsb");
}

TEST_F(PlayerTest, DetachedFormComesBackOnAPressOnThePanel) {
  player->Load("ex.tst", PageUrl(), "u");
  TfmCnsTest* f = Form();
  QTest::mousePress(player.get(), Qt::LeftButton, {}, QPoint(0, 0));  // the border is not the panel's client area
  EXPECT_TRUE(f->isVisible());
  QTest::mouseClick(f->imFull, Qt::LeftButton);
  ASSERT_EQ(f->WindowMode, 1);
  EXPECT_TRUE(f->isWindow());
  QTest::mousePress(player->viewport(), Qt::RightButton, {}, QPoint(20, 20));
  EXPECT_EQ(f->WindowMode, 0);
  EXPECT_EQ(f->parentWidget(), player.get());
  EXPECT_EQ(f->geometry(), player->contentsRect());
  EXPECT_TRUE(f->isVisible());
}

TEST_F(PlayerTest, CapitalSchemeIsAWebAddress) {
  // A web page in any letter case (nothing answers on port 9): the web
  // branch, not a local page that is not there.
  for (const char* page : {"HTTP://127.0.0.1:9/course/content/alg/t1/page.htm",
                           "Https://127.0.0.1:9/course/content/alg/t1/page.htm"}) {
    SCOPED_TRACE(page);
    try {
      player->Load("ex.tst", page, "u");  // the test form opens even a file that did not come
    } catch (const EVexloError& e) {
      ADD_FAILURE() << vx::ToUtf8(e.what());
    }
    EXPECT_EQ(player->IsWeb, 1);
  }
}

}  // namespace
