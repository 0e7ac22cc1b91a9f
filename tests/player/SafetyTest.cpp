// What a page passes cannot lead the player outside the course: a user
// identifier is one plain folder name, an exercise name stays inside the
// page's companion folder, the pupil's folder or the temporary folder; and
// the table of forms tells unknown types from types not available yet.
#include "PlayerFixture.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/TempDir.h"
#include "platform/Text.h"
#include "support/TestHttpServer.h"

using namespace vx;

namespace {

std::string Message(const std::function<void()>& op) {
  try {
    op();
  } catch (const EVexloError& e) {
    return ToUtf8(e.what());
  }
  return "no error";
}

TEST_F(PlayerTest, BadUserIdentifiersAreRefusedBeforeAnythingHappens) {
  // A file the escape would reach, to be sure it is neither read nor written.
  course.Write("content/alg/t1/page.files/escape/alg/t1/page.files/ex.tst", "not for the player");
  for (const char* user : {"..", ".", "..\\..", "../x", "a\\b", "a/b", "c:", "c:\\x"}) {
    SCOPED_TRACE(user);
    std::string m = Message([&] { player->Load("ex.tst", PageUrl(), user); });
    EXPECT_NE(m.find("идентификатор пользователя"), std::string::npos) << m;
    EXPECT_EQ(player->Form, nullptr);
    EXPECT_EQ(player->Type(), "checker");
  }
  EXPECT_FALSE(course.Exists("users"));
  EXPECT_EQ(TfmCnsTest::alive, 0);
}

TEST_F(PlayerTest, ExerciseNamesStayInsideThePageFolders) {
  course.Write("secret.tst", "outside code=1");
  for (const char* name : {"..\\..\\..\\..\\secret.tst", "../../../../secret.tst", "sub\\..\\..\\..\\..\\..\\secret.tst",
                           "..\\page.files\\..\\..\\..\\..\\secret.tst", "/../../../../../secret.tst"}) {
    SCOPED_TRACE(name);
    std::string m = Message([&] { player->Load(name, PageUrl(), "u"); });
    EXPECT_NE(m.find("за пределы"), std::string::npos) << m;
    EXPECT_EQ(player->Form, nullptr);
  }
  // Folders inside the companion folder are fine.
  course.Write("content/alg/t1/page.files/more/b.tst", "inner code=1");
  player->Load("more\\b.tst", PageUrl(), "u");
  EXPECT_EQ(Form()->content, "inner code=1");
  EXPECT_EQ(player->Check(), 1);
  EXPECT_EQ(course.Read("users/u/alg/t1/page.files/more/b.tst"), "inner code=1|saved");
}

TEST_F(PlayerTest, WebExerciseNamesStayInsideTheTemporaryFolder) {
  TestHttpServer server;
  for (const char* name : {"../x.tst", "..\\x.tst", "a/../../x.tst"}) {
    SCOPED_TRACE(name);
    std::string m = Message([&] { player->Load(name, server.Url("/c/content/a/b/p.htm"), "u"); });
    EXPECT_NE(m.find("за пределы"), std::string::npos) << m;
  }
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_FALSE(FileExists(ExtractFilePath(ExtractFileDir(TempDir())) + "x.tst"));
  // In web mode the user identifier names no folder and is not checked.
  server.Serve("/c/content/a/b/p.files/w.tst", "code=1");
  player->Load("w.tst", server.Url("/c/content/a/b/p.htm"), "..");
  EXPECT_EQ(Form()->content, "code=1");
}

TEST_F(PlayerTest, UnknownAndUnavailableTypes) {
  player->Load("ex.tst", PageUrl(), "u");
  QPointer<TfmCns> loaded = player->Form;

  std::string m = Message([&] { player->Load("a.xyz", PageUrl(), "u"); });
  EXPECT_EQ(m, "Неизвестный тип упражнения «xyz».");
  m = Message([&] { player->Load("noextension", PageUrl(), "u"); });
  EXPECT_NE(m.find("нет расширения"), std::string::npos) << m;
  // A failed Load leaves nothing loaded: no earlier form whose paths a later
  // Save would write to.
  EXPECT_TRUE(player->Form.isNull());
  EXPECT_TRUE(loaded.isNull());
  EXPECT_THROW(player->UnDo(), EVexloError);

  int unavailable = 0;
  for (const std::string& type : ExerciseTypes()) {
    if (FormTypeAvailable(type)) continue;
    ++unavailable;
    m = Message([&] { player->Load("a." + AnsiUpperCase(type), PageUrl(), "u"); });
    EXPECT_EQ(m, "Упражнения типа «" + type + "» в этой версии проигрывателя пока не поддерживаются.");
  }
  if (unavailable == 0) GTEST_SKIP() << "every exercise type has its form";
}

TEST_F(PlayerTest, AnEmptyPageAddressIsRefused) {
  course.Write("x.tst", "code=1");
  std::string m = Message([&] { player->Load("x.tst", "", "u"); });
  EXPECT_NE(m.find("адрес страницы"), std::string::npos) << m;
  EXPECT_EQ(player->Form, nullptr);
}

}  // namespace
