// The pupil's folder as a hostile pupil leaves it: links planted where his
// files go, identifiers that would share or escape a folder, two gradings at
// once, and what a killed run left behind. The grader must never read or
// write anything outside the course through them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "ScratchCourse.h"
#include "common/model/ResultStore.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "answers/Answers.h"

namespace fs = std::filesystem;

namespace {

const std::string kKey = "alg\\t1\\page";

// A file outside the course that only its owner may read: what the pupil is
// after. Removed with its folder at the end.
struct Victim {
  fs::path dir = fs::temp_directory_path() / ("vexlo-victim-" + std::to_string(::getpid()));
  fs::path file = dir / "secret.txt";
  Victim() {
    fs::create_directories(dir);
    std::ofstream(file) << "secret";
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  }
  ~Victim() { fs::remove_all(dir); }
  std::string Content() const {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  size_t Entries() const { return size_t(std::distance(fs::directory_iterator(dir), fs::directory_iterator())); }
};

// A pid that is surely gone: a child that has exited and been waited for.
pid_t DeadPid() {
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

class PupilFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    course.Write(course.PageFile("ra.1"), "a=1\r\n");
    fs::create_directories(course("users/ivanov"));
  }
  int Grade(const std::string& answer) { return vx::CheckPageAnswers(answer, course.PageUrl(), "ivanov", 0); }
  ScratchCourse course;
  Victim victim;
};

TEST_F(PupilFiles, ALinkInPlaceOfTheResultsFileIsRefusedAndItsTargetUntouched) {
  fs::create_symlink(victim.file, course("users/ivanov/results.txt"));
  try {
    Grade("a=1");
    ADD_FAILURE() << "graded through a link";
  } catch (const EInOutError& e) {
    EXPECT_NE(std::string(e.what()).find("results.txt"), std::string::npos) << e.what();
  }
  EXPECT_EQ(victim.Content(), "secret");
  EXPECT_TRUE(fs::is_symlink(course("users/ivanov/results.txt")));
  EXPECT_THROW(vx::PageResults(course.PageUrl(), "ivanov"), EInOutError);  // nor read through it
}

TEST_F(PupilFiles, ALinkAtTheLockFileCreatesNothingElsewhere) {
  const fs::path planted = victim.dir / "created-by-the-grader";
  fs::create_symlink(planted, course("users/ivanov/results.txt.lock"));
  EXPECT_THROW(Grade("a=1"), EInOutError);
  EXPECT_FALSE(fs::exists(planted));
  EXPECT_EQ(victim.Entries(), 1u);
}

TEST_F(PupilFiles, LinksOnTheOldTemporaryNamesAreNeverWrittenThrough) {
  // The names a writer once used (NAME.tmp~PID-N) are no longer predictable.
  fs::create_directories(course("users/ivanov/alg/t1/page.files"));
  for (int n = 0; n < 8; ++n) {
    fs::create_symlink(victim.file, course("users/ivanov/results.txt.tmp~" + std::to_string(::getpid()) + "-" +
                                           std::to_string(n)));
    fs::create_symlink(victim.file, course(course.PupilFile("ivanov", "ra.1.tmp~") + std::to_string(::getpid()) +
                                           "-" + std::to_string(n)));
  }
  EXPECT_EQ(Grade("a=1"), 0);
  EXPECT_EQ(victim.Content(), "secret");
  EXPECT_EQ(course.Read("users/ivanov/results.txt"), kKey + "=1\r\n");
}

TEST_F(PupilFiles, ALinkedFolderInThePupilsCopyIsRefused) {
  // users/ivanov/alg leads outside the course: a link anywhere on the
  // pupil's path is refused before anything is graded or written.
  fs::create_symlink(victim.dir, course("users/ivanov/alg"));
  EXPECT_THROW(Grade("a=1"), EInOutError);
  EXPECT_EQ(victim.Entries(), 1u);
  EXPECT_FALSE(course.Exists("users/ivanov/results.txt"));
  EXPECT_THROW(vx::PupilAnswers(course.PageUrl(), "ivanov", 0), EInOutError);
}

TEST_F(PupilFiles, AReplacedFileKeepsItsPermissionsAndAReadOnlyOneIsNotReplaced) {
  course.Write("users/ivanov/results.txt", "x\\y=1\r\n");
  fs::permissions(course("users/ivanov/results.txt"), fs::perms(0640));
  EXPECT_EQ(Grade("a=1"), 0);
  EXPECT_EQ(fs::status(course("users/ivanov/results.txt")).permissions() & fs::perms::mask, fs::perms(0640));

  fs::permissions(course("users/ivanov/results.txt"), fs::perms(0444));
  const std::string before = course.Read("users/ivanov/results.txt");
  try {
    Grade("a=2");
    ADD_FAILURE() << "a read-only results file was replaced";
  } catch (const EInOutError& e) {
    EXPECT_NE(std::string(e.what()).find("results.txt"), std::string::npos) << e.what();
  }
  EXPECT_EQ(course.Read("users/ivanov/results.txt"), before);
}

TEST_F(PupilFiles, StaleTemporariesOfKilledRunsAreRemovedOthersKept) {
  const std::string dead = std::to_string(DeadPid()), alive = std::to_string(::getpid());
  const std::string stale = "users/ivanov/results.txt.tmp~" + dead + "-a1b2c3";
  const std::string young = "users/ivanov/results.txt.tmp~" + dead + "-d4e5f6";
  const std::string live = "users/ivanov/results.txt.tmp~" + alive + "-g7h8i9";
  const std::string foreign = "users/ivanov/notes.txt";
  for (const std::string& f : {stale, young, live, foreign}) course.Write(f, "x");
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
  for (const std::string& f : {stale, live, foreign}) fs::last_write_time(course(f), old);

  EXPECT_EQ(Grade("a=1"), 0);
  EXPECT_FALSE(course.Exists(stale));   // its process is gone, untouched for two hours
  EXPECT_TRUE(course.Exists(young));    // may still be written (another computer)
  EXPECT_TRUE(course.Exists(live));     // its process runs
  EXPECT_TRUE(course.Exists(foreign));  // not ours
}

TEST_F(PupilFiles, IdentifiersThatWouldShareOrBreakAFolderAreRefused) {
  const std::string before = course.Listing();
  const std::string bad[] = {
      vx::FromUtf8("李"),           // outside the code page: "?"
      vx::FromUtf8("Müller"),       // "M?ller", as "Møller" would be
      "a\tb", std::string("a\0b", 3), "a\nb",
      std::string(65, 'x'),
  };
  for (const std::string& id : bad) {
    EXPECT_THROW(vx::CheckPageAnswers("a=1", course.PageUrl(), id, 0), EVexloError) << vx::Printable(id);
    EXPECT_THROW(vx::PupilAnswers(course.PageUrl(), id, 0), EVexloError) << vx::Printable(id);
  }
  EXPECT_EQ(course.Listing(), before);
  EXPECT_EQ(vx::CheckPageAnswers("a=1", course.PageUrl(), std::string(64, 'x'), 0), 0);
  EXPECT_EQ(vx::CheckPageAnswers("a=1", course.PageUrl(), vx::Cp("Петров"), 0), 0);
}

TEST_F(PupilFiles, TwoGradingsAtOnceLeaveTheAnswersAndTheResultOfOne) {
  // One grader sends the right answer, the other a wrong one, many times at
  // once: afterwards the answer file and the result always agree.
  for (int round = 0; round < 20; ++round) {
    std::thread right([&] {
      for (int i = 0; i < 5; ++i) Grade("a=1");
    });
    std::thread wrong([&] {
      for (int i = 0; i < 5; ++i) Grade("a=2");
    });
    right.join();
    wrong.join();
    const std::string answers = course.Read(course.PupilFile("ivanov", "ra.1"));
    const std::string result = course.Read("users/ivanov/results.txt");
    ASSERT_EQ(result, kKey + (answers == "a=1\r\n" ? "=1\r\n" : "=2\r\n")) << "round " << round << ": " << answers;
  }
}

TEST(ResultKeys, AKeyThatWouldBreakTheFileIsRefused) {
  ScratchCourse course;
  fs::create_directories(course("users/u"));
  // A TAB would split the key in the history of attempts.
  for (const std::string& key :
       {std::string("a\r\nb=1"), std::string("a=b"), std::string("a\0b", 3), std::string("a\tb")})
    EXPECT_THROW(vx::StoreResult(course("users/u") + "/", key, 1, true, vx::TResultSource::Answers), EVexloError)
        << vx::Printable(key);
  EXPECT_FALSE(course.Exists("users/u/results.txt"));
}

TEST(ResultKeys, AStoredCodeThatIsNoNumberNamesTheFile) {
  ScratchCourse course;
  course.Write("users/u/results.txt", std::string("k=a\0bc\r\n", 8));
  try {
    vx::StoreResult(course("users/u") + "/", "k", 1, false, vx::TResultSource::Answers);
    ADD_FAILURE();
  } catch (const EConvertError& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("results.txt"), std::string::npos) << m;
    EXPECT_NE(m.find("a\\x00bc"), std::string::npos) << m;  // the NUL shown, the rest kept
  }
  vx::StoreResult(course("users/u") + "/", "k", 1, true, vx::TResultSource::Answers);  // a forced store replaces it
  EXPECT_EQ(course.Read("users/u/results.txt"), "k=1\r\n");
}

}  // namespace
