// vexlo check, run as a teacher runs it, on a copy of the sample course's
// geometry constructions: the verdicts of the two pupils' saved work, the
// results file, and the refusals.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "common/TestFolder.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int rc = -1;
  std::string out;  // stdout and stderr
};

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

Outcome Vexlo(const std::string& args) {
  Outcome r;
  std::string cmd = "QT_QPA_PLATFORM=offscreen " + Quote(VEXLO_BIN) + " " + args + " 2>&1";
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  int status = ::pclose(p);
  r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The sample course's constructions and its two pupils, copied.
class CheckCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path course = fs::path(VEXLO_SOURCE_DIR) / "examples/course";
    const char* parts[] = {"content/geometry/constructions", "users/ivanova/geometry/constructions",
                           "users/petrov/geometry/constructions"};
    for (const char* part : parts) {
      fs::create_directories(t.path() / part);
      fs::copy(course / part, t.path() / part, fs::copy_options::recursive);
    }
  }
  Outcome Check(const std::string& page, const std::string& user) {
    return Vexlo("check " + Quote(t("content/geometry/constructions/" + page + ".htm")) + " " + page + ".geo" +
                 (user.empty() ? "" : " --user " + Quote(user)));
  }
  TestFolder t;
};

TEST_F(CheckCommand, GradesTheSavedWorkAndRecordsTheResult) {
  const struct {
    const char* page;
    const char* user;
    const char* out;
  } cases[] = {
      {"median", "ivanova", "code: 1\nverdict: Чертеж верный\n"},
      {"median", "petrov", "code: 2\nverdict: Исправьте ошибку\n"},
      {"equilateral", "ivanova", "code: 1\nverdict: Чертеж верный\n"},
      {"equilateral", "petrov", "code: 2\nverdict: Исправьте ошибку\n"},
      {"hypotenuse", "ivanova", "code: 1\nverdict: Чертеж верный\n"},
      {"hypotenuse", "petrov", "code: 2\nverdict: Исправьте ошибку\n"},
  };
  for (const auto& c : cases) {
    Outcome r = Check(c.page, c.user);
    EXPECT_EQ(r.rc, 0) << c.page << " " << c.user << "\n" << r.out;
    EXPECT_TRUE(Has(r.out, c.out)) << c.page << " " << c.user << "\n" << r.out;
  }
  EXPECT_EQ(t.Read("users/ivanova/results.txt"),
            "geometry\\constructions\\median=1\r\ngeometry\\constructions\\equilateral=1\r\n"
            "geometry\\constructions\\hypotenuse=1\r\n");
  EXPECT_TRUE(Has(t.Read("users/petrov/results.txt"), "geometry\\constructions\\median=2\r\n"));
}

TEST_F(CheckCommand, WithoutSavedWorkTheExerciseIsChecked) {
  Outcome r = Check("equilateral", "sidorov");
  EXPECT_EQ(r.rc, 0) << r.out;
  EXPECT_TRUE(Has(r.out, "sidorov has no saved work")) << r.out;
  EXPECT_TRUE(Has(r.out, "code: 2\nverdict: Не вижу точки C...\n")) << r.out;
  // The player saved the work it checked, as a page's check does.
  EXPECT_TRUE(t.Exists("users/sidorov/geometry/constructions/equilateral.files/equilateral.geo"));
}

TEST_F(CheckCommand, NothingToCheckAndRefusals) {
  // An exercise without criteria: code 0 and no verdict.
  t.Write("content/geometry/constructions/free.files/free.geo", "40 0 0 0 0\r\n");
  t.Write("content/geometry/constructions/free.htm", "");
  Outcome r = Check("free", "ivanova");
  EXPECT_EQ(r.rc, 0) << r.out;
  EXPECT_TRUE(Has(r.out, "code: 0\nverdict: \n")) << r.out;
  // A user that is no plain folder name, a missing exercise, bad usage.
  r = Check("median", "../ivanova");
  EXPECT_EQ(r.rc, 1) << r.out;
  EXPECT_FALSE(Has(r.out, "code:")) << r.out;
  r = Check("nosuch", "ivanova");
  EXPECT_EQ(r.rc, 1) << r.out;
  r = Vexlo("check only-one-argument");
  EXPECT_EQ(r.rc, 2) << r.out;
}

}  // namespace
