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
TEST(PageSiteTest, OnACourseOfLoginsAPageWorksOnlyForThePupilLoggedIn) {
  TestFolder t;
  t.Write("kurs/content/a/b/p.htm", "<html></html>");
  t.Write("free/content/a/b/p.htm", "<html></html>");
  t.Write("kurs/course.ini", "; the school's computers\n[Course]\nPupils = login\n");
  const std::string login = FromUtf8(LoginName());
  ASSERT_FALSE(login.empty());
  const TPageSite fixed(A("file://" + t("kurs/content/a/b/p.htm")));
  EXPECT_NO_THROW(fixed.CheckPupil(login));
  EXPECT_NO_THROW(fixed.CheckPupil(" " + login + " "));
  for (const std::string& other : {std::string("ivanova"), std::string(""), login + "x"})
    EXPECT_THROW(fixed.CheckPupil(other), EVexloError) << other;
  const TPageSite free(A("file://" + t("free/content/a/b/p.htm")));
  EXPECT_NO_THROW(free.CheckPupil("ivanova"));
  EXPECT_NO_THROW(TPageSite().CheckPupil("ivanova"));  // no site said: today's rules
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
