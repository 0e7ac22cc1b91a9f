// The animation form with the real movie player (Ruffle in a web view) and
// our own test movie, through the player panel as a page drives it: the
// movie reads the number of errors from its XML task and reports it after
// Check; and the sample course's counting movie. Runs on a display (Xvfb).
#include <QApplication>
#include <QLabel>
#include <QPointF>
#include <QTest>
#include <QWebEngineView>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "common/widgets/Mess.h"
#include "media/engine/WebMoviePlayer.h"
#include "media/form/CnsSwf.h"
#include "media/MediaCourse.h"
#include "platform/QtText.h"
#include "platform/Text.h"
#include "player/Vexlo.h"

namespace {

using vexlo_test::MediaCourse;

constexpr int kReportWait = 90000;  // ms: starting the engine and compiling the player is slow on a busy machine

struct Report {
  std::string text;   // the popup's message, UTF-8
  QColor color;
};

// The verdict popup of the form, once the movie has reported.
vx::TffMess* Popup(vx::TfmCns* form) {
  for (auto* m : form->findChildren<vx::TffMess*>())
    if (m->isVisible()) return m;
  return nullptr;
}

class MoviePlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vx::InitPlayer();
    FWindow.resize(862, 602);
    FPlayer = new vx::TVexlo(&FWindow);
    FPlayer->resize(862, 602);
    FWindow.show();
  }

  // A page "PAGE" of the course with our movie and its task.
  void MakePage(const std::string& page, const std::string& task) {
    FCourse.Copy(VEXLO_TEST_MOVIE, "content/media/anim/" + page + ".files/count.swf");
    FCourse.Write("content/media/anim/" + page + ".files/count.XML", task);
  }

  // Loads the page's movie for the pupil, checks, and waits for the report.
  vx::TffMess* CheckAndWait(const std::string& page, const std::string& user = "ivanova") {
    FPlayer->Load("count.swf", vx::FromUtf8(FCourse.PagePath(page).string()), user);
    EXPECT_EQ(FPlayer->Check(), 0);  // the movie answers later
    vx::TfmCns* form = FPlayer->Form.data();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Popup(form) != nullptr; }, kReportWait)) << "no report from the movie";
    return Popup(form);
  }

  std::string Results(const std::string& user = "ivanova") { return FCourse.Read("users/" + user + "/results.txt"); }

  MediaCourse FCourse;
  QWidget FWindow;
  vx::TVexlo* FPlayer = nullptr;
};

TEST_F(MoviePlayerTest, NoErrorsIsRightAndStoresOne) {
  MakePage("p", "<task errors=\"0\"/>");
  vx::TffMess* m = CheckAndWait("p");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->Label1->text().toStdString(), "Все абсолютно верно!");
  EXPECT_EQ(Results(), "media\\anim\\p=1\r\n");
}

TEST_F(MoviePlayerTest, ErrorsAreCountedAndStoreTwoThatALaterOneKeeps) {
  MakePage("p", "<task errors=\"21\"/>");
  vx::TffMess* m = CheckAndWait("p");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->Label1->text().toStdString(), "Вы сделали 21 ошибку");
  EXPECT_EQ(Results(), "media\\anim\\p=2\r\n");

  // The pupil tries again and the movie is satisfied: the 2 stays.
  MakePage("p", "<task errors=\"0\"/>");
  m = CheckAndWait("p");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->Label1->text().toStdString(), "Все абсолютно верно!");
  EXPECT_EQ(Results(), "media\\anim\\p=2\r\n");
}

TEST_F(MoviePlayerTest, CommandInMixedCaseWorks) {
  MakePage("q", "<task errors=\"3\" command=\"WriteResult\"/>");
  vx::TffMess* m = CheckAndWait("q", "petrov");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->Label1->text().toStdString(), "Вы сделали 3 ошибки");
  EXPECT_EQ(Results("petrov"), "media\\anim\\q=2\r\n");
}

TEST_F(MoviePlayerTest, SaveWritesNothing) {
  MakePage("p", "<task errors=\"0\"/>");
  FPlayer->Load("count.swf", vx::FromUtf8(FCourse.PagePath("p").string()), "ivanova");
  FPlayer->Save();
  EXPECT_FALSE(FCourse.Exists("users/ivanova/media/anim/p.files/count.swf"));
}

// The sample course's counting movie: it shows the task's number of cubes;
// a click on that number is right, no choice or another number one error.
TEST_F(MoviePlayerTest, TheCountingMovieGradesTheNumberThePupilClicks) {
  auto clickNumber = [&](int number) {
    auto* view = FPlayer->Form->findChild<QWebEngineView*>();
    ASSERT_NE(view, nullptr);
    // The stage (550 x 400) fills the view, centred; the numbers 1 to 9 are a
    // row of keys 50 x 70 from (13, 180), one every 60.
    const double k = std::min(view->width() / 550.0, view->height() / 400.0);
    const QPointF corner((view->width() - 550 * k) / 2, (view->height() - 400 * k) / 2);
    const QPoint at = (corner + QPointF(13 + (number - 1) * 60 + 25, 215) * k).toPoint();
    // Through the window system, as a pupil's click comes: a move there, then the click.
    QWindow* window = view->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    const QPoint inWindow = view->mapTo(view->window(), at);
    QTest::mouseMove(window, inWindow);
    QTest::mouseClick(window, Qt::LeftButton, {}, inWindow);
  };
  FCourse.Copy(VEXLO_COUNT_MOVIE, "content/media/anim/c.files/count.swf");
  FCourse.Write("content/media/anim/c.files/count.XML", "<task count=\"4\"/>");

  vx::TffMess* m = CheckAndWait("c");  // nothing chosen
  ASSERT_TRUE(m);
  EXPECT_EQ(m->Label1->text().toStdString(), "Вы сделали 1 ошибку");

  for (const auto& [number, verdict] : {std::pair{3, "Вы сделали 1 ошибку"}, std::pair{4, "Все абсолютно верно!"}}) {
    SCOPED_TRACE(number);
    FPlayer->Load("count.swf", vx::FromUtf8(FCourse.PagePath("c").string()), "ivanova");
    vx::TfmCns* form = FPlayer->Form.data();
    // The movie is there once it answers a check; then the pupil chooses.
    EXPECT_EQ(FPlayer->Check(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Popup(form) != nullptr; }, kReportWait));
    Popup(form)->hide();
    clickNumber(number);
    EXPECT_EQ(FPlayer->Check(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Popup(form) != nullptr; }, kReportWait));
    EXPECT_EQ(Popup(form)->Label1->text().toStdString(), verdict);
  }
  EXPECT_EQ(Results(), "media\\anim\\c=2\r\n");
}

}  // namespace
