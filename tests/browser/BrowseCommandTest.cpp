// vexlo browse as users and the acceptance checks run it.
#include <QImage>

#include <cstdlib>
#include <string>

#include "BrowserFixture.h"
#include "support/RunVexlo.h"

using namespace vexlo_test;

namespace {

TEST_F(BrowserTest, BrowseEvaluatesInOrderPrintsEachValueAndSavesAPictureOfTheWindow) {
  fs::path shot = course / "shot.png";
  Outcome r = RunVexlo("browse " + Quote(Page("geometry/constructions/median.htm").string()) +
                           " --user scratch --eval 'Vexlo.Col = \"#FF0000\"' --eval 'Vexlo.Col'"
                           " --eval 'checkExercise(); document.getElementById(\"result\").innerText'"
                           " --eval '[1, \"два\"]' --screenshot " + Quote(shot.string()),
                       "", Errors::Dropped);
  EXPECT_EQ(r.rc, 0) << r.out;
  EXPECT_EQ(r.out, "#FF0000\n$0000FF\nЕсть ошибки.\n[1,\"два\"]\n");
  QImage picture(QString::fromStdString(shot.string()));
  EXPECT_GE(picture.width(), 640);  // the window fits its screen: offscreen, one of 800×600
  EXPECT_NE(Results("scratch").find("median=2"), std::string::npos);
}

// The picture of a page whose control shows a spreadsheet in a view of its
// own has the sheet in it (its header row's colour), not an empty panel.
TEST_F(BrowserTest, BrowsePictureShowsTheSpreadsheetInItsControl) {
  fs::path shot = course / "sheet.png";
  Outcome r = RunVexlo("browse " + Quote(Page("media/tables/prices.htm").string()) + " --user scratch --screenshot " +
                           Quote(shot.string()),
                       "", Errors::Dropped);
  ASSERT_EQ(r.rc, 0) << r.out;
  QImage picture(QString::fromStdString(shot.string()));
  ASSERT_FALSE(picture.isNull());
  int header = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) header += picture.pixelColor(x, y) == QColor(0x1E, 0x90, 0xA0);
  EXPECT_GT(header, 5000) << "the sheet is not in the picture";
}

TEST_F(BrowserTest, BrowseStopsAtAScriptErrorWithItsMessage) {
  Outcome r = RunVexlo("browse " + Quote(Page("algebra/equations/summary.htm").string()) +
                       " --user scratch --eval '1 + 1' --eval 'Vexlo.Load(\"a.xyz\", pageAddress(), \"scratch\")'"
                       " --eval '3'");
  EXPECT_NE(r.rc, 0);
  EXPECT_TRUE(Has(r.out, "2\n")) << r.out;
  EXPECT_TRUE(Has(r.out, "Неизвестный тип упражнения «xyz».")) << r.out;
  EXPECT_FALSE(Has(r.out, "\n3\n")) << r.out;
}

}  // namespace

namespace {

// An expression that navigates: the next one runs on the new page, once it
// and its player are ready; work changed on the page left is kept.
TEST_F(BrowserTest, BrowseWaitsForThePageAnExpressionNavigatesTo) {
  const std::string median = "file://" + Page("geometry/constructions/median.htm").string();
  Outcome r = RunVexlo("browse " + Quote(Page("intro/start/welcome.htm").string()) +
                       " --user scratch --eval " + Quote("location.href = '" + median + "'; 'going'") +
                       " --eval 'document.title + \" \" + typeof Vexlo.Check' --eval 'Vexlo.UnDo()'"
                       " --eval 'history.back(); 1' --eval 'document.title'",
                       "", Errors::Dropped);
  EXPECT_EQ(r.rc, 0) << r.out;
  EXPECT_TRUE(Has(r.out, "going\nМедиана треугольника function\n")) << r.out;
  EXPECT_TRUE(fs::exists(course / "users/scratch/geometry/constructions/median.files/median.geo"))
      << "the changed work was not kept on leaving";
  EXPECT_FALSE(Has(r.out, "\nМедиана треугольника\n")) << "the last expression ran on the page left:\n" << r.out;
}

}  // namespace

namespace {

// VEXLO_PHASES=1: the start told phase by phase on standard error, in the
// order they come; the values on standard output as always.
TEST_F(BrowserTest, BrowseTellsItsStartPhaseByPhaseWhenAsked) {
  const std::string args = "browse " + Quote(Page("geometry/constructions/median.htm").string()) + " --eval '6 * 7'";
  ::setenv("VEXLO_PHASES", "1", 1);
  Outcome told = RunVexlo(args);
  ::unsetenv("VEXLO_PHASES");
  EXPECT_EQ(told.rc, 0) << told.out;
  double last = -1;
  for (const char* phase : {"start", "window", "engine", "control", "exercise"}) {
    const size_t at = told.out.find(std::string("vexlo phase ") + phase + " ");
    ASSERT_NE(at, std::string::npos) << phase << " not told:\n" << told.out;
    const double ms = std::stod(told.out.substr(at + 13 + std::string(phase).size()));
    EXPECT_GE(ms, last) << phase << " told out of order:\n" << told.out;
    last = ms;
  }
  EXPECT_TRUE(Has(told.out, "vexlo phase page ")) << told.out;
  EXPECT_TRUE(Has(told.out, "42\n")) << told.out;

  Outcome quiet = RunVexlo(args);
  EXPECT_EQ(quiet.rc, 0) << quiet.out;
  EXPECT_FALSE(Has(quiet.out, "vexlo phase")) << quiet.out;
}

}  // namespace
