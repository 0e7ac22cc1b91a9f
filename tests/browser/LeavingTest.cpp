// The pupil never loses work by leaving a page: whichever way he leaves a
// local course page, changed work is saved through the control first; a save
// that fails asks whether to leave.
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>

#include "BrowserFixture.h"

using namespace vexlo_test;

namespace {

// The median exercise on a page that does not save on leaving itself (the
// sample pages do): what is kept is the browser's doing.
void MakeSilentPage(const fs::path& topic) {
  fs::copy(topic / "median.files", topic / "silent.files", fs::copy_options::recursive);
  std::ofstream(topic / "silent.htm", std::ios::binary)
      << "<!DOCTYPE html><html><head><meta charset='utf-8'><title>Тихая</title></head><body>"
         "<object id='Vexlo' classid='clsid:3F6A8C21-5B7E-4D19-A0C4-8E2B61D97F35' width='862' height='602'></object>"
         "<script>window.onload = function () {"
         " Vexlo.Load('median.geo', location.href.split('?')[0], new URLSearchParams(location.search).get('user') || '');"
         "};</script></body></html>";
}

// Answers the next message box with `button` as soon as it shows.
void AnswerNextQuestion(QMessageBox::StandardButton button, QString* text) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, button, text] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      *text = box->text();
      box->button(button)->click();
      timer->deleteLater();
    }
  });
  timer->start(20);
}

TEST_F(BrowserTest, LeavingAPageInAnyWaySavesChangedWork) {
  const fs::path topic = Page("geometry/constructions");
  MakeSilentPage(topic);
  const fs::path work = course / "users/scratch/geometry/constructions/silent.files/median.geo";
  struct TWay {
    const char* how;
    std::function<void()> before, leave;  // before: what comes before the page (history)
  };
  const std::vector<TWay> ways = {
      {"another page", [] {}, [&] { Open(QString::fromStdString(Page("intro/start/welcome.htm").string())); }},
      {"back", [&] { OpenPage("intro/start/welcome.htm"); },
       [&] { window->Page()->triggerAction(QWebEnginePage::Back); }},
      {"reload", [] {}, [&] { window->acReload->trigger(); }},
      {"another pupil", [] {}, [&] { window->SetPupil("other"); }},
  };
  for (const TWay& way : ways) {
    SCOPED_TRACE(way.how);
    window->SetPupil("scratch");
    way.before();
    OpenPage("geometry/constructions/silent.htm");
    ASSERT_EQ(Controls().Count(), 1);
    fs::remove(work);
    Value("Vexlo.UnDo()");  // a step taken back: the work changed
    way.leave();
    ASSERT_TRUE(WaitFor([&] { return fs::exists(work); }, 20000)) << "the changed work was not saved";
    QString why;
    vx::WaitPageReady(*window, 30000, &why);
  }
  // Closing the window.
  window->SetPupil("scratch");
  OpenPage("geometry/constructions/silent.htm");
  fs::remove(work);
  Value("Vexlo.UnDo()");
  EXPECT_TRUE(window->close());
  EXPECT_TRUE(fs::exists(work));
}

TEST_F(BrowserTest, AFailedSaveOnLeavingAsksAndStaysWhenThePupilSaysNo) {
  MakeSilentPage(Page("geometry/constructions"));
  window->SetPupil("scratch");
  OpenPage("geometry/constructions/silent.htm");
  const QUrl here = window->PageAddress();
  Value("Vexlo.UnDo()");
  // A link where the work goes: the save is refused.
  const fs::path work = course / "users/scratch/geometry/constructions/silent.files/median.geo";
  fs::create_directories(work.parent_path());
  fs::create_symlink(course / "nowhere.geo", work);
  QString asked;
  AnswerNextQuestion(QMessageBox::No, &asked);
  window->Navigate(QUrl::fromLocalFile(QString::fromStdString(Page("intro/start/welcome.htm").string())));
  ASSERT_TRUE(WaitFor([&] { return !asked.isEmpty(); }, 20000));
  EXPECT_TRUE(asked.startsWith(QString::fromUtf8("Работа не сохранена: "))) << asked.toStdString();
  EXPECT_TRUE(asked.endsWith(QString::fromUtf8("Уйти со страницы?"))) << asked.toStdString();
  // The page still answers from where it was: the navigation was refused.
  EXPECT_EQ(Value("location.pathname"), here.path()) << "the pupil said no: the page stays";
  EXPECT_EQ(window->PageAddress(), here);
  EXPECT_EQ(Controls().Count(), 1);

  // Yes: the page is left, the work stays unsaved (and the link untouched).
  asked.clear();
  AnswerNextQuestion(QMessageBox::Yes, &asked);
  Open(QString::fromStdString(Page("intro/start/welcome.htm").string()));
  EXPECT_FALSE(asked.isEmpty());
  EXPECT_TRUE(fs::is_symlink(work));
  EXPECT_FALSE(fs::exists(course / "nowhere.geo"));
}

TEST_F(BrowserTest, UnchangedWorkIsNotSavedOnLeavingAndWebPagesKeepNothing) {
  MakeSilentPage(Page("geometry/constructions"));
  window->SetPupil("scratch");
  OpenPage("geometry/constructions/silent.htm");
  OpenPage("intro/start/welcome.htm");
  EXPECT_FALSE(fs::exists(course / "users/scratch/geometry/constructions/silent.files/median.geo"));
  EXPECT_NE(window->statusBar()->currentMessage(), QString::fromUtf8("Работа сохранена"));
}

}  // namespace
