// The course a page belongs to, as the browser's contents panel and pupil
// choice show it: ROOT/content/SECTION/TOPIC/PAGE.htm (each page by its
// <title>), the course's start page and the pupils (the folders under
// ROOT/users/). Plain C++: the course scan of common/model, in UTF-8, read
// from the folder tree on every call.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace vx {

struct TCoursePage {
  std::filesystem::path File;
  std::string Title;  // UTF-8; the file name when the page has no <title>
};

struct TCourseTopic {
  std::string Name;   // the folder name
  std::string Title;  // UTF-8: the <title> of TOPIC/index.htm, else the folder name
  std::vector<TCoursePage> Pages;
};

struct TCourseSection {
  std::string Name;
  std::string Title;
  std::vector<TCourseTopic> Topics;
};

struct TCourse {
  std::filesystem::path Root;       // the folder holding content/ and users/
  std::filesystem::path StartPage;  // content/index.htm (or index.htm beside content/), empty when none
  std::string Title;                // the start page's <title>, UTF-8
  std::vector<TCourseSection> Sections;
};

// The root of the course a path lies in: the path itself when it holds a
// content/ folder, else the parent of the nearest folder named "content"
// above it. Empty when the path is in no course.
std::filesystem::path FindCourseRoot(const std::filesystem::path& path);
// The course's folder of pages, content/ in whatever letter case.
std::filesystem::path FindContentFolder(const std::filesystem::path& root);

// Whether a page may load a local file (its frames, pictures, scripts, or
// itself): only files of the page's own course (FindCourseRoot; a page in no
// course: its own folder and below), and never anything under a course's
// users/ folder, where the pupils' work and results are. Both paths
// absolute, links resolved.
bool PageMayLoad(const std::filesystem::path& page, const std::filesystem::path& file);
// True when the path lies under the users/ folder of a course (a folder
// that holds content/ too).
bool InPupilsFolder(const std::filesystem::path& file);

// The course under root, its sections, topics and pages sorted by name
// (letter case aside); sections and topics without pages are left out.
TCourse ReadCourse(const std::filesystem::path& root);

// The pupils of a course: the folder names under ROOT/users/, sorted.
std::vector<std::string> CoursePupils(const std::filesystem::path& root);

// The <title> of a page (UTF-8 or the Cyrillic code page) in UTF-8, "" when it has none.
std::string PageTitle(const std::filesystem::path& page);

// True when a pupil's name (UTF-8) is one the player accepts as the pupil's
// folder name (CheckUserId).
bool IsPupilName(const std::string& name);
// Why the player would refuse the name (UTF-8, "это должно быть..."), "" when
// it accepts it.
std::string PupilNameProblem(const std::string& name);

}  // namespace vx
