// A scratch course for one test (a TestFolder) holding content/alg/t1/page.htm,
// its companion folder page.files/ and the pupils' folders under users/.
// Removed with everything in it when the test ends.
#pragma once
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TestFolder.h"

class ScratchCourse : public TestFolder {
 public:
  ScratchCourse() {
    std::filesystem::create_directories(path() / "content/alg/t1/page.files");
    Write("content/alg/t1/page.htm", "<html></html>");
  }

  const std::filesystem::path& root() const { return path(); }
  // The page's own address, as a page passes it.
  std::string PageUrl(const std::string& rel = "content/alg/t1/page.htm") const {
    return "file://" + (path() / rel).string();
  }
  // The page's companion folder and a pupil's copy of it.
  static std::string PageFile(const std::string& name) { return "content/alg/t1/page.files/" + name; }
  static std::string PupilFile(const std::string& user, const std::string& name) {
    return "users/" + user + "/alg/t1/page.files/" + name;
  }

  // Every file under the course, relative, sorted ("/" separated).
  std::string Listing() const {
    std::string out;
    std::vector<std::string> files;
    for (auto& e : std::filesystem::recursive_directory_iterator(path()))
      if (e.is_regular_file()) files.push_back(e.path().lexically_relative(path()).generic_string());
    std::sort(files.begin(), files.end());
    for (auto& f : files) out += f + "\n";
    return out;
  }
};
