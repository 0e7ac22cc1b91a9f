#include "browser/CourseTree.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/Files.h"
#include "platform/Text.h"

namespace fs = std::filesystem;

namespace vx {
namespace {

bool IsPageFile(const fs::path& p) {
  std::string ext = AnsiLowerCase(p.extension().string());
  return ext == ".htm" || ext == ".html";
}

bool IsUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += n;
  }
  return true;
}

std::string Simplified(const std::string& s) {
  std::string out;
  bool space = false;
  for (char c : s) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      space = !out.empty();
      continue;
    }
    if (space) out += ' ';
    space = false;
    out += c;
  }
  return out;
}

std::vector<fs::path> SortedEntries(const fs::path& dir, bool folders) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    if (folders ? it->is_directory(ec) : (it->is_regular_file(ec) && IsPageFile(it->path())))
      out.push_back(it->path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// A folder's title: the <title> of its index page, else its name.
std::string FolderTitle(const fs::path& dir) {
  std::string t = PageTitle(dir / "index.htm");
  return t.empty() ? dir.filename().string() : t;
}

}  // namespace

fs::path FindCourseRoot(const fs::path& pathIn) {
  std::error_code ec;
  fs::path path = fs::absolute(pathIn, ec).lexically_normal();
  if (!path.has_filename()) path = path.parent_path();
  if (fs::is_directory(path / "content", ec)) return path;
  for (fs::path p = path; p.has_relative_path(); p = p.parent_path())
    if (AnsiLowerCase(p.filename().string()) == "content") return p.parent_path();
  return {};
}

namespace {

// The first part of `path` below `folder`, or "" when it is not below it.
std::string FirstPartBelow(const fs::path& path, const fs::path& folder) {
  const fs::path rel = path.lexically_relative(folder);
  if (rel.empty() || *rel.begin() == ".." || rel == ".") return {};
  return rel.begin()->string();
}

bool HasFolder(const fs::path& dir, const std::string& lowerName) {
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (AnsiLowerCase(it->path().filename().string()) == lowerName && it->is_directory(ec)) return true;
  return false;
}

}  // namespace

bool InPupilsFolder(const fs::path& fileIn) {
  const fs::path file = fileIn.lexically_normal();
  for (fs::path p = file.parent_path(); p.has_relative_path(); p = p.parent_path())
    if (AnsiLowerCase(FirstPartBelow(file, p)) == "users" && HasFolder(p, "content")) return true;
  return false;
}

bool PageMayLoad(const fs::path& pageIn, const fs::path& fileIn) {
  const fs::path page = pageIn.lexically_normal(), file = fileIn.lexically_normal();
  if (InPupilsFolder(file)) return false;
  if (file == page) return true;
  fs::path root = FindCourseRoot(page);
  if (root.empty()) root = page.parent_path();
  std::error_code ec;
  const fs::path real = fs::weakly_canonical(root, ec);
  return !FirstPartBelow(file, ec ? root : real).empty();
}

std::string PageTitle(const fs::path& page) {
  std::ifstream in(page, std::ios::binary);
  if (!in) return {};
  std::string head(16384, '\0');
  in.read(head.data(), std::streamsize(head.size()));
  head.resize(size_t(in.gcount()));
  static const std::regex title(R"(<title[^>]*>([\s\S]*?)</title>)", std::regex::icase);
  std::smatch m;
  if (!std::regex_search(head, m, title)) return {};
  std::string text = m[1].str();
  if (!IsUtf8(text)) text = ToUtf8(text);
  return Simplified(text);
}

TCourse ReadCourse(const fs::path& root) {
  TCourse course;
  course.root = root;
  std::error_code ec;
  for (const fs::path& start : {root / "content" / "index.htm", root / "index.htm"})
    if (fs::is_regular_file(start, ec)) {
      course.startPage = start;
      break;
    }
  course.title = course.startPage.empty() ? root.filename().string() : PageTitle(course.startPage);
  for (const fs::path& sdir : SortedEntries(root / "content", true)) {
    TCourseSection section{sdir.filename().string(), FolderTitle(sdir), {}};
    for (const fs::path& tdir : SortedEntries(sdir, true)) {
      TCourseTopic topic{tdir.filename().string(), FolderTitle(tdir), {}};
      for (const fs::path& file : SortedEntries(tdir, false)) {
        if (AnsiLowerCase(file.filename().string()) == "index.htm") continue;
        std::string title = PageTitle(file);
        topic.pages.push_back({file, title.empty() ? file.stem().string() : title});
      }
      if (!topic.pages.empty()) section.topics.push_back(std::move(topic));
    }
    if (!section.topics.empty()) course.sections.push_back(std::move(section));
  }
  return course;
}

std::vector<std::string> CoursePupils(const fs::path& root) {
  std::vector<std::string> out;
  for (const fs::path& dir : SortedEntries(root / "users", true)) out.push_back(dir.filename().string());
  return out;
}

bool IsPupilName(const std::string& name) { return !name.empty() && IsPlainName(name); }

}  // namespace vx
