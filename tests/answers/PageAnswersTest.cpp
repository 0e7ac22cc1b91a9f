// The page's answer operations on a scratch course: grading with the pupil's
// answer file and the stored result, reading back answers, right answers and
// results, and the failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ScratchCourse.h"
#include "platform/Errors.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "answers/Answers.h"

namespace {

const std::string kKey = "alg\\t1\\page";

struct CheckCase {
  const char* what;
  const char* ordered;    // page.files/ra.1 (nullptr: none)
  const char* unordered;  // page.files/ra.0
  const char* variant2;   // page.files/ra-2.1
  std::string answer;
  int numVar;
  int errors;
  const char* code;        // stored for the page in results.txt
  const char* pupilFile;   // the pupil's answer file written (nullptr: none)
  friend void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.what; }
};

class CheckAnswersCases : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckAnswersCases, GradesWritesAndStores) {
  const CheckCase& c = GetParam();
  ScratchCourse course;
  if (c.ordered) course.Write(course.PageFile("ra.1"), c.ordered);
  if (c.unordered) course.Write(course.PageFile("ra.0"), c.unordered);
  if (c.variant2) course.Write(course.PageFile("ra-2.1"), c.variant2);
  vx::RandSeed(1);

  EXPECT_EQ(vx::CheckPageAnswers(c.answer, course.PageUrl(), "ivanov", std::uint8_t(c.numVar)), c.errors);

