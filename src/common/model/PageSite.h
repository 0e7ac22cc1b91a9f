// Where a page's names may lead. Every name a course page passes to the
// player (the page's address, the pupil, the exercise file) is checked here
// once, in the form the file system receives, before any file is touched:
//
//   TUserPaths p = CheckedUserPaths(fileHTML, user);     // a local page and its pupil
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

namespace vx {

// The paths of a local page for a pupil, after every check of what decides
// where files go: the user identifier (CheckUserId), the page address
// (CheckLocalPage), and no symbolic link on the pupil's path (from the
// course's users\ folder, or his own folder outside a course, down to his
// copy of the page's folder). Raises EVexloError naming what is wrong.
TUserPaths CheckedUserPaths(const std::string& fileHTML, const std::string& userID);

// The folder from which nothing on a pupil's path may be a link: ROOT\users\ (the
// users folder) for a course page, else the pupil's own folder.
std::string LinkFreeFolder(const TUserPaths& paths);

// `folder` + `name` for a file name a page passed (an exercise), checked as
// the system will receive it: no control character, and inside `folder`
// once "." and ".." are resolved. Raises EVexloError naming the exercise
// by the name the page gave, never by the folder.
std::string CheckedFileIn(const std::string& name, const std::string& folder);

class TPageSite {
 public:
  // Nobody said which page holds the control: today's rules alone.
  TPageSite() = default;
  // The container's page: a file: address (or a path) of a local page, or an
  // http:/https: address. Raises EVexloError for an address that is neither.
  explicit TPageSite(const std::string& address);

  bool Known() const { return FKind != TKind::None; }
  bool Web() const { return FKind == TKind::Web; }
  const std::string& Address() const { return FAddress; }

  // Load and CheckAnswers: the page address the script passed must be of the
  // same kind and place as the site: an address of the same web site (scheme,
  // host and port), or a local page of the same course (below ROOT\content\;
  // outside a course, below the site page's folder).
  void CheckPage(const std::string& fileHTML) const;
  // Answers, RightAnswers and Results read the pupil's and the course's local
  // files: refused on a web page; on a local page the path must name a page
  // of its course, as for CheckPage.
  void CheckLocalRequest(const std::string& path) const;
  // Every call that names a pupil: on a page of a course whose pupils are
  // the computer's accounts (course.ini: pupils = login), only the pupil
  // logged in; any pupil elsewhere.
  void CheckPupil(const std::string& userID) const;

 private:
  enum class TKind { None, Local, Web };
  bool InsideCourse(const std::string& localPath) const;
  TKind FKind = TKind::None;
  std::string FAddress;
  std::string FOrigin;           // web: scheme://host[:port], lower case
  std::filesystem::path FPages;  // local: the folder its pages must be in, as the system resolves it
  bool FPupilFixed = false;      // local: the course's pupils are the computer's accounts
  std::string FPupil;            // then the one pupil, the login name (code page)
};

// scheme://host[:port] of an http: or https: address, lower case; "" for
// anything else.
std::string WebOrigin(const std::string& address);

}  // namespace vx
