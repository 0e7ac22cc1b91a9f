// The course folder layout, the checks of names that come from a page, and
// the text helpers.
#include <gtest/gtest.h>

#include "common/model/MyLib.h"
#include "platform/Errors.h"
#include "platform/Text.h"

using namespace vx;

namespace {

struct PathsCase {
  const char* path;
  const char* user;
  const char* relName;
  const char* userRoot;
  const char* pageFilesDir;
  const char* userFilesDir;
};

TEST(GetUserPathsTest, CourseLayoutTable) {
  const PathsCase cases[] = {
      // A page in a course tree: two folders between content and the page.
      {"C:\\Kurs\\Content\\Alg\\T1\\Page.htm", "ivanov", "alg\\t1\\page", "c:\\kurs\\users\\ivanov\\",
       "c:\\kurs\\content\\alg\\t1\\page.files\\", "c:\\kurs\\users\\ivanov\\alg\\t1\\page.files\\"},
      // Only one level below content: outside a course tree.
      {"C:\\content\\x\\page.htm", "ivanov", "", "", "c:\\content\\x\\page.files\\",
       "c:\\content\\x\\page.files\\ivanov\\"},
      // An empty user is "unknown" everywhere.
      {"c:\\kurs\\content\\a\\b\\p.htm", "", "a\\b\\p", "c:\\kurs\\users\\unknown\\", "c:\\kurs\\content\\a\\b\\p.files\\",
       "c:\\kurs\\users\\unknown\\a\\b\\p.files\\"},
      {"c:\\x\\p.htm", "", "", "", "c:\\x\\p.files\\", "c:\\x\\p.files\\unknown\\"},
      // A root that itself holds the word content: the pupil's folder is made
      // from the content folder that makes the page a course page.
      {"c:\\contents\\content\\a\\b\\p.htm", "ivanov", "a\\b\\p", "c:\\contents\\users\\ivanov\\",
       "c:\\contents\\content\\a\\b\\p.files\\", "c:\\contents\\users\\ivanov\\a\\b\\p.files\\"},
      // "mycontent" is not the folder "content".
      {"c:\\mycontent\\a\\b\\p.htm", "ivanov", "", "", "c:\\mycontent\\a\\b\\p.files\\",
       "c:\\mycontent\\a\\b\\p.files\\ivanov\\"},
      // Paths from file:///home/... addresses have no drive.
      {"home\\u\\kurs\\content\\geo\\tri\\p1.htm", "petrov", "geo\\tri\\p1", "home\\u\\kurs\\users\\petrov\\",
       "home\\u\\kurs\\content\\geo\\tri\\p1.files\\", "home\\u\\kurs\\users\\petrov\\geo\\tri\\p1.files\\"},
      // Only a three-letter extension finds its folder: page.html -> page.hfiles.
      {"c:\\k\\content\\a\\b\\page.html", "u", "a\\b\\page.", "c:\\k\\users\\u\\", "c:\\k\\content\\a\\b\\page.hfiles\\",
       "c:\\k\\users\\u\\a\\b\\page.hfiles\\"},
      {"", "u", "", "", "", "u\\"},
      {"content\\a\\b\\p.htm", "u", "a\\b\\p", "users\\u\\", "content\\a\\b\\p.files\\", "users\\u\\a\\b\\p.files\\"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    TUserPaths p = GetUserPaths(c.path, c.user);
    EXPECT_EQ(p.RelName, c.relName);
    EXPECT_EQ(p.UserRoot, c.userRoot);
    EXPECT_EQ(p.PageFilesDir, c.pageFilesDir);
    EXPECT_EQ(p.UserFilesDir, c.userFilesDir);
  }
}

TEST(GetUserPathsTest, CyrillicNamesAreLowerCased) {
  TUserPaths p = GetUserPaths(Cp("C:\\Курс\\content\\Алгебра\\Тема\\Урок.htm"), "u");
  EXPECT_EQ(p.RelName, Cp("алгебра\\тема\\урок"));
  EXPECT_EQ(p.UserRoot, Cp("c:\\курс\\users\\u\\"));
}

TEST(UserIdTest, OnlyOnePlainFolderNameIsAccepted) {
  for (const char* ok : {"", "ivanov", "Иванов", "pupil.7", "a b"}) {
    SCOPED_TRACE(ok);
    EXPECT_NO_THROW(CheckUserId(Cp(ok)));
  }
  for (const char* bad : {".", "..", "a\\b", "a/b", "..\\x", "../x", "c:", "c:x", "\\x"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(CheckUserId(bad), EVexloError);
  }
}

TEST(TextHelpersTest, CutToken) {
  std::string line = "  first   second  ";
  EXPECT_EQ(CutToken(line, ' '), "first");
  EXPECT_EQ(line, "second");
  EXPECT_EQ(CutToken(line, ' '), "second");
  EXPECT_EQ(line, "");

  line = "\ta = 1 ; b=2 \r\n";
  EXPECT_EQ(CutToken(line, ';'), "a = 1");
  EXPECT_EQ(line, "b=2");
  line = ";x";
  EXPECT_EQ(CutToken(line, ';'), "");
  EXPECT_EQ(line, "x");
}

TEST(TextHelpersTest, BoolDigitAndErrorsText) {
  EXPECT_EQ(BoolDigit(true), "1");
  EXPECT_EQ(BoolDigit(false), "0");
  const std::pair<int, const char*> cases[] = {
      {1, "1 ошибку"}, {21, "21 ошибку"}, {11, "11 ошибку"}, {3, "3 ошибки"}, {12, "12 ошибки"},
      {4, "4 ошибки"}, {5, "5 ошибок"},   {10, "10 ошибок"}, {0, "0 ошибок"},  {-2, "-2 ошибки"},
  };
  for (auto [n, text] : cases) EXPECT_EQ(ToUtf8(ErrorsText(n)), text) << n;
}

}  // namespace
