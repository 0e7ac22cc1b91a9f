// vexlo check, run as a teacher runs it, on a copy of the sample course's
// geometry constructions: the verdicts of the two pupils' saved work, the
// results file, and the refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TestFolder.h"
#include "support/RunVexlo.h"

namespace {

using vexlo_test::Has;
using vexlo_test::Outcome;
using vexlo_test::Quote;

Outcome Vexlo(const std::string& args) { return vexlo_test::RunVexlo(args); }

// The sample course's constructions and its two pupils, copied.
class CheckCommand : public ::testing::Test {
 protected:
  // Each test gets a new fixture, so it starts from its own copy and may write under users/
  // without disturbing the others. The listed folders lie below each pupil's own folder, while
  // results.txt and history.txt belong directly in it; the tests that expect those files to be
  // absent rely on that.
  void SetUp() override {
    vexlo_test::CopySampleCourse(t.path(), {"content/geometry/constructions", "users/ivanova/geometry/constructions",
                                            "users/petrov/geometry/constructions"});
  }
  // Check("median", "petrov") runs check on the copied median.htm with the exercise median.geo and
  // --user "petrov". An empty user drops the --user option altogether instead of passing an empty
  // name.
  Outcome Check(const std::string& page, const std::string& user) {
    return Vexlo("check " + Quote(t("content/geometry/constructions/" + page + ".htm")) + " " + page + ".geo" +
                 (user.empty() ? "" : " --user " + Quote(user)));
  }
  TestFolder t;
};

TEST_F(CheckCommand, GradesTheSavedWorkAndRecordsTheResult) {
  const struct {
    const char* page;
    const char* user;
    // Matched as a part of the output, so the lines inside it must follow one another exactly, but
    // text before or after it is allowed.
    const char* out;
  } cases[] = {
      {"median", "ivanova", "code: 1\nverdict: Чертеж верный\nИтог: верно. Упражнение говорит: «Чертеж верный».\n"},
      {"median", "petrov",
       "code: 2\nverdict: Исправьте ошибку\nИтог: ошибки. Упражнение говорит: «Исправьте ошибку».\nreason: Нет нужного отрезка из точки C\n"},
      {"equilateral", "ivanova", "code: 1\nverdict: Чертеж верный\nИтог: верно. Упражнение говорит: «Чертеж верный».\n"},
      {"equilateral", "petrov",
       "code: 2\nverdict: Исправьте ошибку\nИтог: ошибки. Упражнение говорит: «Исправьте ошибку».\nreason: AC не равно AB\n"},
      {"hypotenuse", "ivanova", "code: 1\nverdict: Чертеж верный\nИтог: верно. Упражнение говорит: «Чертеж верный».\n"},
      {"hypotenuse", "petrov",
       "code: 2\nverdict: Исправьте ошибку\nИтог: ошибки. Упражнение говорит: «Исправьте ошибку».\nreason: Лишняя отметка: отрезок AB\n"},
  };
  for (const auto& c : cases) {
    Outcome r = Check(c.page, c.user);
    // The status is 0 for petrov's wrong work too: it tells that the grading ran, and the code
    // line tells how the work was graded.
    EXPECT_EQ(r.rc, 0) << c.page << " " << c.user << "\n" << r.out;
    EXPECT_TRUE(Has(r.out, c.out)) << c.page << " " << c.user << "\n" << r.out;
  }
  // Compared whole: one CRLF line per exercise, in the order the cases above graded them, with the
  // page's path below content, without .htm and with backslashes, as the key.
  EXPECT_EQ(t.Read("users/ivanova/results.txt"),
            "geometry\\constructions\\median=1\r\ngeometry\\constructions\\equilateral=1\r\n"
            "geometry\\constructions\\hypotenuse=1\r\n");
  EXPECT_TRUE(Has(t.Read("users/petrov/results.txt"), "geometry\\constructions\\median=2\r\n"));
}

TEST_F(CheckCommand, WithoutSavedWorkNothingIsGradedOrRecorded) {
  // The folder has to exist, or the run would be refused for an absent pupil and never reach the
  // case of a pupil without work, which has its own status 3.
  std::filesystem::create_directories(t.path() / "users/sidorov");
  Outcome r = Check("equilateral", "sidorov");
  EXPECT_EQ(r.rc, 3) << r.out;
  EXPECT_TRUE(Has(r.out, "у ученика «sidorov» нет сохранённой работы")) << r.out;
  EXPECT_FALSE(Has(r.out, "code:")) << r.out;
  EXPECT_FALSE(t.Exists("users/sidorov/results.txt"));
  EXPECT_FALSE(t.Exists("users/sidorov/history.txt"));
  // Looking for the saved work must not create the folders it would be in.
  EXPECT_FALSE(t.Exists("users/sidorov/geometry"));
}

TEST_F(CheckCommand, OriginalGradesTheExerciseAsDeliveredAndRecordsNothing) {
  const std::string page = Quote(t("content/geometry/constructions/equilateral.htm"));
  std::filesystem::create_directories(t.path() / "users/sidorov");
  // For a pupil without work, for one whose saved work is right, and for an
  // author who names no pupil: always the exercise itself.
  for (const std::string user : {"sidorov", "ivanova", ""}) {
    Outcome r = Vexlo("check " + page + " equilateral.geo --original" + (user.empty() ? "" : " --user " + user));
    EXPECT_EQ(r.rc, 0) << user << "\n" << r.out;
    // ivanova's saved equilateral earns code 1 when graded, so code 2 here for her as well shows
    // that the saved work was not used.
    EXPECT_TRUE(Has(r.out, "code: 2\nverdict: Не вижу точки C...\n")) << user << "\n" << r.out;
  }
  for (const char* user : {"sidorov", "ivanova", "unknown"}) {
    EXPECT_FALSE(t.Exists(std::string("users/") + user + "/results.txt")) << user;
    EXPECT_FALSE(t.Exists(std::string("users/") + user + "/history.txt")) << user;
  }
  EXPECT_FALSE(t.Exists("users/sidorov/geometry"));
  // No case passes this name; it guards the run without --user, which must not leave a folder for
  // a made-up pupil.
  EXPECT_FALSE(t.Exists("users/unknown"));
}

TEST_F(CheckCommand, EveryGradingIsAnAttemptInTheHistory) {
  // petrov's wrong work, then corrected: results.txt keeps the 2, the
  // history and vexlo results --history tell the rest.
  ASSERT_EQ(Check("median", "petrov").rc, 0);
  // ivanova's saved median grades as 1, so putting it in place of petrov's turns his second
  // attempt into a right one.
  t.Write("users/petrov/geometry/constructions/median.files/median.geo",
          t.Read("users/ivanova/geometry/constructions/median.files/median.geo"));
  ASSERT_EQ(Check("median", "petrov").rc, 0);
  EXPECT_TRUE(Has(t.Read("users/petrov/results.txt"), "geometry\\constructions\\median=2\r\n"));
  const std::string history = t.Read("users/petrov/history.txt");
  // The match begins at the tab because another field stands before the key on each line.
  EXPECT_TRUE(Has(history, "\tgeometry\\constructions\\median\t2\tcheck\r\n")) << history;
  EXPECT_TRUE(Has(history, "\tgeometry\\constructions\\median\t1\tcheck\r\n")) << history;

  Outcome r = Vexlo("results --user petrov --history " + Quote(t("content/geometry/constructions/median.htm")) + " " +
                    Quote(t("content/geometry/constructions/hypotenuse.htm")));
  EXPECT_EQ(r.rc, 0) << r.out;
  // The kept 2 followed by a later 1 gives the mark after the code. The two spaces after the line
  // break begin the indented list of attempts.
  EXPECT_TRUE(Has(r.out, "geometry\\constructions\\median=2 исправлено\n  ")) << r.out;
  // The indent after this line break shows that another attempt follows the 2; the next check
  // finds the 1 directly before the next key, so the attempts are listed oldest first. An exercise
  // never graded shows a dash for its code.
  EXPECT_TRUE(Has(r.out, " 2 check\n  ")) << r.out;
  EXPECT_TRUE(Has(r.out, " 1 check\ngeometry\\constructions\\hypotenuse=—\n")) << r.out;
  // Without --history the output stays KEY=CODE.
  r = Vexlo("results --user petrov " + Quote(t("content/geometry/constructions/median.htm")));
  EXPECT_EQ(r.out, "geometry\\constructions\\median=2\n");
}

TEST_F(CheckCommand, APupilWhoIsNotThereIsRefused) {
  // The empty name leaves out --user, which is accepted only together with --original; here it has
  // to fail.
  for (const char* user : {"", "nobody"}) {
    Outcome r = Check("median", user);
    EXPECT_NE(r.rc, 0) << user << "\n" << r.out;
    EXPECT_FALSE(Has(r.out, "code:")) << r.out;
  }
  EXPECT_FALSE(t.Exists("users/nobody"));
  EXPECT_FALSE(t.Exists("users/unknown"));
}

TEST_F(CheckCommand, BrokenCriteriaAreReportedAndNothingIsRecorded) {
  const std::string criteria = "content/geometry/constructions/median.files/median.geo.3";
  // Read before the loop, since each round overwrites the file. The second case is broken only
  // while the criteria are longer than 150 bytes; a shorter file would come back whole from
  // substr.
  const std::string whole = t.Read(criteria);
  for (const std::string& broken : {std::string(), whole.substr(0, 150)}) {
    t.Write(criteria, broken);
    Outcome r = Check("median", "petrov");
    EXPECT_EQ(r.rc, 1) << r.out;
    EXPECT_TRUE(Has(r.out, "median.geo.3")) << r.out;
    EXPECT_FALSE(Has(r.out, "verdict:")) << r.out;
    EXPECT_FALSE(t.Exists("users/petrov/results.txt")) << r.out;
  }
}

TEST_F(CheckCommand, ALinkPlantedInThePupilsFolderIsRefused) {
  t.Write("secret.txt", "secret");
  // The link has a real target, so a write that followed it would succeed and change secret.txt;
  // the last check would show that.
  std::filesystem::create_symlink(t.path() / "secret.txt", t.path() / "users/petrov/results.txt");
  Outcome r = Check("median", "petrov");
  EXPECT_EQ(r.rc, 1) << r.out;
  EXPECT_TRUE(Has(r.out, "results.txt")) << r.out;
  EXPECT_EQ(t.Read("secret.txt"), "secret");
}

TEST_F(CheckCommand, AllGradesEveryPupilOfTheCourse) {
  namespace fs = std::filesystem;
  fs::create_directories(t.path() / "users/sidorov");                // no saved work
  fs::create_directories(t.path() / "users/.trash/geometry");        // hidden: no pupil
  t.Write("users/notes.txt", "not a pupil");
  const std::string all = "check " + Quote(t("content/geometry/constructions/median.htm")) + " median.geo --all";
  Outcome r = Vexlo(all);
  EXPECT_EQ(r.rc, 0) << r.out;
  // The hidden folder and the plain file are not counted: 3 pupils are 1 right, 1 with errors, 0
  // with nothing to check and 1 without saved work. A pupil without work does not make the status
  // fail.
  EXPECT_TRUE(Has(r.out, "ivanova\t1\tЧертеж верный\npetrov\t2\tИсправьте ошибку\n"
                         "sidorov\t-\tнет сохранённой работы\n"
                         "Итог: учеников 3; верно 1, ошибки 1, нечего проверять 0; без сохранённой работы 1; "
                         "не проверено из-за ошибок 0.\n"))
      << r.out;
  EXPECT_EQ(t.Read("users/ivanova/results.txt"), "geometry\\constructions\\median=1\r\n");
  EXPECT_TRUE(Has(t.Read("users/petrov/history.txt"), "\tgeometry\\constructions\\median\t2\tcheck\r\n"));
  EXPECT_FALSE(t.Exists("users/sidorov/results.txt"));
  EXPECT_FALSE(t.Exists("users/sidorov/geometry"));

  // A pupil folder that is a link is refused, the others still graded, and
  // the status says that not everyone was.
  fs::create_directory_symlink(t.path() / "users/ivanova", t.path() / "users/linked");
  r = Vexlo(all);
  EXPECT_EQ(r.rc, 1) << r.out;
  EXPECT_TRUE(Has(r.out, "linked\t-\tошибка: ")) << r.out;
  EXPECT_TRUE(Has(r.out, "ivanova\t1\t")) << r.out;
  EXPECT_TRUE(Has(r.out, "не проверено из-за ошибок 1.\n")) << r.out;
  // Still a single line after the second run: grading the same exercise again adds no second entry
  // for its key.
  EXPECT_EQ(t.Read("users/ivanova/results.txt"), "geometry\\constructions\\median=1\r\n");

  // What --all cannot be combined with, and a page outside a course.
  t.Write("loose/page.htm", "");
  // Options that exclude each other are a usage error, status 2; a page outside a course is found
  // out only when the command runs, status 1.
  const struct {
    std::string args;
    int rc;
  } refusals[] = {
      {all + " --user ivanova", 2},
      {all + " --original", 2},
      {"check " + Quote(t("loose/page.htm")) + " median.geo --all", 1},
  };
  for (const auto& c : refusals) {
    r = Vexlo(c.args);
    EXPECT_EQ(r.rc, c.rc) << c.args << "\n" << r.out;
    // Both a single grading and --all print this word in their summary, so its absence shows that
    // neither took place.
    EXPECT_FALSE(Has(r.out, "Итог")) << c.args << "\n" << r.out;
  }
}

TEST_F(CheckCommand, NothingToCheckAndRefusals) {
  // An exercise without criteria, as its author tries it: code 0 and no
  // verdict.
  t.Write("content/geometry/constructions/free.files/free.geo", "40 0 0 0 0\r\n");
  t.Write("content/geometry/constructions/free.htm", "");
  Outcome r = Vexlo("check " + Quote(t("content/geometry/constructions/free.htm")) + " free.geo --original");
  EXPECT_EQ(r.rc, 0) << r.out;
  EXPECT_TRUE(Has(r.out, "code: 0\nverdict: \n")) << r.out;
  // A user that is no plain folder name, a missing exercise, bad usage.
  r = Check("median", "../ivanova");
  EXPECT_EQ(r.rc, 1) << r.out;
  EXPECT_FALSE(Has(r.out, "code:")) << r.out;
  r = Check("nosuch", "ivanova");
  EXPECT_EQ(r.rc, 1) << r.out;
  // The page and the exercise name are both required, so one argument is a usage error with status
  // 2, unlike the missing exercise above with status 1.
  r = Vexlo("check only-one-argument");
  EXPECT_EQ(r.rc, 2) << r.out;
}

}  // namespace
