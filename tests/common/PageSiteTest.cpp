// What a page's names may lead to: exercise names as the system receives
// them, links on the pupil's path, and the page that holds a control.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/model/PageSite.h"
#include "platform/Errors.h"
#include "common/model/CourseSettings.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "support/TestFolder.h"

using namespace vx;
namespace fs = std::filesystem;

namespace {

TPageAddress A(const std::string& text) { return TPageAddress::Read(text); }

TEST(CheckedFileInTest, NamesThatLeaveTheFolderOrHideAnotherPathAreRefused) {
  const std::string folder = "/srv/kurs/content/a/b/p.files/";
  struct Case {
    std::string name;
    bool ok;
  };
  const Case cases[] = {
      {"x.geo", true},
      {"sub/x.geo", true},
      {"../x.geo", false},
      {"sub/../../x.geo", false},
      {"..\\..\\x.geo", false},
      // The system would stop reading at the NUL: /home/u/.bashrc.
      {std::string("../../../home/u/.bashrc\0/../../srv/kurs/content/a/b/p.files/x.geo", 70), false},
      {"x\n.geo", false},
      {"x\x7f.geo", false},
      {"", false},
      {".", false},
      {"c:x.geo", false},
  };
  for (const Case& c : cases) {
    if (c.ok)
      EXPECT_EQ(CheckedFileIn(c.name, folder), folder + c.name) << c.name;
    else
      EXPECT_THROW(CheckedFileIn(c.name, folder), EVexloError) << c.name;
  }
  // The message names the exercise as the page gave it, never the folder.
  try {
    CheckedFileIn("../x.geo", "/tmp/vexlo-secret/");
    FAIL();
  } catch (const EVexloError& e) {
    EXPECT_EQ(std::string(e.what()).find("vexlo-secret"), std::string::npos) << e.what();
  }
}

TEST(NativePathTest, APathHoldingANulIsNoPath) {
  const std::string p("/tmp/a\0/../b", 12);
  EXPECT_THROW(NativePath(p), EInOutError);
  EXPECT_FALSE(IsInside(p, "/tmp/"));
  EXPECT_FALSE(FileExists(p));
}

// A link anywhere on the pupil's path, from the course's users folder down,
// is refused before anything is read or written there.
TEST(CheckedUserPathsTest, ALinkOnThePupilsPathIsRefused) {
  TestFolder t;
  t.Write("kurs/content/a/b/p.htm", "<html></html>");
  t.Write("elsewhere/x", "");
  const std::string page = "file://" + t("kurs/content/a/b/p.htm");
  EXPECT_NO_THROW(CheckedUserPaths(A(page), "ivanov"));

  // The pupil's own folder is a link.
  fs::create_directories(t.path() / "kurs/users");
  fs::create_directory_symlink(t.path() / "elsewhere", t.path() / "kurs/users/petrov");
  EXPECT_THROW(CheckedUserPaths(A(page), "petrov"), EInOutError);
  // A folder below it is a link.
  fs::create_directories(t.path() / "kurs/users/sidorov/a");
  fs::create_directory_symlink(t.path() / "elsewhere", t.path() / "kurs/users/sidorov/a/b");
  EXPECT_THROW(CheckedUserPaths(A(page), "sidorov"), EInOutError);
  // users itself is a link.
  TestFolder u;
  u.Write("kurs/content/a/b/p.htm", "<html></html>");
  fs::create_directory_symlink(t.path() / "elsewhere", u.path() / "kurs/users");
  EXPECT_THROW(CheckedUserPaths(A("file://" + u("kurs/content/a/b/p.htm")), "ivanov"), EInOutError);
  // Nothing was made where the links lead.
  EXPECT_EQ(std::distance(fs::directory_iterator(t.path() / "elsewhere"), fs::directory_iterator()), 1);
}

TEST(PageSiteTest, AControlOnALocalPageServesPagesOfItsCourseOnly) {
  TestFolder t;
  for (const char* p : {"kurs/content/a/b/p.htm", "kurs/content/a/c/q.htm", "kurs/users/ivanov/x.htm",
                        "other/content/a/b/p.htm", "loose/p.htm", "loose/sub/q.htm"})
    t.Write(p, "<html></html>");
  const TPageSite site(A("file://" + t("kurs/content/a/b/p.htm") + "?user=ivanov"));
  EXPECT_TRUE(site.Known());
  EXPECT_FALSE(site.Web());
  for (const std::string& ok : {"file://" + t("kurs/content/a/b/p.htm"), "file://" + t("kurs/content/a/c/q.htm"),
                               t("kurs/content/a/c/q.htm")})
    EXPECT_NO_THROW(site.CheckPage(A(ok))) << ok;
  for (const std::string& bad :
       {"file://" + t("other/content/a/b/p.htm"), "file://" + t("kurs/users/ivanov/x.htm"),
        "file://" + t("kurs/content/a/b/../../../other/content/a/b/p.htm"), std::string("http://127.0.0.1/p.htm"),
        std::string("file:///etc/passwd")})
    EXPECT_THROW(site.CheckPage(A(bad)), EVexloError) << bad;
  EXPECT_NO_THROW(site.CheckLocalRequest(A(t("kurs/content/a/c/q.htm"))));
  EXPECT_THROW(site.CheckLocalRequest(A(t("other/content/a/b/p.htm"))), EVexloError);

  // A course folder reached through a link is judged where it really is.
  fs::create_directory_symlink(t.path() / "other/content/a", t.path() / "kurs/content/z");
  EXPECT_THROW(site.CheckPage(A("file://" + t("kurs/content/z/b/p.htm"))), EVexloError);

  // A page in no course: its own folder and below.
  const TPageSite loose(A("file://" + t("loose/p.htm")));
  EXPECT_NO_THROW(loose.CheckPage(A("file://" + t("loose/sub/q.htm"))));
  EXPECT_THROW(loose.CheckPage(A("file://" + t("kurs/content/a/b/p.htm"))), EVexloError);
}

// A course whose pupils are the computer's accounts: a page works for the
// one logged in, never for a classmate it names; other courses for anyone.
// The course is the folder that holds content/, found from a page at any
// depth: its settings bind every page of it, and its pages may name only
// pages below its content/.
TEST(PageSiteTest, OnACourseOfLoginsEveryPageWorksOnlyForThePupilLoggedIn) {
  TestFolder t;
  t.Write("kurs/content/a/b/p.htm", "<html></html>");
  t.Write("kurs/users/ivanova/a/b/p.files/x", "");
  t.Write("free/content/a/b/p.htm", "<html></html>");
  t.Write("kurs/course.ini", "; the school's computers\n[Course]\nPupils = login\n");
  const std::string login = FromUtf8(LoginName());
  ASSERT_FALSE(login.empty());
  const TPageSite fixed(A("file://" + t("kurs/content/a/b/p.htm")));
  EXPECT_NO_THROW(fixed.CheckPupil(" " + login + " "));
  for (const std::string& other : {std::string(""), login + "x"})
    EXPECT_THROW(fixed.CheckPupil(other), EVexloError) << other;
  EXPECT_NO_THROW(TPageSite().CheckPupil("ivanova"));  // no site said: today's rules

  struct Case {
    const char* page;
    bool bound;
  };
  const Case cases[] = {
      {"kurs/index.htm", true},            // the course's start page
      {"kurs/content/index.htm", true},    // depth 0
      {"kurs/content/a/index.htm", true},  // depth 1
      {"kurs/content/a/b/p.htm", true},    // depth 2: a page with results
      {"kurs/content/a/b/c/deep.htm", true},
      {"free/content/a/b/p.htm", false},  // a course of any pupils
      {"free/content/index.htm", false},
      {"free/index.htm", false},
      {"loose/index.htm", false},  // in no course
  };
  const std::string median = "file://" + t("kurs/content/a/b/p.htm");
  for (const Case& c : cases) {
    t.Write(c.page, "<html></html>");
    const TPageSite site(A("file://" + t(c.page)));
    EXPECT_NO_THROW(site.CheckPupil(login)) << c.page;
    if (c.bound) {
      EXPECT_THROW(site.CheckPupil("ivanova"), EVexloError) << c.page;
      EXPECT_NO_THROW(site.CheckPage(A(median))) << c.page;
      // Nothing beside content/: neither the pupils' folders nor the course's other files.
      EXPECT_THROW(site.CheckPage(A("file://" + t("kurs/users/ivanova/a/b/p.files/x"))), EVexloError) << c.page;
      EXPECT_THROW(site.CheckPage(A("file://" + t("kurs/index.htm"))), EVexloError) << c.page;
      EXPECT_THROW(site.CheckPage(A("file://" + t("free/content/a/b/p.htm"))), EVexloError) << c.page;
    } else {
      EXPECT_NO_THROW(site.CheckPupil("ivanova")) << c.page;
    }
  }
}

// Files beside a page are read only where they really lie inside its course
// (a page in no course: its own folder), never under the course's users/.
TEST(LeadsOutOfCourseTest, LinksBesideAPageThatLeaveTheCourseAreRefused) {
  TestFolder t;
  const std::string files = "kurs/content/a/b/p.files/";
  t.Write("kurs/content/a/b/p.htm", "");
  t.Write(files + "ra.0", "x=1");
  t.Write("kurs/content/common/shared.1", "x=1");
  t.Write("kurs/users/ivanova/a/b/p.files/ra.1", "x=2");
  t.Write("outside/secret.txt", "KEY=VALUE");
  t.Write("outside/q.files/ra.1", "KEY=VALUE");
  t.Write("outside/x/b/p.files/ra.1", "KEY=VALUE");
  t.Write("loose/p.files/own.1", "");
  const fs::path root = t.path();
  fs::create_symlink(root / "outside/secret.txt", root / files / "ra.1");
  fs::create_symlink("../../../../users/ivanova/a/b/p.files/ra.1", root / files / "ra-2.1");
  fs::create_symlink("../../../common/shared.1", root / files / "ra-3.1");
  fs::create_symlink(root / "outside/none", root / files / "dangling.1");
  fs::create_directories(root / "kurs/content/a/c");
  fs::create_directory_symlink(root / "outside/q.files", root / "kurs/content/a/c/q.files");
  fs::create_directory_symlink(root / "outside/x", root / "kurs/content/x");
  fs::create_directory_symlink(root / "kurs/users", root / "kurs/content/a/b/p.files/pupils");
  fs::create_symlink(root / "outside/secret.txt", root / "loose/p.files/ra.1");
  fs::create_symlink(root / "kurs/content/common/shared.1", root / "loose/p.files/shared.1");
  struct Case {
    std::string file;
    bool out;
  };
  const Case cases[] = {
      {files + "ra.0", false},
      {files + "ra-3.1", false},  // a link that stays inside the course
      {files + "missing.1", false},
      {files + "dangling.1", false},  // reads as not there
      {files + "ra.1", true},
      {files + "ra-2.1", true},  // a classmate's work
      {files + "pupils/ivanova/a/b/p.files/ra.1", true},
      {"kurs/content/a/c/q.files/ra.1", true},    // the companion folder is a link
      {"kurs/content/x/b/p.files/ra.1", true},    // a page's folder is a link
      {"loose/p.files/own.1", false},
      {"loose/p.files/ra.1", true},
      {"loose/p.files/shared.1", true},  // a page in no course: its own folder only
  };
  for (const Case& c : cases) EXPECT_EQ(LeadsOutOfCourse(t(c.file)), c.out) << c.file;
  EXPECT_NO_THROW(RefuseLeadingOut(t(files + "ra-3.1")));
  try {
    RefuseLeadingOut(t(files + "ra.1"));
    ADD_FAILURE() << "a link out of the course was read";
  } catch (const EVexloError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("ra.1"), std::string::npos) << what;
    EXPECT_EQ(what.find("outside"), std::string::npos) << what;
  }
  // An exercise is refused with any file of it that leads out.
  t.Write(files + "task.geo", "");
  t.Write(files + "task.geo.3", "");
  EXPECT_NO_THROW(RefuseExerciseLeadingOut(t(files + "task.geo")));
  fs::create_symlink(root / "outside/secret.txt", root / files / "TASK.GEO.prompt");
  EXPECT_THROW(RefuseExerciseLeadingOut(t(files + "task.geo")), EVexloError);
  fs::create_symlink(root / "outside/secret.txt", root / files / "linked.geo");
  EXPECT_THROW(RefuseExerciseLeadingOut(t(files + "linked.geo")), EVexloError);
}

