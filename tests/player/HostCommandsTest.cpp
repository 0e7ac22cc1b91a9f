// The host's player commands, run as a user runs them: vexlo where, vexlo
// open and vexlo demo.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "support/TestFolder.h"
#include "support/RunVexlo.h"

namespace {

using vexlo_test::Has;
using vexlo_test::Outcome;
using vexlo_test::Quote;

// Returns both the exit code (rc) and the printed text (out), which the tests below check side by
// side.
Outcome Vexlo(const std::string& args) { return vexlo_test::RunVexlo(args); }

TEST(HostCommandsTest, WherePrintsTheCourseLayout) {
  // The page lies two folders below "content", so a full layout can be worked out: the part after
  // it names the result, and "users" stands beside it. The drive goes, and the letters become
  // small.
  Outcome r = Vexlo("where " + Quote("C:\\Kurs\\Content\\Alg\\T1\\Page.htm") + " --user ivanov");
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(r.out,
            "RelName: alg\\t1\\page\n"
            "UserRoot: /kurs/users/ivanov/\n"
            "PageFilesDir: /kurs/content/alg/t1/page.files/\n"
            "UserFilesDir: /kurs/users/ivanov/alg/t1/page.files/\n");

  // With only one folder between "content" and the page there is no course layout: the result name
  // and the user root stay empty, and the pupil's files go under the page's own folder. No --user
  // was given, hence "unknown".
  r = Vexlo("where " + Quote("C:\\content\\x\\page.htm"));
  EXPECT_EQ(r.out,
            "RelName: \nUserRoot: \nPageFilesDir: /content/x/page.files/\n"
            "UserFilesDir: /content/x/page.files/unknown/\n");

  // A page given as a path or a file: address.
  TestFolder t;
  t.Write("kurs/content/sec/top/p.htm", "");
  // Both spellings of the same page must give the same answer.
  for (const std::string& page : {t("kurs/content/sec/top/p.htm"), "file://" + t("kurs/content/sec/top/p.htm")}) {
    r = Vexlo("where " + Quote(page) + " --user petrov");
    EXPECT_EQ(r.rc, 0) << r.out;
    EXPECT_TRUE(Has(r.out, "RelName: sec\\top\\p\n")) << r.out;
    EXPECT_TRUE(Has(r.out, "UserFilesDir: " + t("kurs/users/petrov/sec/top/p.files/") + "\n")) << r.out;
  }
}

TEST(HostCommandsTest, WhereAndOpenRefuseWhatLeadsOutside) {
  Outcome r = Vexlo("where " + Quote("C:\\k\\content\\a\\b\\p.htm") + " --user ..");
  EXPECT_EQ(r.rc, 1);
  EXPECT_TRUE(Has(r.out, "идентификатор пользователя")) << r.out;
  // A web address is refused although its path has the shape of a course page.
  r = Vexlo("where http://site/content/a/b/p.htm");
  EXPECT_EQ(r.rc, 1);

  TestFolder t;
  t.Write("content/a/b/p.htm", "");
  r = Vexlo("open " + Quote(t("content/a/b/p.htm")) + " x.geo --user " + Quote("a/b"));
  EXPECT_EQ(r.rc, 1);
  EXPECT_TRUE(Has(r.out, "идентификатор пользователя")) << r.out;
  // Four steps up from content/a/b/p.files pass b, a and content and end in the test folder
  // itself, so x.geo would lie outside the content.
  r = Vexlo("open " + Quote(t("content/a/b/p.htm")) + " " + Quote("../../../../x.geo"));
  EXPECT_EQ(r.rc, 1);
  r = Vexlo("open " + Quote(t("content/a/b/p.htm")) + " x.xyz");
  EXPECT_EQ(r.rc, 1);
  EXPECT_TRUE(Has(r.out, "Неизвестный тип упражнения «xyz»")) << r.out;
  // None of the refused calls may leave a pupil's folder behind.
  EXPECT_FALSE(t.Exists("users"));
}

// The tools speak Russian: the list of commands, a wrong call, an unknown command.
TEST(HostCommandsTest, HelpAndMistakesAreInRussian) {
  Outcome r = Vexlo("--help");
  EXPECT_EQ(r.rc, 0);
  EXPECT_TRUE(Has(r.out, "Вызов: vexlo КОМАНДА")) << r.out;
  for (const char* summary : {"vexlo open СТРАНИЦА УПРАЖНЕНИЕ", "рисует файл упражнения", "открывает пример курса"})
    EXPECT_TRUE(Has(r.out, summary)) << summary;
  for (const char* english : {"usage", "opens ", "draws ", "evaluates ", "reads a formula"})
    EXPECT_FALSE(Has(r.out, english)) << english;
  // Grouped for pupils, course authors and teachers, in that order.
  const size_t pupils = r.out.find("\nУченику:\n"), authors = r.out.find("\nАвтору курса:\n"),
               teachers = r.out.find("\nУчителю:\n");
  // Checking the last heading is enough: a missing one gives npos, the largest size_t, so a lost
  // pupils' or authors' heading fails one of the two comparisons below.
  ASSERT_NE(teachers, std::string::npos) << r.out;
  EXPECT_LT(pupils, authors);
  EXPECT_LT(authors, teachers);
  EXPECT_GT(r.out.find("vexlo report "), teachers);
  EXPECT_GT(r.out.find("vexlo browse "), pupils);
  EXPECT_LT(r.out.find("vexlo browse "), authors);
  // No Latin word but the program's and the commands' names, options, file
  // name extensions and the keys that other programs read in the output.
  std::string rest = r.out;
  // The two literals join into one pattern, and the bar that ends the first keeps their
  // alternatives apart. A command's name is allowed only after "vexlo" at the start of a line with
  // two spaces before it; the same word inside a summary still counts as Latin.
  static const std::regex allowed(
      R"((^|\n)  vexlo [a-z-]+|\b[Vv]exlo\b|--?[a-z][a-z-]*|\.(png|html|csv|js|txt)\b|[a-z]+\.txt|)"
      R"(\b(code|verdict|value|error|same|different)\b)");
  // A space takes the place of each match so that the texts on both sides don't run together into
  // a new word.
  rest = std::regex_replace(rest, allowed, " ");
  std::smatch latin;
  EXPECT_FALSE(std::regex_search(rest, latin, std::regex("[A-Za-z]+"))) << latin.str() << "\n" << rest;

  r = Vexlo("frobnicate");
  // A wrong call ends with 2, while a request that was understood but refused ends with 1, as in
  // the test above.
  EXPECT_EQ(r.rc, 2);
  EXPECT_TRUE(Has(r.out, "неизвестная команда «frobnicate»")) << r.out;
  r = Vexlo("render");
  EXPECT_EQ(r.rc, 2);
  EXPECT_TRUE(Has(r.out, "Вызов: vexlo render ФАЙЛ")) << r.out;
  r = Vexlo("report");
  EXPECT_EQ(r.rc, 2);
  EXPECT_TRUE(Has(r.out, "Вызов: vexlo report ПАПКА_КУРСА")) << r.out;
  r = Vexlo("render --size 0x5 a.geo");
  EXPECT_TRUE(Has(r.out, "не размер")) << r.out;
  r = Vexlo("expr x x=abc");
  EXPECT_TRUE(Has(r.out, "не ИМЯ=ЧИСЛО")) << r.out;
}

TEST(HostCommandsTest, DemoListsTheCoursePagesAndSavesPictures) {
  TestFolder shots;
  Outcome r = Vexlo("demo --course " + Quote(std::string(VEXLO_TEST_DATA) + "/player/democourse") + " --screenshot " +
                Quote(shots()));
  // Only pages two folders below content that name their exercise are listed.
  EXPECT_TRUE(Has(r.out, "страниц с упражнениями: 2")) << r.out;
  EXPECT_TRUE(Has(r.out, "sec/top/odd (odd.xyz): ОШИБКА: неизвестный тип упражнения «xyz»")) << r.out;
  // Either outcome is accepted for this page, with the geometry form available or not; the picture
  // check at the end follows whichever was printed.
  EXPECT_TRUE(Has(r.out, "sec/top/tri (tri.geo): тип «geo» пока не поддерживается") ||
              Has(r.out, "sec/top/tri (tri.geo): загружено, сохранено"))
      << r.out;
  EXPECT_FALSE(Has(r.out, "plain")) << r.out;
  EXPECT_EQ(r.rc, 1);  // the unknown type is the page's mistake
  EXPECT_TRUE(shots.Exists("course.png"));
  // Compares two truth values: the page's picture exists exactly when the page was reported as
  // loaded and saved. A slash in the page's name becomes an underscore in the file's.
  EXPECT_EQ(shots.Exists("sec_top_tri.png"), Has(r.out, "sec/top/tri (tri.geo): загружено, сохранено"));
}

TEST(HostCommandsTest, TheSampleCourseRunsWithoutFailures) {
  TestFolder shots;
  Outcome r = Vexlo("demo --course " + Quote(std::string(VEXLO_SOURCE_DIR) + "/examples/course") + " --screenshot " +
                Quote(shots()));
  EXPECT_EQ(r.rc, 0) << r.out;
  EXPECT_TRUE(Has(r.out, "intro/start/welcome (welcome.geo)")) << r.out;
  EXPECT_TRUE(Has(r.out, "с ошибками: 0\n")) << r.out;
}

// Every command that takes a course, a page or a file takes it as any Linux
// tool does: relative to the working folder, whatever the folder names hold
// (a course on the desktop: "Рабочий стол/Курс 7 класс").
TEST(HostCommandsTest, EveryCommandTakesRelativePathsFromAnotherWorkingFolder) {
  namespace fs = std::filesystem;
  TestFolder t;
  // Spaces and Cyrillic letters in both folder names are the point: an argument split at a space
  // or a badly converted name would fail here.
  const fs::path root = t.path() / "Рабочий стол" / "Курс 7 класс";
  const fs::path sample = fs::path(VEXLO_SOURCE_DIR) / "examples/course";
  fs::create_directories(root);
  // Several commands below write into the course, so they get a copy and the sample stays as it
  // is.
  fs::copy(sample / "content", root / "content", fs::copy_options::recursive);
  fs::copy(sample / "users", root / "users", fs::copy_options::recursive);
  // This also creates the folder that the commands start in. Of the two answers y=4 is the wrong
  // one, which grade-answers has to report.
  t.Write("elsewhere/answers.txt", "x=6\ny=4\n");
  // Relative to "elsewhere", not to the folder the test itself runs in.
  const std::string rel = "../Рабочий стол/Курс 7 класс/";
  const std::string median = rel + "content/geometry/constructions/median.htm";
  const std::string linear = rel + "content/algebra/equations/linear.htm";
  const std::string solids = rel + "content/space/solids/solids.files/";
  struct Case {
    std::string args;
    // Left empty where no particular text is expected; the exit code then decides.
    std::string output;  // a part of what it prints
  };
  // The cases share one course and run in this order, so a command sees what the earlier ones
  // wrote.
  const Case cases[] = {
      {"where " + Quote(median) + " --user ivanova", "RelName: geometry\\constructions\\median\n"},
      {"check " + Quote(median) + " median.geo --user ivanova", "code: 1\n"},
      {"results --user ivanova " + Quote(median), "geometry\\constructions\\median"},
      {"grade-answers " + Quote(linear) + " answers.txt --user ivanova", "неверно: y=4"},
      {"answers " + Quote(linear) + " --user ivanova", "x=6"},
      {"right-answers " + Quote(linear), "p=[2*(a+b)]"},
      {"render " + Quote(rel + "content/geometry/constructions/median.files/median.geo") + " -o median.png",
       "median.png"},
      {"report " + Quote(rel) + " --html journal.html", ""},
      {"test-course " + Quote(rel), ""},
      {"new-page " + Quote(rel + "content/geometry/constructions/extra.htm") + " --type geo", ""},
      // Last: it writes the solids' criteria anew from the model.
      {"make-criteria " + Quote(solids + "solids.spa") + " " + Quote(solids + "tests/right.spa"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    // The shell changes the folder for the child only, so the test's own working folder stays put.
    // The inner Quote calls protect single paths, and the outer one makes the whole script one
    // argument of -c. With && a failed cd stops the run instead of starting the program in the
    // wrong folder, and exec makes the program's exit code the one returned.
    const Outcome r = vexlo_test::RunProgram(
        "sh", "-c " + Quote("cd " + Quote(t("elsewhere")) + " && exec " + Quote(VEXLO_BIN) + " " + c.args));
    EXPECT_EQ(r.rc, 0) << r.out;
    EXPECT_TRUE(Has(r.out, c.output)) << r.out;
  }
  // A bare output name belongs to the working folder, not to the folder of the exercise or the
  // course.
  EXPECT_TRUE(t.Exists("elsewhere/median.png"));
  EXPECT_TRUE(t.Exists("elsewhere/journal.html"));
  // The new page, by contrast, was named through "../" and so must appear inside the copied
  // course.
  EXPECT_TRUE(fs::exists(root / "content/geometry/constructions/extra.htm"));
}

}  // namespace
