// The control as a course page meets it through its container: the page the
// container says holds it decides what its members may reach; texts with
// control characters never reach a file; a failed Load leaves nothing
// loaded; only classes marked safe are made for pages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "control/host/ControlSite.h"
#include "platform/Registry.h"
#include "support/RunVexlo.h"
#include "support/TestFolder.h"
#include "support/TestHttpServer.h"

namespace {

namespace fs = std::filesystem;
using vexlo_test::Has;

// The controls made in this program keep their temporary folder here, so a
// test can aim at it as a hostile page that learned its name would.
const fs::path kTmp = [] {
  fs::path p = fs::temp_directory_path() / ("vexlo-site-test-" + std::to_string(::getpid()));
  fs::create_directories(p);
  ::setenv("TMPDIR", p.c_str(), 1);
  return p;
}();

std::unique_ptr<vx::TControlSite> NewControl() { return vx::TControlSite::Create("VexloX.VexloX", VEXLO_OCX); }

QString Failure(vx::TControlSite& c, const char* member, const QVariantList& args) {
  try {
    c.Call(member, args);
  } catch (const vx::EControlError& e) {
    return e.Message();
  }
  return {};
}

class ControlSiteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vexlo_test::CopySampleCourse(t.path(), {"content", "users"});
    ::setenv("VEXLO_REGISTRY", t("registry.ini").c_str(), 1);  // the player beside the program serves
  }
  void TearDown() override { ::unsetenv("VEXLO_REGISTRY"); }
  QString Page(const char* rel) const { return QString::fromStdString("file://" + t(std::string("content/") + rel)); }
  TestFolder t;
};

TEST_F(ControlSiteTest, ANulInANameNeverReachesAFileAndErrorsDoNotNameTheTemporaryFolder) {
  TestHttpServer server;  // answers 404: the old code deleted the target then
  t.Write("victim.txt", "keep me");
  auto c = NewControl();
  // The control's temporary folder, made when the library started.
  std::string temp;
  for (const auto& e : fs::directory_iterator(kTmp))
    if (e.path().filename().string().rfind("vexlo~" + std::to_string(::getpid()) + "-", 0) == 0) temp = e.path().string();
  ASSERT_FALSE(temp.empty());
  const std::string up = "../../../../../../../../../..";
  const QString name = QString::fromStdString(up + t("victim.txt")) + QChar(0) +
                       QString::fromStdString("/" + up + temp + "/x.geo");
  const QString message = Failure(*c, "Load", {name, QString::fromStdString(server.Url("/k/p.htm")), ""});
  EXPECT_TRUE(message.contains(QString::fromUtf8("управляющий знак"))) << message.toStdString();
  EXPECT_EQ(t.Read("victim.txt"), "keep me");

  // A name that does not come from the server: the message names it, not the folder it was to go to.
  const QString missing = Failure(*c, "Load", {"absent.geo", QString::fromStdString(server.Url("/k/p.htm")), ""});
  EXPECT_TRUE(missing.contains("absent.geo")) << missing.toStdString();
  EXPECT_FALSE(missing.contains(QString::fromStdString(temp))) << missing.toStdString();
  EXPECT_FALSE(missing.contains("vexlo~")) << missing.toStdString();
}

TEST_F(ControlSiteTest, AFailedLoadLeavesNothingLoaded) {
  t.Write("loose/p.htm", "<html></html>");
  auto c = NewControl();
  const QString median = Page("geometry/constructions/median.htm");
  c->Call("Load", {"median.geo", median, "ivanova"});
  // Refused (no such page), then a page outside a course whose exercise is missing.
  EXPECT_FALSE(Failure(*c, "Load", {"median.geo", Page("geometry/constructions/none.htm"), "ivanova"}).isEmpty());
  EXPECT_TRUE(Failure(*c, "Check", {}).contains(QString::fromUtf8("не загружено")));
  EXPECT_FALSE(Failure(*c, "Load", {"q.geo", QString::fromStdString("file://" + t("loose/p.htm")), "u"}).isEmpty());
  c->Call("Save", {});
  EXPECT_FALSE(fs::exists(t.path() / "loose/p.files")) << "a save after a failed Load wrote the pupil's work";
  EXPECT_TRUE(Failure(*c, "UnDo", {}).contains(QString::fromUtf8("не загружено")));
}

