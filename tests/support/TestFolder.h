// A scratch folder for one test: made under the system's temporary folder
// with a lower-case name (the course logic lower-cases page paths), removed
// with everything in it when the test ends.
#pragma once
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

class TestFolder {
 public:
  TestFolder() {
    static std::atomic<int> counter{0};
    FPath = std::filesystem::temp_directory_path() /
            ("vexlo-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(FPath);
    std::filesystem::create_directories(FPath);
  }
  ~TestFolder() {
    std::error_code ec;
    std::filesystem::remove_all(FPath, ec);
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::filesystem::path& path() const { return FPath; }
  // A path inside, "/" separated, as a string ("" gives the folder itself).
  std::string operator()(const std::string& rel = "") const { return (FPath / rel).string(); }

  // Writes a file (making its folders); bytes as given.
  void Write(const std::string& rel, const std::string& bytes) const {
    std::filesystem::path p = FPath / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& rel) const {
    std::ifstream in(FPath / rel, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  bool Exists(const std::string& rel) const { return std::filesystem::exists(FPath / rel); }

 private:
  std::filesystem::path FPath;
};
