// A course works from whatever folder a school puts it in: a desktop folder
// with Cyrillic letters and spaces, signs that addresses write with "%",
// a link, a users folder in another letter case. The page passes its own
// address percent-encoded; the player must find the course, load the
// exercise, check it and keep the result under the page's usual key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/RunVexlo.h"

using namespace vexlo_test;
namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class AnyFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FTop = fs::temp_directory_path() / ("vexlo-any-folder-" + std::to_string(::getpid()));
    fs::remove_all(FTop);
    fs::create_directories(FTop);
  }
  void TearDown() override { fs::remove_all(FTop); }

  // The sample course's pages copied to `folder` below the scratch folder,
  // its pupils' folder named `users`.
  fs::path Course(const std::string& folder, const std::string& users = "users") {
    const fs::path root = FTop / folder;
    fs::create_directories(root / users / "scratch");
    fs::copy(fs::path(VEXLO_SOURCE_DIR) / "examples/course/content", root / "content", fs::copy_options::recursive);
    return root;
  }

  fs::path FTop;
};

// The pupil checks the median page; its result lands under the page's key.
// A relative page is opened from the working folder `from`.
void CheckMedian(const fs::path& root, const std::string& page, const std::string& users = "users",
                 const fs::path& from = {}) {
  SCOPED_TRACE(page);
  const std::string args =
      "browse " + Quote(page) + " --user scratch --eval 'checkExercise(); document.getElementById(\"result\").innerText'";
  const Outcome r =
      from.empty() ? RunVexlo(args, "", Errors::Dropped)
                   : RunProgram("sh", "-c " + Quote("cd " + Quote(from.string()) + " && exec " + Quote(VEXLO_BIN) + " " + args),
                                "", Errors::Dropped);
  EXPECT_EQ(r.rc, 0) << r.out;
  EXPECT_EQ(r.out, "Есть ошибки.\n");
  EXPECT_TRUE(Has(ReadAll(root / users / "scratch/results.txt"), "geometry\\constructions\\median=2"))
      << ReadAll(root / users / "scratch/results.txt");
}

const char kMedian[] = "content/geometry/constructions/median.htm";

TEST_F(AnyFolderTest, ACourseInADesktopFolderWithCyrillicLettersAndSpacesWorks) {
  const fs::path root = Course("Рабочий стол/Курс 7 класс");
  CheckMedian(root, (root / kMedian).string());
  fs::create_directories(FTop / "elsewhere");
  CheckMedian(root, std::string("../Рабочий стол/Курс 7 класс/") + kMedian, "users", FTop / "elsewhere");
}

TEST_F(AnyFolderTest, ACourseInFoldersWithSignsThatAddressesEncodeWorks) {
  const fs::path spaced = Course("My Courses");
  CheckMedian(spaced, (spaced / kMedian).string());
  const fs::path signs = Course("a#b %c'd&e+f;g");
  CheckMedian(signs, (signs / kMedian).string());
}

TEST_F(AnyFolderTest, ACourseThroughALinkWithUsersInCapitalsAndALongPathWorks) {
  const fs::path root = Course(std::string(70, 'k') + "/" + std::string(70, 'l') + "/Курс", "Users");
  ASSERT_GE((root / kMedian).string().size(), 200u);
  fs::create_directory_symlink(root, FTop / "link");
  CheckMedian(root, (FTop / "link" / kMedian).string(), "Users");
}

// `file://localhost/...` as a person may type it, percent-encoded.
TEST_F(AnyFolderTest, ACourseOpenedByItsFileAddressWorks) {
  const fs::path root = Course("Курс 7");
  std::string path = (root / kMedian).string();
  std::string encoded;
  static const char kHex[] = "0123456789ABCDEF";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
      encoded += char(c);
    } else {
      encoded += '%';
      encoded += kHex[c >> 4];
      encoded += kHex[c & 15];
    }
  }
  CheckMedian(root, "file://localhost" + encoded);
}

}  // namespace
