// The host's answer tools run as a teacher runs them (vexlo same,
// grade-answers, answers, right-answers, results), on a copy of the sample
// course's algebra pages and on a page served over HTTP.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ScratchCourse.h"
#include "support/RunVexlo.h"
#include "support/TestHttpServer.h"

namespace {

using vexlo_test::Outcome;
using vexlo_test::Quote;

// Runs vexlo with the arguments (already quoted), feeding `input` to it;
// `out` is its standard output alone.
Outcome Vexlo(const std::string& args, const std::string& input = "") {
  // Error text is dropped, so a run that fails is expected to leave `out` empty; the tests below
  // rely on this when they check "" beside an exit code.
  return vexlo_test::RunVexlo(args, input, vexlo_test::Errors::Dropped);
}

// Exit code 0 means same and 1 different, each with its word printed; 2 means the arguments or the
// markup could not be read, and then nothing is printed.
TEST(AnswerCommands, Same) {
  // The number after the closing bracket is a tolerance. The root of 2 is about 1.4142, so 1,41 is
  // off by 0.0042 and passes within 0.01, while 1.4 is off by 0.0142 and fails. The comma in 1,41
  // is read as a decimal point.
  const struct {
    const char* args;
    const char* out;
    int rc;
  } cases[] = {
      {"'[x+y]' '[y+x]'", "same\n", 0},
      {"'[10*x]' '[x]'", "different\n", 1},
      {"'[1,41]' '[[sqrt[][2]]]0.01' --seed 4", "same\n", 0},
      {"'[1.4]' '[[sqrt[][2]]]0.01'", "different\n", 1},
      {"'[y]' '[x]'", "different\n", 1},
      {"'[x]'", "", 2},
      {"'[x]' '[x]' --seed minus", "", 2},
      {"'[sqrt(2)]' '[x]'", "", 2},  // a markup that cannot be read whole is an error
      {"'[а*h/2]' '[a*h/2]'", "same\n", 0},  // a Cyrillic «а» is a
      {"'[4a]' '[4*a]'", "same\n", 0},
      {"'[ah/2]' '[a*h/2]'", "same\n", 0},
  };
  for (const auto& c : cases) {
    Outcome r = Vexlo(std::string("same ") + c.args);
    EXPECT_EQ(r.out, c.out) << c.args;
    EXPECT_EQ(r.rc, c.rc) << c.args;
  }
}

// Google Test builds a new fixture object for each test, so answers and results stored by one test
// are not there for the next.
class SampleCourse : public ::testing::Test {
 protected:
  void SetUp() override { vexlo_test::CopySampleCourse(course.root(), {"content/algebra"}); }
  std::string Page(const std::string& name) const {
    return Quote(course("content/algebra/equations/" + name));
  }
  ScratchCourse course;
};

// The grading runs have to come first: the answers and results commands further down read what
// those runs stored.
TEST_F(SampleCourse, GradesStoresAndReadsBack) {
  const struct {
    const char* page;
    const char* options;
    const char* answers;
    const char* out;
  } cases[] = {
      {"linear.htm", "--user ivanov", "x=6\ny=5\np=[2*a+2*b]\nd=[1,41]\n",
       "верно: x=6\nверно: y=5\nверно: p=[2*a+2*b]\nверно: d=[1,41]\n0\n"},
      {"linear.htm", "--user petrov", "x=6\ny=4\np=[a*b]\nd=[1.42]\n",
       "верно: x=6\nневерно: y=4\nневерно: p=[a*b]\nверно: d=[1.42]\n2\n"},
      {"linear.htm", "--user sidorov --variant 2", "x=5\ny=6\np=[a+a+a+a]\nd=[1.73]",
       "верно: x=5\nверно: y=6\nверно: p=[a+a+a+a]\nверно: d=[1.73]\n0\n"},
      {"roots.htm", "--user ivanov", "r1=-3\r\nr2=3\r\nr3=3\r\nr4=2\r\n",
       "верно: r1=-3\nверно: r2=3\nверно: r3=3\nверно: r4=2\n0\n"},
      {"roots.htm", "--user petrov", "r1=2\nr2=3\nr3=-3\nr4=-3\n",
       "верно: r1=2\nверно: r2=3\nверно: r3=-3\nневерно: r4=-3\n1\n"},
      // A Russian keyboard, school notation, and the reasons of wrong answers.
      {"linear.htm", "--user kozlov", "х=6\ny=\np=[2(а+b)]\nd=[a,5]\n",
       "верно: х=6\nневерно: y= — не указан ответ\nверно: p=[2(а+b)]\n"
       "неверно: d=[a,5] — не понимаю запись: нет знака действия\n2\n"},
  };
  for (const auto& c : cases) {
    // The fixed seed keeps the verdicts on formulas the same from run to run. The exit code stays
    // 0 with wrong answers too; their number is the last line printed.
    Outcome r = Vexlo("grade-answers " + Page(c.page) + " " + c.options + " --seed 1", c.answers);
    EXPECT_EQ(r.rc, 0) << c.page << " " << c.options;
    EXPECT_EQ(r.out, c.out) << c.page << " " << c.options;
  }
  // The pupil's answers as the page gave them (without the file's last line break).
  EXPECT_EQ(course.Read("users/ivanov/algebra/equations/linear.files/ra.1"),
            "x=6\ny=5\np=[2*a+2*b]\nd=[1,41]\r\n");
  EXPECT_EQ(Vexlo("answers " + Page("linear.htm") + " --user ivanov").out, "x=6\ny=5\np=[2*a+2*b]\nd=[1,41]\n");
  // Answers come back in the pupil's order, the wrong one included. The right values are 2, 3, -3
  // and 3, so petrov's second -3 finds no partner left and r4 is the one error.
  EXPECT_EQ(Vexlo("answers " + Page("roots.htm") + " --user petrov").out, "r1=2\nr2=3\nr3=-3\nr4=-3\n");
  EXPECT_EQ(Vexlo("answers " + Page("roots.htm") + " --user sidorov").out, "");

  // The value is 1 after a grading without errors and 2 after petrov's gradings with one or two; a
  // dash stands for a page this pupil has no result for.
  EXPECT_EQ(Vexlo("results --user ivanov " + Page("linear.htm") + " " + Page("roots.htm") + " " +
                  Page("summary.htm")).out,
            "algebra\\equations\\linear=1\nalgebra\\equations\\roots=1\nalgebra\\equations\\summary=—\n");
  // Lines follow the order of the pages on the command line: petrov's linear page was graded first
  // but is asked for second here.
  EXPECT_EQ(Vexlo("results --user petrov " + Page("roots.htm") + " " + Page("linear.htm")).out,
            "algebra\\equations\\roots=2\nalgebra\\equations\\linear=2\n");
  EXPECT_EQ(Vexlo("results --user sidorov " + Page("linear.htm") + " " + Page("roots.htm")).out,
            "algebra\\equations\\linear=1\nalgebra\\equations\\roots=—\n");
  // Asking for the summary page's result above added no line for it to the file.
  EXPECT_EQ(course.Read("users/ivanov/results.txt"),
            "algebra\\equations\\linear=1\r\nalgebra\\equations\\roots=1\r\n");
}

TEST_F(SampleCourse, RightAnswersOfTheSamplePages) {
  EXPECT_EQ(Vexlo("right-answers " + Page("linear.htm")).out, "x=6\ny=5\np=[2*(a+b)]\nd=[[sqrt[][2]]]0.01\n");
  EXPECT_EQ(Vexlo("right-answers " + Page("linear.htm") + " --variant 2").out, "x=5\ny=6\np=[4*a]\nd=[[sqrt[][3]]]0.01\n");
  // Four lines share the name r because this page's answers are matched by value in any order; 3
  // is listed twice and so needs two answers.
  EXPECT_EQ(Vexlo("right-answers " + Page("roots.htm")).out, "r=2\nr=3\nr=-3\nr=3\n");
  EXPECT_EQ(Vexlo("right-answers " + Page("summary.htm")).out, "");
}

TEST_F(SampleCourse, AnswersFromAFileAndAFileAddress) {
  course.Write("answers.txt", "x=1\ny=5\np=[2*(b+a)]\nd=[sqrt(2)]\n");
  Outcome r = Vexlo("grade-answers " + Quote("file://" + course("content/algebra/equations/linear.htm")) + " " +
                    Quote(course("answers.txt")));
  // Two of the four answers are wrong, yet the run succeeds: the exit code tells whether grading
  // was done, not how well the pupil did.
  EXPECT_EQ(r.rc, 0);
  // x, and d: sqrt(2) at the start of a group reads as a root, not whole.
  EXPECT_EQ(r.out, "неверно: x=1\nверно: y=5\nверно: p=[2*(b+a)]\nневерно: d=[sqrt(2)] — не понимаю запись\n2\n");
  // No --user was given, so the result is stored under the name unknown.
  EXPECT_TRUE(course.Exists("users/unknown/results.txt"));
}

TEST_F(SampleCourse, Failures) {
  // Taken before the first failing run and compared after the last, so a run that leaves a new
  // file or folder behind fails the test.
  const std::string before = course.Listing();
  // Code 2 is for missing or malformed arguments, a variant of -1 or 256 among them; code 1 is for
  // a well-formed command whose user name, page or answer file cannot be used.
  const struct {
    std::string args;
    int rc;
  } cases[] = {
      {"grade-answers " + Page("linear.htm") + " --user ../ivanov", 1},         // not a folder name
      {"grade-answers " + Page("linear.htm") + " --user a/b", 1},
      {"answers " + Page("linear.htm") + " --user ..", 1},
      {"results --user /etc " + Page("linear.htm"), 1},
      {"grade-answers " + Page("linear.htm") + " --variant 256", 2},
      {"grade-answers " + Page("linear.htm") + " --variant x", 2},
      {"grade-answers " + Page("linear.htm") + " " + Quote(course("none.txt")), 1},
      {"grade-answers", 2},
      {"answers", 2},
      {"right-answers " + Page("linear.htm") + " --variant -1", 2},
      {"results --user ivanov", 2},
      {"results --user nobody " + Page("linear.htm"), 1},                        // no such pupil
      {"results --user ivanov " + Page("missing.htm"), 1},                       // no such page
      {"grade-answers " + Page("missing.htm") + " --user ivanov", 1},
      {"grade-answers " + Page("linear.htm") + " --user " + Quote("李"), 1},      // outside the code page
  };
  for (const auto& c : cases) {
    // An answer line is fed to all the cases, so that a grading case does not fail merely for want
    // of input.
    Outcome r = Vexlo(c.args, "x=6\n");
    EXPECT_EQ(r.rc, c.rc) << c.args;
    EXPECT_EQ(r.out, "") << c.args;
  }
  // More answers than the ordered file has lines.
  Outcome r = Vexlo("grade-answers " + Page("linear.htm"), "x=6\ny=5\np=[1]\nd=[1]\ne=5\n");
  // The page has four right lines, x, y, p and d, so the fifth answer e has nothing to be compared
  // with and the whole run fails instead of counting an error.
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(course.Listing(), before);
}

TEST(AnswerCommands, GradesAWebPage) {
  TestHttpServer server;
  // Just the unordered file ra.0 is set up, neither ra.1 nor the page itself, so grading has to
  // manage with the right values alone.
  server.Serve("/kurs/content/algebra/equations/roots.files/ra.0", "r=2\r\nr=3\r\n");
  const std::string page = server.Url("/kurs/content/algebra/equations/roots.htm");
  Outcome r = Vexlo("grade-answers " + Quote(page) + " --user ivanov", "r1=3\nr2=5\n");
  EXPECT_EQ(r.rc, 0);
  // r1=3 matches the second right value, as order and names do not count; 5 matches none, which
  // gives one error.
  EXPECT_EQ(r.out, "верно: r1=3\nневерно: r2=5\n1\n");
  auto req = server.Requests();
  // Both file names must have been asked for; the order of the two requests is not checked.
  EXPECT_NE(std::find(req.begin(), req.end(), "/kurs/content/algebra/equations/roots.files/ra.0"), req.end());
  EXPECT_NE(std::find(req.begin(), req.end(), "/kurs/content/algebra/equations/roots.files/ra.1"), req.end());
  // A web page keeps no answers here.
  EXPECT_EQ(Vexlo("answers " + Quote(page) + " --user ivanov").out, "");
}

}  // namespace