TEST_F(ControlSiteTest, AControlOnALocalCoursePageServesThatCourseOnly) {
  TestFolder other;
  vexlo_test::CopySampleCourse(other.path(), {"content"});
  auto c = NewControl();
  const QString median = Page("geometry/constructions/median.htm");
  c->SetPageAddress(median + "?user=ivanova");
  c->Call("Load", {"median.geo", median, "ivanova"});
  EXPECT_EQ(c->Call("Check", {}).toInt(), 1);
  const QString otherPage = QString::fromStdString("file://" + other("content/geometry/constructions/median.htm"));
  for (const char* member : {"Load", "CheckAnswers"}) {
    const QVariantList args = QString(member) == "Load" ? QVariantList{"median.geo", otherPage, "ivanova"}
                                                         : QVariantList{"x=1", otherPage, "ivanova"};
    EXPECT_TRUE(Failure(*c, member, args).contains(QString::fromUtf8("своего курса"))) << member;
  }
  EXPECT_FALSE(Failure(*c, "RightAnswers", {QString::fromStdString(other("content/algebra/equations/linear.htm"))})
                   .isEmpty());
  EXPECT_FALSE(Failure(*c, "Load", {"median.geo", "http://127.0.0.1:9/p.htm", ""}).isEmpty());
  EXPECT_FALSE(fs::exists(other.path() / "users")) << "a pupil's folder was made in another course";
  // Told once only.
  EXPECT_THROW(c->SetPageAddress(otherPage), vx::EControlError);
}

// On a course whose pupils are the computer's accounts, a control on any
// page of the course (the start pages too) works for the pupil logged in
// only: nothing of a classmate is graded, written or read.
TEST_F(ControlSiteTest, OnACourseOfLoginsEveryPageWorksForThePupilLoggedInOnly) {
  t.Write("course.ini", "[course]\npupils = login\n");
  t.Write("index.htm", "<html></html>");
  const QString median = Page("geometry/constructions/median.htm");
  const QString linear = Page("algebra/equations/linear.htm");
  for (const QString& holder : {QString::fromStdString("file://" + t("index.htm")), Page("index.htm"),
                                Page("geometry/index.htm"), median}) {
    auto c = NewControl();
    c->SetPageAddress(holder);
    for (const auto& [member, args] : std::vector<std::pair<const char*, QVariantList>>{
             {"Load", {"median.geo", median, "classmate"}},
             {"CheckAnswers", {"x=6", linear, "classmate"}},
             {"Answers", {linear, "ivanova"}},
             {"Results", {linear, "ivanova"}},
             {"History", {linear, "ivanova"}}})
      EXPECT_TRUE(Failure(*c, member, args).contains(QString::fromUtf8("вошёл в компьютер")))
          << member << " from " << holder.toStdString();
  }
  EXPECT_FALSE(fs::exists(t.path() / "users/classmate")) << "a page worked for a classmate";
}

