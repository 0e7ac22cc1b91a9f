// Where a page's names may lead. Every name a course page passes to the
// player (the page's address, the pupil, the exercise file) is checked here
// once, in the form the file system receives, before any file is touched:
//
//   TPageAddress page = TPageAddress::Read(fileHTML);   // the page's address, read once
//   TUserPaths p = CheckedUserPaths(page, user);        // a local page and its pupil
//   std::string exercise = CheckedFileIn(name, p.PageFilesDir);
//   std::string work = CheckedFileIn(name, p.UserFilesDir);
//
// TPageSite is the page that holds the control, as its container told it
// (a course browser does; a script host or a container that says nothing
// leaves it unknown, and then every page address is taken as before). A
// control on a web page speaks only for that web site; a control on a local
// course page only for pages of that course.
#pragma once
#include <filesystem>
#include <string>

#include "common/model/MyLib.h"
#include "common/model/PageAddress.h"

namespace vx {

// The paths of a local page for a pupil, after every check of what decides
// where files go: the user identifier (CheckUserId), the page address
// (CheckLocalPage), and no symbolic link on the pupil's path (from the
// course's users\ folder, or his own folder outside a course, down to his
// copy of the page's folder). Raises EVexloError naming what is wrong.
TUserPaths CheckedUserPaths(const TPageAddress& page, const std::string& userID);

// The folder from which nothing on a pupil's path may be a link: ROOT\users\ (the
// users folder) for a course page, else the pupil's own folder.
std::string LinkFreeFolder(const TUserPaths& paths);

// `folder` + `name` for a file name a page passed (an exercise), checked as
// the system will receive it: no control character, and inside `folder`
// once "." and ".." are resolved. Raises EVexloError naming the exercise
// by the name the page gave, never by the folder.
std::string CheckedFileIn(const std::string& name, const std::string& folder);

// The course a local page belongs to: the folder that holds content\ (and
// course.ini), found by walking up from the page's folder to the nearest
// folder whose content\ holds the page, whatever its depth (content\index.htm,
// content\SECTION\..., deeper), or that holds the page itself
// (ROOT\index.htm). A page two levels below content\ belongs to the course
// its results go to (GetUserPaths). Paths as the system resolves them,
// links followed.
struct TPageCourse {
  std::filesystem::path Root;   // the course's folder; empty for a page in no course
  std::filesystem::path Pages;  // where the pages it may name lie: ROOT\content\, else the page's folder
};
TPageCourse CourseOfPage(const std::string& pagePath);

// Files beside a page (in PAGE.files\ or the page's folder) are read only
// where they really lie inside the page's course (a page in no course: its
// own folder) and not under the course's users\ folder: a link planted there
// must not hand the page a file from elsewhere or a classmate's work.
// True when the file exists and leads out so; a missing file does not.
bool LeadsOutOfCourse(const std::string& file);
// The same for a reader that must not go on without the file (an exercise,
// right answers): raises EVexloError naming the file by its name only.
void RefuseLeadingOut(const std::string& file);
// An exercise and every file of it beside the page (NAME and NAME.*: its
// criteria, samples, hints, solutions), checked by RefuseLeadingOut.
void RefuseExerciseLeadingOut(const std::string& exerciseFile);

// Whether a file of a course's folder of pages may go to the pages
// (`rel`: its path below that folder, "/" separated): never what only the
// player reads — right answers (ra.1, ra-2.1, ra.0), criteria and hidden
// answers (.2, .3, .5, .answer, .tng.2, .spa.2), model solutions (.model),
// the pupils' live files (.live), course tests (PAGE.files/tests/).
bool ServedToPages(const std::string& rel);

class TPageSite {
 public:
  // Nobody said which page holds the control: today's rules alone.
  TPageSite() = default;
  // The container's page: a local page (a file: address or a path), or an
  // http:/https: page. Raises EVexloError for an empty address.
  explicit TPageSite(const TPageAddress& address);

  bool Known() const { return FKind != TKind::None; }
  bool Web() const { return FKind == TKind::Web; }
  const std::string& Address() const { return FAddress.Text(); }

  // A course page as the course browser serves it (vexlo-course://HOST/...)
  // is the file of the site's own folder of pages that it names; raises
  // EVexloError for one of another course, or on a page that is not local.
  // Every other address comes back as it is.
  TPageAddress Resolve(const TPageAddress& page) const;
  // Load and CheckAnswers: the page address the script passed must be of the
  // same kind and place as the site: an address of the same web site (scheme,
  // host and port), or a local page of the same course (below ROOT\content\;
  // outside a course, below the site page's folder).
  void CheckPage(const TPageAddress& page) const;
  // Answers, RightAnswers and Results read the pupil's and the course's local
  // files: refused on a web page; on a local page the path must name a page
  // of its course, as for CheckPage.
  void CheckLocalRequest(const TPageAddress& page) const;
  // Every call that names a pupil: on a page of a course whose pupils are
  // the computer's accounts (course.ini: pupils = login), only the pupil
  // logged in; any pupil elsewhere.
  void CheckPupil(const std::string& userID) const;

 private:
  enum class TKind { None, Local, Web };
  bool InsideCourse(const TPageAddress& page) const;
  TKind FKind = TKind::None;
  TPageAddress FAddress;
  std::filesystem::path FPages;  // local: the folder its pages must be in, as the system resolves it
  std::string FServedHost;       // local: the host that names FPages where the browser serves it
  bool FPupilFixed = false;      // local: the course's pupils are the computer's accounts
  std::string FPupil;            // then the one pupil, the login name (code page)
};

}  // namespace vx