  EXPECT_EQ(course.Read("users/ivanov/results.txt"), kKey + "=" + c.code + "\r\n");
  for (const char* name : {"ra.1", "ra.0", "ra-2.1", "ra-2.0"}) {
    bool expected = c.pupilFile && std::string(c.pupilFile) == name;
    EXPECT_EQ(course.Exists(course.PupilFile("ivanov", name)), expected) << name;
  }
  if (c.pupilFile) {
    EXPECT_EQ(course.Read(course.PupilFile("ivanov", c.pupilFile)), c.answer + "\r\n");
  }
  // Nothing else is written: the results file with its history and at most the answer file.
  std::string written;
  for (const auto& line : vx::SplitLines(course.Listing()))
    if (line.rfind("users/", 0) == 0 && line.find(".lock") == std::string::npos) written += line + "\n";
  std::string expected = "users/ivanov/";
  expected = (c.pupilFile ? expected + "alg/t1/page.files/" + c.pupilFile + "\n" : "") + expected + "history.txt\n" +
             expected + "results.txt\n";
  EXPECT_EQ(written, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, CheckAnswersCases,
    ::testing::Values(
        CheckCase{"no right-answer file", nullptr, nullptr, nullptr, "a=1", 0, 0, "0", nullptr},
        CheckCase{"ordered, all right", "a=1\r\nb=2\r\n", nullptr, nullptr, "a=1\r\nb=2", 0, 0, "1", "ra.1"},
        CheckCase{"ordered, one wrong", "a=1\r\nb=2\r\n", nullptr, nullptr, "a=1\r\nb=5", 0, 1, "2", "ra.1"},
        CheckCase{"answer lines split at LF and CR", "a=1\r\nb=2\r\nc=3\r\n", nullptr, nullptr, "a=1\nb=2\rc=3",
                  0, 0, "1", "ra.1"},
        CheckCase{"ordered with a formula", "s=[x*x]\r\nn=4\r\n", nullptr, nullptr, "s=[[powr[x][2]]]\r\nn=4", 0, 0,
                  "1", "ra.1"},
        CheckCase{"unordered only", nullptr, "r=2\r\nr=3\r\n", nullptr, "x1=3\r\nx2=2", 0, 0, "1", "ra.0"},
        CheckCase{"unordered, one missing", nullptr, "r=2\r\nr=3\r\n", nullptr, "x1=3\r\nx2=4", 0, 1, "2", "ra.0"},
        CheckCase{"both files: errors add up, the pupil's file is ra.1", "a=1\r\nb=2\r\n", "r=1\r\nr=9\r\n",
                  nullptr, "a=1\r\nb=3", 0, 2, "2", "ra.1"},
        CheckCase{"both files: an error of the unordered one alone", "a=1\r\nb=2\r\n", "r=9\r\n", nullptr,
                  "a=1\r\nb=2", 0, 1, "2", "ra.1"},
        CheckCase{"a variant uses its own file; the pupil's file has no number", "a=1\r\n", nullptr, "a=2\r\n",
                  "a=2", 2, 0, "1", "ra.1"},
        CheckCase{"a variant without its file has nothing to check", "a=1\r\n", nullptr, nullptr, "a=1", 2, 0, "0",
                  nullptr},
        CheckCase{"names and values written as given", "a=1\r\n", nullptr, nullptr,
                  "..\\..\\evil=../../results.txt", 0, 1, "2", "ra.1"}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return "case" + std::to_string(info.index); });

TEST(CheckAnswers, ResultIsForcedAndOtherKeysKept) {
  ScratchCourse course;
  course.Write(course.PageFile("ra.1"), "a=1\r\n");
  course.Write("users/ivanov/results.txt", "geo\\t2\\other=1\r\nALG\\T1\\PAGE=2\r\n");
  EXPECT_EQ(vx::CheckPageAnswers("a=1", course.PageUrl(), "ivanov", 0), 0);
  EXPECT_EQ(course.Read("users/ivanov/results.txt"), "geo\\t2\\other=1\r\nALG\\T1\\PAGE=1\r\n");
  // A forced store also lowers a right result to an error.
  EXPECT_EQ(vx::CheckPageAnswers("a=7", course.PageUrl(), "ivanov", 0), 1);
  EXPECT_EQ(course.Read("users/ivanov/results.txt"), "geo\\t2\\other=1\r\nALG\\T1\\PAGE=2\r\n");
}

TEST(CheckAnswers, UserIdentifier) {
  ScratchCourse course;
  course.Write(course.PageFile("ra.1"), "a=1\r\n");
  // Trimmed, and empty is "unknown".
  EXPECT_EQ(vx::CheckPageAnswers("a=1", course.PageUrl(), "  petrov ", 0), 0);
  EXPECT_TRUE(course.Exists(course.PupilFile("petrov", "ra.1")));
  EXPECT_EQ(vx::CheckPageAnswers("a=1", course.PageUrl(), "", 0), 0);
  EXPECT_EQ(course.Read("users/unknown/results.txt"), kKey + "=1\r\n");
  // Anything but one plain folder name is refused before a file is touched.
  const std::string before = course.Listing();
  for (const char* bad : {"..", ".", "../ivanov", "a/b", "a\\b", "c:x", "/etc"}) {
    EXPECT_THROW(vx::CheckPageAnswers("a=1", course.PageUrl(), bad, 0), EVexloError) << bad;
    EXPECT_THROW(vx::PupilAnswers(course.PageUrl(), bad, 0), EVexloError) << bad;
    EXPECT_THROW(vx::PageResults(course.PageUrl(), bad), EVexloError) << bad;
  }
  EXPECT_EQ(course.Listing(), before);
}

TEST(CheckAnswers, MoreAnswersThanRightLinesFailsAndWritesNothing) {
  ScratchCourse course;
  course.Write(course.PageFile("ra.1"), "a=1\r\n");
  const std::string before = course.Listing();
  EXPECT_THROW(vx::CheckPageAnswers("a=1\r\nb=2", course.PageUrl(), "ivanov", 0), EVexloError);
  EXPECT_EQ(course.Listing(), before);
}

TEST(CheckAnswers, PageAddressForms) {
  ScratchCourse course;
  course.Write(course.PageFile("ra.1"), "a=1\r\n");
  // A plain path and a file: address with one slash, and the page's name in
  // capitals: the same page.
  EXPECT_EQ(vx::CheckPageAnswers("a=1", course("content/alg/t1/page.htm"), "u1", 0), 0);
  EXPECT_EQ(vx::CheckPageAnswers("a=1", "file:" + course("Content/ALG/t1/Page.htm"), "u2", 0), 0);
  EXPECT_EQ(course.Read("users/u1/results.txt"), kKey + "=1\r\n");
  EXPECT_EQ(course.Read("users/u2/results.txt"), kKey + "=1\r\n");
  // No address at all names no page.
  EXPECT_THROW(vx::CheckPageAnswers("a=1", "", "ivanov", 0), EVexloError);
  // ".." folders that would lead the pupil's files out of his folder.
  course.Write("content/alg/p.files/ra.1", "a=1\r\n");
  course.Write("content/p.files/ra.1", "a=1\r\n");
  const std::string before = course.Listing();
  EXPECT_THROW(vx::CheckPageAnswers("a=1", course.PageUrl("content/../../p.htm"), "ivanov", 0), EVexloError);
  EXPECT_THROW(vx::PupilAnswers(course.PageUrl("content/../../p.htm"), "ivanov", 0), EVexloError);
  EXPECT_EQ(course.Listing(), before);
}

TEST(CheckAnswers, PageOutsideACourse) {
  ScratchCourse course;
  course.Write("loose/page.htm", "<html></html>");
  course.Write("loose/page.files/ra.1", "a=1\r\n");
  EXPECT_EQ(vx::CheckPageAnswers("a=2", course.PageUrl("loose/page.htm"), "ivanov", 0), 1);
  // The pupil's answers go into the page's folder, under his name; no result.
  EXPECT_EQ(course.Read("loose/page.files/ivanov/ra.1"), "a=2\r\n");
  EXPECT_FALSE(course.Exists("users"));
  EXPECT_EQ(vx::PupilAnswers(course.PageUrl("loose/page.htm"), "ivanov", 0), "a=2\r\n");
}

TEST(CheckAnswers, AnswerFileThatCannotBeWrittenIsReportedAfterTheResultIsStored) {
  ScratchCourse course;
  course.Write(course.PageFile("ra.1"), "a=1\r\n");
  // A folder where the pupil's answer file should be.
  std::filesystem::create_directories(course(course.PupilFile("ivanov", "ra.1")));
  try {
    vx::CheckPageAnswers("a=1", course.PageUrl(), "ivanov", 0);
    ADD_FAILURE() << "the failure to keep the answers was not reported";
  } catch (const EInOutError& e) {
    EXPECT_NE(std::string(e.what()).find("ra.1"), std::string::npos) << e.what();
  }
  EXPECT_EQ(course.Read("users/ivanov/results.txt"), kKey + "=1\r\n");
}

TEST(CheckAnswers, AStoredCodeThatIsNoNumberIsReplacedByTheForcedStore) {
  ScratchCourse course;
  course.Write(course.PageFile("ra.1"), "a=1\r\n");
  course.Write("users/ivanov/results.txt", "alg\\t1\\page=abc\r\n");
  EXPECT_EQ(vx::CheckPageAnswers("a=1", course.PageUrl(), "ivanov", 0), 0);
  EXPECT_EQ(course.Read("users/ivanov/results.txt"), kKey + "=1\r\n");
}

TEST(CheckAnswers, ThePageMustExistAndItsAddressBeClean) {
  ScratchCourse course;
  course.Write(course.PageFile("ra.1"), "a=1\r\n");
  course.Write("content/alg/t1/page2.files/ra.1", "a=1\r\n");
  const std::string before = course.Listing();
  for (const std::string& bad :
       {course.PageUrl("content/alg/t1/page2.htm"),                   // no such page
        course.PageUrl() + "\r\nalg\\t1\\x=1",                       // a line break forges a line
        course.PageUrl("content/alg/t1/pa=ge.htm")}) {
    EXPECT_THROW(vx::CheckPageAnswers("a=1", bad, "ivanov", 0), EVexloError) << bad;
    EXPECT_THROW(vx::PupilAnswers(bad, "ivanov", 0), EVexloError) << bad;
    EXPECT_THROW(vx::PageRightAnswers(bad, 0), EVexloError) << bad;
  }
  EXPECT_EQ(course.Listing(), before);
  // The page's own query (?user=...) is no part of its file.
  EXPECT_EQ(vx::CheckPageAnswers("a=1", course.PageUrl() + "?user=ivanov", "ivanov", 0), 0);
  EXPECT_EQ(course.Read("users/ivanov/results.txt"), kKey + "=1\r\n");
}

TEST(Answers, PupilAnswers) {
  ScratchCourse course;
  EXPECT_EQ(vx::PupilAnswers(course.PageUrl(), "ivanov", 0), "");
  course.Write(course.PageFile("ra.0"), "r=1\r\n");
  vx::CheckPageAnswers("x=1\ny=2", course.PageUrl(), "ivanov", 0);
  // The whole text, each line with CR LF.
  EXPECT_EQ(vx::PupilAnswers(course.PageUrl(), "ivanov", 0), "x=1\r\ny=2\r\n");
  // A variant finds the file CheckAnswers wrote for it (without the number)...
  EXPECT_EQ(vx::PupilAnswers(course.PageUrl(), "ivanov", 4), "x=1\r\ny=2\r\n");
  // ...unless a file with the variant's name is there.
  course.Write(course.PupilFile("ivanov", "ra-4.0"), "v=4");
  EXPECT_EQ(vx::PupilAnswers(course.PageUrl(), "ivanov", 4), "v=4\r\n");
  // ra.1 comes before ra.0.
  course.Write(course.PupilFile("ivanov", "ra.1"), "o=1\r\n");
  EXPECT_EQ(vx::PupilAnswers(course.PageUrl(), "ivanov", 0), "o=1\r\n");
  // Another pupil has none; a web page keeps none.
  EXPECT_EQ(vx::PupilAnswers(course.PageUrl(), "petrov", 0), "");
  EXPECT_EQ(vx::PupilAnswers("http://127.0.0.1:1/c/content/alg/t1/page.htm", "ivanov", 0), "");
  // A Windows-style path with leading slashes, as some pages pass it.
  std::string win = "/" + vx::ReplaceAll(course("content/alg/t1/page.htm"), "/", "\\");
  EXPECT_EQ(vx::PupilAnswers(win, "ivanov", 0), "o=1\r\n");
}

TEST(Answers, RightAnswers) {
  ScratchCourse course;
  EXPECT_EQ(vx::PageRightAnswers(course.PageUrl(), 0), "");
  course.Write(course.PageFile("ra.0"), "r=1\nr=2");
  EXPECT_EQ(vx::PageRightAnswers(course.PageUrl(), 0), "r=1\r\nr=2\r\n");
  course.Write(course.PageFile("ra.1"), "a=[x]0.1\r\n");
  EXPECT_EQ(vx::PageRightAnswers(course.PageUrl(), 0), "a=[x]0.1\r\n");
  EXPECT_EQ(vx::PageRightAnswers(course.PageUrl(), 3), "");
  course.Write(course.PageFile("ra-3.0"), "r=3\r\n");
  EXPECT_EQ(vx::PageRightAnswers(course.PageUrl(), 3), "r=3\r\n");
  EXPECT_EQ(vx::PageRightAnswers("http://127.0.0.1:1/c/content/alg/t1/page.htm", 0), "");
}

// Right answers beside a page that are links out of the course (or into the
// pupils' folders) reach the page neither as text nor through a grade; a
// link that stays inside the course is read as before.
TEST(Answers, RightAnswersThroughALinkOutOfTheCourseAreRefused) {
  namespace fs = std::filesystem;
  ScratchCourse course;
  TestFolder outside;
  outside.Write("secret.txt", "KEY=VALUE\r\n");
  course.Write("users/ivanova/alg/t1/page.files/ra.1", "x=CLASSMATE\r\n");
  course.Write("content/alg/common/ra.1", "x=1\r\n");
  fs::create_symlink(outside("secret.txt"), course.root() / course.PageFile("ra.1"));
  fs::create_symlink("../../../../users/ivanova/alg/t1/page.files/ra.1", course.root() / course.PageFile("ra-2.1"));
  fs::create_symlink("../../common/ra.1", course.root() / course.PageFile("ra-3.1"));
  const std::string before = course.Listing();
  auto has = [](const char* text, const std::string& part) { return std::string(text).find(part) != std::string::npos; };
  for (std::uint8_t numVar : {0, 2}) {
    try {
      const std::string text = vx::PageRightAnswers(course.PageUrl(), numVar);
      ADD_FAILURE() << "variant " << int(numVar) << " read: " << text;
    } catch (const EVexloError& e) {
      EXPECT_TRUE(has(e.what(), vx::Cp("ссылка за пределы курса"))) << e.what();
      EXPECT_FALSE(has(e.what(), "VALUE") || has(e.what(), "CLASSMATE")) << e.what();
    }
    EXPECT_THROW(vx::GradePageAnswers("KEY=VALUE", course.PageUrl(), "petrov", numVar), EVexloError);
  }
  EXPECT_EQ(course.Listing(), before) << "a refused grading stored something";
  EXPECT_EQ(vx::PageRightAnswers(course.PageUrl(), 3), "x=1\r\n");
  EXPECT_EQ(vx::GradePageAnswers("x=1", course.PageUrl(), "petrov", 3).Errors, 0);
}

TEST(Results, StoredCodesByPage) {
  ScratchCourse course;
  course.Write("users/ivanov/results.txt", "alg\\t1\\b=2\r\nALG\\T1\\C=1\r\nalg\\t1\\d=0\r\n");
  const std::string a = course.PageUrl("content/alg/t1/a.htm");
  const std::string b = course.PageUrl("content/alg/t1/b.htm");
  const std::string c = course.PageUrl("content/alg/t1/c.htm");
  const std::string d = course.PageUrl("content/alg/t1/d.htm");
  const struct {
    const char* what;
    std::string zads;
    std::string user;
    std::string result;
  } cases[] = {
      {"only the second has a result", a + "\r\n" + b + "\r\n" + a, "ivanov", "\r\n2\r\n\r\n"},
      {"keys without regard to case, LF lines", c + "\n" + b + "\n" + d, "ivanov", "1\r\n2\r\n0\r\n"},
      {"user trimmed", b, " ivanov ", "2\r\n"},
      {"another pupil has none", b + "\r\n" + c, "petrov", "\r\n\r\n"},
      {"a plain path", course("content/alg/t1/b.htm"), "ivanov", "2\r\n"},
      {"a page outside a course has no key", b + "\r\n" + course.PageUrl("loose/b.htm"), "ivanov", "2\r\n\r\n"},
      {"a web page first: no results file", "http://127.0.0.1:1/x/content/alg/t1/b.htm\r\n" + b, "ivanov",
       "\r\n\r\n"},
  };
  for (const auto& t : cases) EXPECT_EQ(vx::PageResults(t.zads, t.user), t.result) << t.what;
}

TEST(Results, FirstPageChoosesTheResultsFile) {
  ScratchCourse one, two;
  one.Write("users/ivanov/results.txt", "alg\\t1\\page=1\r\n");
  two.Write("users/ivanov/results.txt", "alg\\t1\\page=2\r\n");
  // Both lines name the same key; the file is the first page's course's.
  EXPECT_EQ(vx::PageResults(one.PageUrl() + "\r\n" + two.PageUrl(), "ivanov"), "1\r\n1\r\n");
  EXPECT_EQ(vx::PageResults(two.PageUrl() + "\r\n" + one.PageUrl(), "ivanov"), "2\r\n2\r\n");
}

TEST(Results, EmptyListFails) { EXPECT_THROW(vx::PageResults("", "ivanov"), EVexloError); }

TEST(Results, AfterCheckAnswers) {
  ScratchCourse course;
  course.Write(course.PageFile("ra.1"), "a=1\r\n");
  vx::CheckPageAnswers("a=2", course.PageUrl(), "ivanov", 0);
  EXPECT_EQ(vx::PageResults(course.PageUrl(), "ivanov"), "2\r\n");
}

}  // namespace