// Files beside a page that are links out of the course are refused to every
// reader: the exercise with its criteria and hints, the right answers; a
// link that stays inside the course still serves.
TEST_F(ControlSiteTest, LinksBesideAPageThatLeaveTheCourseAreRefused) {
  TestFolder outside;
  outside.Write("secret.txt", "KEY=VALUE\r\n");
  const fs::path files = t.path() / "content/geometry/constructions/median.files";
  const QString median = Page("geometry/constructions/median.htm");
  auto c = NewControl();
  c->SetPageAddress(median);
  c->Call("Load", {"median.geo", median, "ivanova"});  // as it comes

  const fs::path reference = files / "median.geo.3";
  fs::rename(reference, t.path() / "content/geometry/median.geo.3");
  fs::create_symlink(outside("secret.txt"), reference);
  EXPECT_TRUE(Failure(*c, "Load", {"median.geo", median, "ivanova"}).contains(QString::fromUtf8("ссылка за пределы курса")));
  fs::remove(reference);
  fs::create_symlink("../../median.geo.3", reference);  // inside the course
  EXPECT_TRUE(Failure(*c, "Load", {"median.geo", median, "ivanova"}).isEmpty());

  fs::create_symlink(outside("secret.txt"), files / "linked.geo");
  EXPECT_TRUE(Failure(*c, "Load", {"linked.geo", median, "ivanova"}).contains(QString::fromUtf8("ссылка за пределы курса")));

  const fs::path linearFiles = t.path() / "content/algebra/equations/linear.files";
  fs::remove(linearFiles / "ra.1");
  fs::create_symlink(outside("secret.txt"), linearFiles / "ra.1");
  const QString linear = Page("algebra/equations/linear.htm");
  for (const auto& [member, args] : std::vector<std::pair<const char*, QVariantList>>{
           {"RightAnswers", {linear}}, {"CheckAnswers", {"KEY=VALUE", linear, "ivanova"}}}) {
    const QString message = Failure(*c, member, args);
    EXPECT_TRUE(message.contains(QString::fromUtf8("ссылка за пределы курса"))) << member << message.toStdString();
    EXPECT_FALSE(message.contains("VALUE")) << member;
  }
}

TEST_F(ControlSiteTest, AControlOnAWebPageKeepsToItsSiteAndReadsNoLocalFiles) {
  auto c = NewControl();
  c->SetPageAddress("http://127.0.0.1:9/kurs/p.htm");
  const QString linear = Page("algebra/equations/linear.htm");
  for (const auto& [member, args] : std::vector<std::pair<const char*, QVariantList>>{
           {"RightAnswers", {linear}},
           {"Answers", {linear, "ivanova"}},
           {"Results", {linear, "ivanova"}},
           {"CheckAnswers", {"x=6", linear, "kozlov"}},
           {"Load", {"median.geo", Page("geometry/constructions/median.htm"), "kozlov"}},
           {"Load", {"median.geo", "http://127.0.0.1:10/kurs/p.htm", ""}}})
    EXPECT_FALSE(Failure(*c, member, args).isEmpty()) << member << " " << args.value(1).toString().toStdString();
  EXPECT_FALSE(fs::exists(t.path() / "users/kozlov")) << "a web page made a pupil's folder";
}

TEST(ControlSafety, OnlyClassesMarkedSafeForScriptingAreForPages) {
  TestFolder t;
  ::setenv("VEXLO_REGISTRY", t("registry.ini").c_str(), 1);
  const std::string ours = std::string("clsid:") + "3F6A8C21-5B7E-4D19-A0C4-8E2B61D97F35";
  // Our own player beside the program, before registration.
  EXPECT_TRUE(vx::TControlSite::SafeForScripting(ours));
  ASSERT_EQ(vexlo_test::RunProgram("env", "VEXLO_REGISTRY=" + vexlo_test::Quote(t("registry.ini")) + " " +
                                              vexlo_test::Quote(VEXLO_REGSVR) + " /s " + vexlo_test::Quote(VEXLO_OCX))
                .rc,
            0);
  EXPECT_TRUE(vx::TControlSite::SafeForScripting(ours));
  EXPECT_TRUE(vx::TControlSite::SafeForScripting("VexloX.VexloX"));
  {
    // Another library registered by hand, without the two categories.
    vx::TRegistry reg(vx::TRegistry::Root::ClassesRoot);
    reg.OpenKey("CLSID\\{00000000-1111-2222-3333-444444444444}\\InprocServer32", true);
    reg.WriteString("", NOT_A_CONTROL);
  }
  EXPECT_FALSE(vx::TControlSite::SafeForScripting("clsid:00000000-1111-2222-3333-444444444444"));
  EXPECT_FALSE(vx::TControlSite::SafeForScripting("No.Such.Thing"));
  ::unsetenv("VEXLO_REGISTRY");
}

}  // namespace