TEST(PageSiteTest, AControlOnAWebPageServesItsOwnSiteAndNoLocalFiles) {
  const TPageSite site(A("http://127.0.0.1:8080/kurs/p.htm"));
  EXPECT_TRUE(site.Web());
  EXPECT_NO_THROW(site.CheckPage(A("http://127.0.0.1:8080/kurs/q.htm")));
  EXPECT_NO_THROW(site.CheckPage(A("HTTP://127.0.0.1:8080/other.htm")));
  for (const char* bad : {"http://127.0.0.1:8081/kurs/q.htm", "http://127.0.0.1/kurs/q.htm",
                          "http://127.0.0.1:8080@evil.example/q.htm", "http://evil.example/?http://127.0.0.1:8080/",
                          "file:///srv/kurs/content/a/b/p.htm", "/srv/kurs/content/a/b/p.htm", ""})
    EXPECT_THROW(site.CheckPage(A(bad)), EVexloError) << bad;
  // Answers, right answers and results live on this computer only.
  EXPECT_THROW(site.CheckLocalRequest(A("/srv/kurs/content/a/b/p.htm")), EVexloError);
  EXPECT_THROW(site.CheckLocalRequest(A("http://127.0.0.1:8080/kurs/q.htm")), EVexloError);

  // Nobody said: every address as before.
  const TPageSite none;
  EXPECT_FALSE(none.Known());
  EXPECT_NO_THROW(none.CheckPage(A("file:///anywhere/p.htm")));
  EXPECT_NO_THROW(none.CheckLocalRequest(A("/anywhere/p.htm")));
  // Neither a page nor a web address.
  EXPECT_THROW(TPageSite(A("javascript:alert(1)")), EVexloError);
  EXPECT_THROW(TPageSite(A(std::string("file:///a\nb.htm"))), EVexloError);
}

}  // namespace
