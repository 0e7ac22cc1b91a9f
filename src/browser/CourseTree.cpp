/*
 * Finds the course around a path, lists its pages and pupils, and decides which local files a page
 * may load. PageMayLoad takes its boundary from FindCourseRoot and its exception from
 * InPupilsFolder. The lists come from the course scan and are turned into UTF-8 here; no state is
 * kept between calls.
 */
#include "browser/CourseTree.h"

#include "common/model/CourseScan.h"
#include "common/model/MyLib.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace fs = std::filesystem;

namespace vx {

fs::path FindCourseRoot(const fs::path& pathIn) {
  std::error_code ec;
  fs::path path = fs::absolute(pathIn, ec).lexically_normal();
  // A trailing slash leaves an empty last part; /k/ becomes /k, so the walk below starts at a real
  // name.
  if (!path.has_filename()) path = path.parent_path();
  if (fs::is_directory(path / "content", ec)) return path;
  for (fs::path p = path; p.has_relative_path(); p = p.parent_path())
    if (AnsiLowerCase(p.filename().string()) == "content") return p.parent_path();
  return {};
}

fs::path FindContentFolder(const fs::path& root) {
  std::error_code ec;
  for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
    if (AnsiLowerCase(it->path().filename().string()) == "content" && it->is_directory(ec)) return it->path();
  return root / "content";
}

namespace {

// The first part of `path` below `folder`, or "" when it is not below it.
std::string FirstPartBelow(const fs::path& path, const fs::path& folder) {
  const fs::path rel = path.lexically_relative(folder);
  // A path outside the folder comes back starting with "..", and the folder itself as "."; neither
  // is below it.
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
  // Tries each ancestor as a course root: /k/users/ann/w.dat matches at p = /k, provided /k also
  // holds a content folder.
  for (fs::path p = file.parent_path(); p.has_relative_path(); p = p.parent_path())
    if (AnsiLowerCase(FirstPartBelow(file, p)) == "users" && HasFolder(p, "content")) return true;
  return false;
}

bool PageMayLoad(const fs::path& pageIn, const fs::path& fileIn) {
  const fs::path page = pageIn.lexically_normal(), file = fileIn.lexically_normal();
  // Stands before the equality test, so even a page that lies under users/ itself is refused.
  if (InPupilsFolder(file)) return false;
  if (file == page) return true;
  fs::path root = FindCourseRoot(page);
  if (root.empty()) root = page.parent_path();
  std::error_code ec;
  // The file arrives with its links resolved, so the root must be resolved too; otherwise a course
  // reached through a link would not match its own files.
  const fs::path real = fs::weakly_canonical(root, ec);
  return !FirstPartBelow(file, ec ? root : real).empty();
}

std::string PageTitle(const fs::path& page) { return ToUtf8(ReadPageHeadOf(page).Title); }

TCourse ReadCourse(const fs::path& root) {
  const TCourseScan scan = ScanCourse(root);
  TCourse course;
  course.Root = root;
  course.StartPage = scan.StartPage;
  course.Title = ToUtf8(scan.Title);
  for (const TScannedSection& s : scan.Sections) {
    TCourseSection section{ToUtf8(s.Name), ToUtf8(s.Title), {}};
    for (const TScannedTopic& t : s.Topics) {
      TCourseTopic topic{ToUtf8(t.Name), ToUtf8(t.Title), {}};
      for (const TScannedPage& p : t.Pages) topic.Pages.push_back({p.File, ToUtf8(p.Title)});
      if (!topic.Pages.empty()) section.Topics.push_back(std::move(topic));
    }
    if (!section.Topics.empty()) course.Sections.push_back(std::move(section));
  }
  return course;
}

std::vector<std::string> CoursePupils(const fs::path& root) {
  // The users folder whatever the case of its name, as the journal finds it.
  std::vector<std::string> out;
  for (const std::string& name : ListPupils(root).Names) out.push_back(ToUtf8(name));
  return out;
}

std::string PupilNameProblem(const std::string& name) {
  // Null means the name is accepted; it must become "" because a std::string cannot be built from
  // a null pointer.
  const char* why = UserIdProblem(FromUtf8(name));
  return why ? why : "";
}

bool IsPupilName(const std::string& name) { return !name.empty() && PupilNameProblem(name).empty(); }

}  // namespace vx
