// vexlo author run as an author runs it: the window on a plane-geometry
// exercise drawn into a picture, and the exercises it does not take.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/RunVexlo.h"
#include "support/TestFolder.h"

namespace {

using vexlo_test::Has;
using vexlo_test::Outcome;
using vexlo_test::Quote;

TEST(AuthorCommand, OpensAGeometryExerciseAndRefusesOthers) {
  TestFolder t;
  vexlo_test::CopySampleCourse(t.path(), {"content/geometry/constructions", "content/space/frameworks"});
  const std::string median = Quote(t("content/geometry/constructions/median.htm"));
  const std::string before = t.Read("content/geometry/constructions/median.files/median.geo");

  const Outcome shot = vexlo_test::RunVexlo("author " + median + " median.geo --screenshot " +
                                            Quote(t("author.png")) + " --check");
  EXPECT_EQ(shot.rc, 0) << shot.out;
  EXPECT_EQ(t.Read("author.png").rfind("\x89PNG", 0), 0u);
  // Looking and checking write nothing: not the exercise, not a pupil's folder.
  EXPECT_EQ(t.Read("content/geometry/constructions/median.files/median.geo"), before);
  EXPECT_FALSE(t.Exists("users"));

  const struct {
    std::string args;
    int rc;
    const char* says;
  } cases[] = {
      {Quote(t("content/space/frameworks/cube.htm")) + " cube.ezk", 1, "упражнениями на плоскости"},
      {"http://example.org/page.htm median.geo", 1, "на диске"},
      {median, 2, "Вызов: vexlo author"},
  };
  for (const auto& c : cases) {
    const Outcome r = vexlo_test::RunVexlo("author " + c.args);
    EXPECT_EQ(r.rc, c.rc) << c.args << "\n" << r.out;
    EXPECT_TRUE(Has(r.out, c.says)) << c.args << "\n" << r.out;
  }
}

}  // namespace
