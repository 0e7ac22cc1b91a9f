// A scratch course for one test: a folder under the system's temporary
// folder (lower-case name: the course logic lower-cases page paths) holding
// content/alg/t1/page.htm, its companion folder page.files/ and the pupils'
// folders under users/. Removed with everything in it when the test ends.
#pragma once
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

class ScratchCourse {
 public:
  ScratchCourse() {
    static std::atomic<int> counter{0};
    root_ = std::filesystem::temp_directory_path() /
            ("vexlo-answers-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "content/alg/t1/page.files");
    Write("content/alg/t1/page.htm", "<html></html>");
  }
  ~ScratchCourse() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  ScratchCourse(const ScratchCourse&) = delete;
  ScratchCourse& operator=(const ScratchCourse&) = delete;

  const std::filesystem::path& root() const { return root_; }
  // A path inside the course, "/" separated.
  std::string operator()(const std::string& rel = "") const { return (root_ / rel).string(); }
  // The page's own address, as a page passes it.
  std::string PageUrl(const std::string& rel = "content/alg/t1/page.htm") const {
    return "file://" + (root_ / rel).string();
  }
  // The page's companion folder and a pupil's copy of it.
  static std::string PageFile(const std::string& name) { return "content/alg/t1/page.files/" + name; }
  static std::string PupilFile(const std::string& user, const std::string& name) {
    return "users/" + user + "/alg/t1/page.files/" + name;
  }

  void Write(const std::string& rel, const std::string& bytes) const {
    std::filesystem::path p = root_ / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& rel) const {
    std::ifstream in(root_ / rel, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  bool Exists(const std::string& rel) const { return std::filesystem::exists(root_ / rel); }
  // Every file under the course, relative, sorted ("/" separated).
  std::string Listing() const {
    std::string out;
    std::vector<std::string> files;
    for (auto& e : std::filesystem::recursive_directory_iterator(root_))
      if (e.is_regular_file()) files.push_back(e.path().lexically_relative(root_).generic_string());
    std::sort(files.begin(), files.end());
    for (auto& f : files) out += f + "\n";
    return out;
  }

 private:
  std::filesystem::path root_;
};
