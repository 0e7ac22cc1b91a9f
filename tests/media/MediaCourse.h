// A scratch course for the media tests: one page content/media/anim/PAGE.htm
// with its PAGE.files/ folder, and the pupil's results file.
#pragma once
#include <QDir>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vexlo_test {

class MediaCourse {
 public:
  MediaCourse() : FRoot(std::filesystem::path(FDir.path().toStdString())) {}

  std::filesystem::path Root() const { return FRoot; }
  // The page's path; the page is there, as in a course (an empty one is made).
  std::filesystem::path PagePath(const std::string& page) const {
    const std::filesystem::path p = FRoot / "content/media/anim" / (page + ".htm");
    if (!std::filesystem::exists(p)) Write(std::filesystem::path("content/media/anim") / (page + ".htm"), "<html></html>");
    return p;
  }
  std::filesystem::path FilesDir(const std::string& page) const {
    return FRoot / "content/media/anim" / (page + ".files");
  }

  // Writes a file of the course (parents made).
  void Write(const std::filesystem::path& relative, const std::string& text) const {
    std::filesystem::path p = FRoot / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  void Copy(const std::filesystem::path& from, const std::filesystem::path& relative) const {
    std::filesystem::create_directories((FRoot / relative).parent_path());
    std::filesystem::copy_file(from, FRoot / relative, std::filesystem::copy_options::overwrite_existing);
  }
  std::string Read(const std::filesystem::path& relative) const {
    std::ifstream in(FRoot / relative, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool Exists(const std::filesystem::path& relative) const { return std::filesystem::exists(FRoot / relative); }

 private:
  QTemporaryDir FDir;
  std::filesystem::path FRoot;
};

}  // namespace vexlo_test
