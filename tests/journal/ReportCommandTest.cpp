// vexlo report run as a teacher runs it, on the scratch course of three pupils.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "ClassCourse.h"
#include "support/RunVexlo.h"

namespace {

using ::testing::HasSubstr;
using vexlo_test::Outcome;
using vexlo_test::Quote;

// Drives the report command line through RunVexlo against a scratch class course and checks exit
// code, printed text and written files together. The written files go to a second scratch folder,
// so a listing of the course taken before and after a run can be compared. GoogleTest builds the
// fixture anew for each test, so nothing written in one test reaches the next.
class ReportCommand : public ::testing::Test {
 protected:
  ClassCourse course;
  ScratchCourse out;  // a folder outside the course for the written files
};

TEST_F(ReportCommand, WritesPageAndTableAndReportsTheMalformedFile) {
  const std::string before = course.Listing();
  const Outcome r = vexlo_test::RunVexlo("report " + Quote(course.Root()) + " --html " + Quote(out("j.html")) +
                                         " --csv " + Quote(out("j.csv")));
  // A malformed results file is only reported: the command still succeeds and writes both outputs.
  EXPECT_EQ(r.rc, 0);
  EXPECT_THAT(r.out, HasSubstr("vera/results.txt"));  // standard error
  EXPECT_THAT(out.Read("j.html"), HasSubstr("<h1>Журнал класса</h1>"));
  EXPECT_THAT(out.Read("j.html"), HasSubstr("vera/results.txt"));
  EXPECT_THAT(out.Read("j.csv"), HasSubstr("anna,1,2,,1,0\r\n"));
  EXPECT_EQ(course.Listing(), before);
}

TEST_F(ReportCommand, TextTableWithoutOptions) {
  // With standard error dropped, the matches below can only come from the table itself.
  const Outcome r = vexlo_test::RunVexlo("report " + Quote(course.Root()), "", vexlo_test::Errors::Dropped);
  EXPECT_EQ(r.rc, 0);
  // The leading line break ties the match to the start of a row. Of the five cells 1 2 . 1 0 two
  // hold code 1, hence the total 2; the date after it is left unchecked.
  EXPECT_THAT(r.out, HasSubstr("\nanna             1 2 . 1 0      2  "));
  EXPECT_THAT(r.out, HasSubstr("Уравнения & формулы"));
}

TEST_F(ReportCommand, Section) {
  const Outcome r = vexlo_test::RunVexlo("report --section geo " + Quote(course.Root()) + " --csv " + Quote(out("g.csv")));
  EXPECT_EQ(r.rc, 0);
  // Just the header row is compared: it must list the geo pages and no alg column.
  EXPECT_EQ(out.Read("g.csv").substr(0, out.Read("g.csv").find("\r\n")), "Ученик,geo\\c1\\median,geo\\c1\\old,geo\\c1\\welcome");
}

TEST_F(ReportCommand, BadCommandLines) {
  const struct {
    std::string args;
    // 2 goes with the usage text for a command line that cannot be understood, 1 with a
    // well-formed command whose work fails, such as an unknown section.
    int rc;
    const char* message;
  } cases[] = {
      {"report", 2, "Вызов: vexlo report ПАПКА_КУРСА"},
      {"report " + Quote(course.Root()) + " --html", 2, "Вызов: vexlo report"},
      {"report " + Quote(course.Root()) + " --bogus", 2, "Вызов: vexlo report"},
      {"report " + Quote(course.Root()) + " other", 2, "Вызов: vexlo report"},
      {"report " + Quote(course("content")), 1, "нет папки content"},
      {"report " + Quote(course.Root()) + " --section physics", 1, "нет раздела «physics»"},
      {"report " + Quote(course.Root()) + " --csv " + Quote(out("no/such/dir/j.csv")), 1, "не удаётся записать"},
  };
  for (const auto& c : cases) {
    const Outcome r = vexlo_test::RunVexlo(c.args);
    EXPECT_EQ(r.rc, c.rc) << c.args;
    EXPECT_THAT(r.out, HasSubstr(c.message)) << c.args;
  }
}

}  // namespace
