/*
 * Builds small course folders on disk and checks what the course-reading functions make of them.
 * The fixture writes one course before each of its tests and deletes it afterwards, so a test may
 * change its files freely. The tests cover finding the root, reading sections and titles, listing
 * pupils and reading course.ini. The last test stands apart with a folder of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/model/CourseSettings.h"
#include "browser/CourseTree.h"
#include "support/TestFolder.h"

namespace fs = std::filesystem;
using namespace vx;

namespace {

struct CourseTreeTest : ::testing::Test {
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder; tests
    // within one process reuse the path, hence the clearing first.
    root = fs::temp_directory_path() / ("vexlo-course-" + std::to_string(::getpid()));
    fs::remove_all(root);
    Write("content/index.htm", "<html><head><title>Мой курс</title></head></html>");
    // Line breaks and double spaces inside the title must come back as single spaces, with none at
    // the ends.
    Write("content/b-algebra/eq/one.htm", "<title>\n  Уравнения\n  и  формулы </title>");
    Write("content/b-algebra/eq/index.htm", "<title>Уравнения</title>");
    // No charset is declared, so the reader has to work out the encoding from the bytes; the
    // upper-case tag must match too.
    Write("content/a-geo/lines/two.htm", "<TITLE>\xCF\xF0\xFF\xEC\xE0\xFF</TITLE>");  // the Cyrillic code page
    Write("content/a-geo/lines/notitle.html", "<p>no title</p>");
    Write("content/a-geo/lines/two.files/task.geo", "");
    Write("content/a-geo/empty/readme.txt", "");
    fs::create_directories(root / "users" / "petrov");
    fs::create_directories(root / "users" / "ivanova");
    // A plain file beside the pupils' folders, which must not be listed as a pupil.
    Write("users/results.txt", "");
  }
  void TearDown() override { fs::remove_all(root); }
  void Write(const std::string& rel, const std::string& text) {
    // An ofstream makes no folders and fails silently, so the parent has to exist first.
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel, std::ios::binary) << text;
  }
  fs::path root;
};

TEST_F(CourseTreeTest, TheRootIsFoundFromAPageAFolderInsideOrTheRootItself) {
  EXPECT_EQ(FindCourseRoot(root), root);
  EXPECT_EQ(FindCourseRoot(root / "content" / "a-geo" / "lines" / "two.htm"), root);
  EXPECT_EQ(FindCourseRoot(root / "content" / "a-geo" / "lines" / "two.files"), root);
  // The users folder lies inside the course, yet gives an empty path.
  EXPECT_EQ(FindCourseRoot(root / "users"), fs::path());
}

TEST_F(CourseTreeTest, SectionsTopicsAndPagesAreSortedAndShownByTheirTitles) {
  TCourse c = ReadCourse(root);
  EXPECT_EQ(c.StartPage, root / "content" / "index.htm");
  EXPECT_EQ(c.Title, "Мой курс");
  // ASSERT, not EXPECT: the indexing below would run past the end of a shorter list.
  ASSERT_EQ(c.Sections.size(), 2u);  // a topic without pages does not count
  EXPECT_EQ(c.Sections[0].Name, "a-geo");
  ASSERT_EQ(c.Sections[0].Topics.size(), 1u);
  const auto& pages = c.Sections[0].Topics[0].Pages;
  ASSERT_EQ(pages.size(), 2u);
  // Without a title, the file name less its extension stands in.
  EXPECT_EQ(pages[0].Title, "notitle");
  EXPECT_EQ(pages[1].Title, "Прямая");
  // A topic's index page names the topic and is not one of its pages.
  const TCourseTopic& eq = c.Sections[1].Topics[0];
  EXPECT_EQ(eq.Title, "Уравнения");
  ASSERT_EQ(eq.Pages.size(), 1u);
  EXPECT_EQ(eq.Pages[0].Title, "Уравнения и формулы");
}

TEST_F(CourseTreeTest, PupilsAreTheFoldersUnderUsersAndTheirNamesArePlain) {
  EXPECT_EQ(CoursePupils(root), (std::vector<std::string>{"ivanova", "petrov"}));
  EXPECT_TRUE(IsPupilName("ivanova"));
  EXPECT_TRUE(IsPupilName("Петя Смирнов"));  // a Russian name with a space is a folder name too
  // What the player refuses: no separators, no characters outside the code
  // page, at most 64 characters.
  for (const std::string& bad :
       std::vector<std::string>{"", "..", "a/b", "a\\b", "c:x", ".", "a?b", "日本", "tab\there", std::string(65, 'x')})
    EXPECT_FALSE(IsPupilName(bad)) << bad;
  // 65 letters is one over the limit, and the message must name that limit.
  EXPECT_NE(PupilNameProblem(std::string(65, 'x')).find("64"), std::string::npos);
}

TEST_F(CourseTreeTest, TheCourseFileFixesThePupilsToLoginsOnlyWhenItSaysSo) {
  const struct {
    const char* ini;  // nullptr: no file
    bool logins;
  } cases[] = {
      {nullptr, false},
      {"[course]\npupils = login\n", true},
      {"; the teacher's note\n[course]\ntitle=Алгебра\npupils=Login\nunknown=1\n", true},
      {"[course]\npupils = list\n", false},
      {"[other]\npupils = login\n", false},
      {"pupils = login\n", false},
  };
  for (const auto& c : cases) {
    // The cases share one folder, so the previous file goes first; otherwise a nullptr case could
    // read it.
    fs::remove(root / "course.ini");
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is read.
    if (c.ini) std::ofstream(root / "course.ini") << c.ini;
    EXPECT_EQ(ReadCourseSettings(root).PupilsAreLogins, c.logins) << (c.ini ? c.ini : "no file");
  }
  // The name depends on the account running the test, so only its presence is checked.
  EXPECT_FALSE(LoginName().empty());
}

}  // namespace

namespace {

// A course copied from elsewhere may call its pupils' folder "Users".
TEST(CoursePupilsTest, TheUsersFolderIsFoundInAnyLetterCase) {
  TestFolder t;
  t.Write("k/content/index.htm", "");
  t.Write("k/Users/ivanova/results.txt", "");
  EXPECT_EQ(vx::CoursePupils(t.path() / "k"), (std::vector<std::string>{"ivanova"}));
}

}  // namespace
