// Pages of our own making and the course on a web server: events, several
// controls, the pupil in the address, web mode.
#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QUrlQuery>

#include "BrowserFixture.h"
#include "support/TestHttpServer.h"

using namespace vexlo_test;

namespace {

const char* kClassId = "clsid:3F6A8C21-5B7E-4D19-A0C4-8E2B61D97F35";

TEST_F(BrowserTest, EventsReachScriptForBlocksAndAttachEventHandlersOfEachControl) {
  fs::path page = Page("intro/start/events.htm");
  std::ofstream(page) << "<!DOCTYPE html><html><head><meta charset='utf-8'><title>События</title></head><body>"
                      << "<object id='A' classid='" << kClassId << "' width='300' height='200'></object>"
                      << "<object id='B' classid='" << kClassId << "' width='300' height='200'></object>"
                      << "<script>var log = [];"
                         "B.attachEvent('OnResize', function () { log.push('B attached'); });"
                         "function later() { log.push('detached'); }"
                         "B.attachEvent('OnResize', later); B.detachEvent('OnResize', later);</script>"
                      << "<script for='A' event='OnResize()'>log.push('A ' + this.id);</script>"
                      << "</body></html>";
  OpenPage("intro/start/events.htm");
  ASSERT_EQ(Controls().Count(), 2);
  EXPECT_NE(Controls().WindowNamed("A"), Controls().WindowNamed("B"));
  Value("log = []; A.width = 320; B.width = 340;");
  // Both events came (a detached handler would have run with them).
  ASSERT_TRUE(WaitFor([&] {
    const QString log = Value("log.join()");
    return log.contains("A A") && log.contains("B attached");
  }, 20000)) << Value("log.join()").toStdString();
  QString log = Value("log.join()");
  EXPECT_TRUE(log.contains("A A")) << log.toStdString();
  EXPECT_TRUE(log.contains("B attached")) << log.toStdString();
  EXPECT_FALSE(log.contains("detached")) << log.toStdString();
  // Each element is its own control.
  EXPECT_EQ(Value("A.Col = '#010203'; B.Col = '#040506'; A.Col + ' ' + B.Col"), "$030201 $060504");
}

TEST_F(BrowserTest, APagesOwnSaveOnLeavingStillReachesTheControl) {
  // The page saves from its unload handler (the call goes one way, as the
  // page is being left); the sample pages save on leaving too.
  const fs::path topic = Page("geometry/constructions");
  fs::copy(topic / "median.files", topic / "keeps.files", fs::copy_options::recursive);
  std::string html = ReadFile(topic / "median.htm");
  html.replace(html.find("exercisePage();"), 15,
               "exercisePage(); window.addEventListener('unload', function () { Vexlo.Save(); });");
  std::ofstream(topic / "keeps.htm", std::ios::binary) << html;
  const fs::path work = course / "users/scratch/geometry/constructions";
  window->SetPupil("scratch");
  for (const char* name : {"keeps", "median"}) {
    OpenPage(std::string("geometry/constructions/") + name + ".htm");
    ASSERT_EQ(Controls().Count(), 1);
    OpenPage("intro/start/welcome.htm");
  }
  EXPECT_TRUE(fs::exists(work / "keeps.files/median.geo"));
  EXPECT_TRUE(fs::exists(work / "median.files/median.geo"));
}

TEST_F(BrowserTest, ThePupilTravelsInTheAddressAndAPageThatNamesOneMakesHimTheCurrentPupil) {
  window->SetPupil("scratch");
  OpenPage("intro/start/welcome.htm");
  EXPECT_EQ(Value("userId()"), "scratch");
  // A link without the pupil gets him.
  Value("location.href = '../../geometry/constructions/median.htm'");
  ASSERT_TRUE(WaitFor([&] { return window->PageAddress().toString().endsWith("median.htm?user=scratch"); }, 10000))
      << window->PageAddress().toString().toStdString();
  // The start page's choice: a page that names another pupil.
  Value("location.href = 'median.htm?user=ivanova'");
  ASSERT_TRUE(WaitFor([&] { return window->Pupil() == "ivanova"; }, 10000));
  EXPECT_EQ(window->cbPupil->currentText(), "ivanova");
  // A name that is not one folder is refused.
  EXPECT_FALSE(window->SetPupil("../x"));
  EXPECT_EQ(window->Pupil(), "ivanova");
  // The pupils of the course are offered.
  EXPECT_GE(window->cbPupil->findText("petrov"), 0);
}

TEST_F(BrowserTest, TheJournalEntryShowsTheClassJournalOfTheCourse) {
  window->SetPupil("scratch");
  OpenPage("algebra/equations/linear.htm");
  Value("document.getElementById('x').value = '6'; check()");
  window->acJournal->trigger();
  ASSERT_TRUE(WaitFor([&] { return !window->PageAddress().toLocalFile().startsWith(
                                       QString::fromStdString(course.string())); }, 10000));
  QString why;
  ASSERT_TRUE(vx::WaitPageReady(*window, 30000, &why)) << why.toStdString();
  QString text = Value("document.body.innerText");
  EXPECT_TRUE(text.contains("scratch")) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromUtf8("Уравнения и формулы"))) << text.toStdString();
  // Nothing of it is written into the course.
  EXPECT_FALSE(fs::exists(course / "journal.html"));
}

TEST_F(BrowserTest, APageOverHttpMakesTheControlDownloadItsExerciseInWebMode) {
  TestHttpServer server;
  for (auto it = fs::recursive_directory_iterator(course / "content"); it != fs::recursive_directory_iterator(); ++it)
    if (it->is_regular_file())
      server.Serve("/course/content/" + it->path().lexically_relative(course / "content").generic_string(),
                   ReadFile(it->path()));
  const std::string page = "/course/content/geometry/constructions/median.htm";
  server.Serve(page + "?user=scratch", ReadFile(course / "content/geometry/constructions/median.htm"));
  window->SetPupil("scratch");
  Open(QString::fromStdString(server.Url(page)));
  EXPECT_EQ(window->PageAddress().toString().toStdString(), server.Url(page) + "?user=scratch");
  ASSERT_EQ(Controls().Count(), 1);
  bool fetched = false;
  for (const std::string& r : server.Requests())
    fetched = fetched || r == "/course/content/geometry/constructions/median.files/median.geo";
  EXPECT_TRUE(fetched);
  // The exercise is there and is graded, but nothing is recorded in web mode.
  EXPECT_EQ(Value("Vexlo.Check()"), "2");
  EXPECT_FALSE(fs::exists(course / "users" / "scratch"));
}

TEST_F(BrowserTest, AnAnimationPageIsReadyOnlyOnceItsMovieShows) {
  OpenPage("media/animation/count.htm");
  QWidget* control = ControlWindow();
  ASSERT_NE(control, nullptr);
  // A picture of the window taken now shows the movie's blue stage in the
  // control, not an empty panel.
  const QImage shot = window->grab().toImage();
  const QPoint at = control->mapTo(window.get(), QPoint(control->width() * 3 / 4, control->height() * 3 / 4));
  EXPECT_EQ(shot.pixelColor(at), QColor(0x4A, 0x90, 0xD9)) << shot.pixelColor(at).name().toStdString();
}

}  // namespace
