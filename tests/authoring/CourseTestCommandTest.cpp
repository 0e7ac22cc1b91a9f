// vexlo test-course run as an author runs it, on a scratch course made of
// the sample course's checked pages with passing and failing samples of
// every kind, and on broken sample folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/RunVexlo.h"
#include "support/TestFolder.h"

namespace {

using vexlo_test::Has;
using vexlo_test::Outcome;
using vexlo_test::Quote;

// Every file under the folder with its bytes, to see that nothing changed.
std::string Snapshot(const TestFolder& t) {
  // Entries are collected as strings first because the directory iterator promises no order;
  // without the sort two snapshots of the same tree could differ.
  std::vector<std::string> files;
  // A file is recorded as its path, "=" and its bytes, a folder as its path and "/". Folders count
  // too, so a run that merely creates an empty folder still changes the snapshot.
  for (auto& e : std::filesystem::recursive_directory_iterator(t.path()))
    files.push_back(e.path().lexically_relative(t.path()).generic_string() +
                    (e.is_regular_file() ? "=" + t.Read(e.path().lexically_relative(t.path()).string()) : "/"));
  std::sort(files.begin(), files.end());
  std::string all;
  for (auto& f : files) all += f + "\n";
  return all;
}

// gtest builds a new fixture for each test, so every test gets its own copy of the course in t.
// Samples and damaged files added by one test never change the counts another one expects.
class TestCourse : public ::testing::Test {
 protected:
  void SetUp() override {
    vexlo_test::CopySampleCourse(t.path(), {"content/geometry/constructions", "content/algebra/equations",
                                            "content/polygons/figures", "content/space", "content/media/animation",
                                            "users/petrov/geometry/constructions"});
  }
  // args is appended straight after the quoted course folder, so it has to begin with a blank, as
  // in " --section geometry".
  Outcome Run(const std::string& args = "") { return vexlo_test::RunVexlo("test-course " + Quote(t()) + args); }
  // A sample in a page's tests folder: "content/SECTION/TOPIC/PAGE.files/tests/NAME".
  void Sample(const std::string& page, const std::string& name, const std::string& bytes) {
    // A sample is a pair with one stem: NAME.geo (or another exercise type, or .answers) is the
    // work, and NAME.expect holds the expected code on its first line and, optionally, the
    // verdict's text on the second.
    t.Write("content/" + page + ".files/tests/" + name, bytes);
  }
  // Reads a file from the page's companion folder, outside tests/. Used to hand in an exercise
  // exactly as the pupil first gets it.
  std::string Given(const std::string& page, const std::string& file) {
    return t.Read("content/" + page + ".files/" + file);
  }
  TestFolder t;
};

// Adds seven samples to the 18 that come with the copied pages: six that must fail and one that is
// skipped, which gives the 25 in the summary line. A page added to SetUp, or a sample added to one
// of its pages, changes these numbers.
TEST_F(TestCourse, GradesEveryKindOfSampleAndFailsOnAnyMismatch) {
  const std::string median = "geometry/constructions/median";
  Sample(median, "petrov.geo", t.Read("users/petrov/geometry/constructions/median.files/median.geo"));
  Sample(median, "petrov.expect", "1\n");  // the pupil's mistake taken for right work
  // The work is a copy of the passing right.geo, so the code matches and only ё against е in the
  // second line differs. This shows that the text is compared exactly and that a mismatch there
  // alone is a failure.
  Sample(median, "yo.geo", t.Read("content/" + median + ".files/tests/right.geo"));
  Sample(median, "yo.expect", "1\nЧертёж верный\n");  // the code agrees, the verdict's text does not
  Sample("algebra/equations/linear", "late.answers", "x=6\ny=5\n");
  Sample("algebra/equations/linear", "late.expect", "1\n");
  Sample("polygons/figures/figure", "moved.tng", Given("polygons/figures/figure", "figure.tng"));
  // Ends in CR LF, unlike the others; the expected output "ожидалось 1," shows that the CR does
  // not become part of the code.
  Sample("polygons/figures/figure", "moved.expect", "1\r\n");
  // The exercise as given has none of the rods drawn, hence "лишних 0, недостающих 9" in the
  // output below.
  Sample("space/frameworks/cube", "empty.ezk", Given("space/frameworks/cube", "cube.ezk"));
  Sample("space/frameworks/cube", "empty.expect", "1\n");
  Sample("space/solids/solids", "given.spa", Given("space/solids/solids", "solids.spa"));
  Sample("space/solids/solids", "given.expect", "0\n");
  // The empty movie has an expect file and is still skipped, not graded: it adds to the skipped
  // count and not to the failures.
  Sample("media/animation/count", "movie.swf", "");
  Sample("media/animation/count", "movie.expect", "1\n");
  // Taken after the samples are written, so that only what the run itself does can make the later
  // comparison fail.
  const std::string before = Snapshot(t);

  const Outcome r = Run();
  EXPECT_EQ(r.rc, 1) << r.out;
  // Adjacent literals without a comma between them form one expected text, so the "reason:" line
  // must directly follow petrov's FAIL line. Texts ending in "\n" fix the end of the line as well;
  // the others leave the rest of it open.
  for (const char* line :
       {"ok    geometry/constructions/median  right.geo  ожидалось 1 «Чертеж верный», получено 1 «Чертеж верный»\n",
        "FAIL  geometry/constructions/median  petrov.geo  ожидалось 1, получено 2 «Исправьте ошибку»\n"
        "reason: Нет нужного отрезка из точки C\n",  // why, after the line
        "FAIL  geometry/constructions/median  yo.geo  ожидалось 1 «Чертёж верный», получено 1 «Чертеж верный»\n",
        "ok    algebra/equations/linear  mistakes.answers  ожидалось 2 «y: не указан ответ; p; d: не понимаю запись: "
        "нет знака действия»",
        "FAIL  algebra/equations/linear  late.answers  ожидалось 1, получено 2 «p: не указан ответ; d: не указан ответ»\n",
        "ok    polygons/figures/parquet  right.tng  ожидалось 1, получено 1 «Фигура верная»\n",
        "FAIL  polygons/figures/figure  moved.tng  ожидалось 1, получено 2 «Фигура не совпадает с образцом»\n",
        "ok    space/frameworks/cube  right.ezk  ожидалось 1, получено 1 «Каркас верный»\n",
        "FAIL  space/frameworks/cube  empty.ezk  ожидалось 1, получено 2 «Каркас не совпадает с ответом: лишних "
        "стержней 0, недостающих 9»\n",
        "ok    space/solids/solids  right.spa  ожидалось 1 «Тела построены верно»",
        "FAIL  space/solids/solids  given.spa  ожидалось 0, получено 2",
        "skip  media/animation/count  movie.swf  анимация проверяет себя сама",
        "Образцов: 25; прошли: 18, не прошли: 6, пропущено: 1.\n"})
    EXPECT_TRUE(Has(r.out, line)) << line << "\n" << r.out;
  // Graded in memory: no pupil's folder, no result, no file in the course.
  EXPECT_EQ(Snapshot(t), before);
  EXPECT_FALSE(t.Exists("users/unknown"));
}

TEST_F(TestCourse, ASectionAloneAndAllPassing) {
  // The folder is called geometry, so the capitals check that a section is found whatever the case
  // of its name.
  const Outcome r = Run(" --section GEOMETRY");
  EXPECT_EQ(r.rc, 0) << r.out;
  EXPECT_TRUE(Has(r.out, "Образцов: 6; прошли: 6, не прошли: 0, пропущено: 0.\n")) << r.out;
  EXPECT_FALSE(Has(r.out, "algebra/")) << r.out;
}

// What an author gets wrong in a sample folder is a failure named plainly,
// and the other samples still run.
TEST_F(TestCourse, BrokenSamplesAreFailuresThatSayWhy) {
  // Each stem breaks one rule: nocode has no number on its first line, alone has no work beside
  // it, unsaid has no expected result. The first two are reported under the .expect name, the last
  // under the .geo name.
  const std::string median = "geometry/constructions/median";
  Sample(median, "nocode.geo", t.Read("content/" + median + ".files/tests/right.geo"));
  Sample(median, "nocode.expect", "верно\n");
  Sample(median, "alone.expect", "1\n");
  Sample(median, "unsaid.geo", t.Read("content/" + median + ".files/tests/right.geo"));
  // This pair is complete, so it gets as far as grading and fails there. The expected line stops
  // at "получ" and leaves open which code and text the grader gives.
  Sample(median, "garbled.geo", "not a construction\x01\n");
  Sample(median, "garbled.expect", "1\n");
  // Here the sample is good and the page's criteria are damaged: the right.geo of equilateral,
  // which passes in the test above, must now fail.
  t.Write("content/geometry/constructions/equilateral.files/equilateral.geo.2", "[AB-]\r\n");  // broken criteria
  const Outcome r = Run(" --section geometry");
  EXPECT_EQ(r.rc, 1) << r.out;
  for (const char* part : {"FAIL  geometry/constructions/median  nocode.expect  первая строка файла — не код 0, 1 или 2",
                           "FAIL  geometry/constructions/median  alone.expect  нет образца alone.answers или alone.geo",
                           "FAIL  geometry/constructions/median  unsaid.geo  нет файла unsaid.expect",
                           "FAIL  geometry/constructions/median  garbled.geo  ожидалось 1, получ",
                           "FAIL  geometry/constructions/equilateral  right.geo  ожидалось 1 «Чертеж верный», получ",
                           "ok    geometry/constructions/median  right.geo"})
    EXPECT_TRUE(Has(r.out, part)) << part << "\n" << r.out;
}

// A suite name of its own, since gtest does not allow TEST and TEST_F to share one. Exit code 2
// stands for a call that is incomplete and prints the usage; 1 for a well-formed call whose folder
// has no content or whose section does not exist.
TEST(TestCourseCalls, WrongCallsAndNotACourse) {
  TestFolder t;
  const struct {
    std::string args;
    int rc;
    const char* says;
  } cases[] = {
      {"", 2, "Вызов: vexlo test-course"},
      {Quote(t()) + " --section", 2, "Вызов: vexlo test-course"},
      {Quote(t()), 1, "нет папки content"},
      {Quote(VEXLO_SOURCE_DIR "/examples/course") + " --section nosuch", 1, "в курсе нет раздела «nosuch»"},
  };
  for (const auto& c : cases) {
    const Outcome r = vexlo_test::RunVexlo("test-course " + c.args);
    EXPECT_EQ(r.rc, c.rc) << c.args << "\n" << r.out;
    EXPECT_TRUE(Has(r.out, c.says)) << c.args << "\n" << r.out;
  }
}

}  // namespace
