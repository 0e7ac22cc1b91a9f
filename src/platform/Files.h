// Paths and file access for the course logic.
//
// The course logic works on paths as it computes them, Windows style, with "\"
// (c:\kurs\content\alg\t1\page.htm, or home\u\kurs\... once a file:///home/u/...
// address has lost its leading slashes), in the 8-bit code page. NativePath
// turns such a path into one the system understands; every file access below
// resolves each name case-insensitively on POSIX, so a course made on Windows
// (Kurs/Content/Alg) is found from the lower-cased path the course logic uses.
#pragma once
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

namespace fs = std::filesystem;

// Windows-style path (code page) -> native path (UTF-8 on POSIX). On POSIX a
// drive letter is dropped and a path without a root is taken from the root:
// the course logic only computes absolute paths. Any other colon (an address
// such as https:\\host\... taken for a path) raises EInOutError: no course
// file lives there; so does a NUL, where the system would end the path. No
// file system access.
fs::path NativePath(std::string_view winPath);
// Native path -> the course logic's form (code page, "\" separators kept as
// the system gives them: "/" on POSIX).
std::string FromNativePath(const fs::path& p);

// The path as the pupil's system writes it, for messages ("/home/u/kurs/..."
// where the course logic has "home\u\kurs\..."); a path that NativePath
// refuses stays as given.
std::string ShownPath(std::string_view winPath);

// NativePath, then each existing component matched case-insensitively against
// the names on disk; a component that matches nothing, and all after it, stay
// as given.
fs::path ResolvePath(std::string_view winPath);

// The checks below answer false for a path that NativePath refuses.
bool FileExists(std::string_view winPath);       // a regular file
bool DirectoryExists(std::string_view winPath);
// Creates the folder and every missing parent, reusing existing folders
// whatever the case of their names. Raises EInOutError when it cannot.
void ForceDirectories(std::string_view winPath);
// Deletes a file; false when there was none or it could not be deleted.
bool DeleteFileAt(std::string_view winPath);

// Whole-file reading and writing, bytes as they are. Failures raise EInOutError.
std::string ReadFileBytes(std::string_view winPath);
// The same for a native path already resolved (no look-ups on the way).
std::string ReadNativeFile(const fs::path& native);
void WriteFileBytes(std::string_view winPath, std::string_view bytes);
// Writes a new file beside the target and renames it over the target in one
// step, so a reader never sees a half-written file (platform/FileReplace.cpp).
// The new file is created exclusively under an unpredictable name in the same
// folder (NAME.tmp~PID-XXXXXX); a replaced file keeps its permissions (and,
// where the system lets us, its owner). A target that is a symbolic link or a
// read-only file is refused with EInOutError naming it, as is a failed write
// (a full disk). Temporaries of the same NAME that a killed run left behind
// (their process gone) are removed first.
void WriteFileAtomic(std::string_view winPath, std::string_view bytes);

// Raises EInOutError naming the place when the path, or any existing folder
// on the way to it from `winFolder` (that folder included), is a symbolic
// link. Used for the pupil's files and folders: a link planted there must not
// make the player read or write anything elsewhere.
void RefuseLinks(std::string_view winPath, std::string_view winFolder);

// True when a leftover named "...~PID-..." of ours (owned by this user) may be
// removed: its process is gone and it was last changed at least `minAge` ago
// (a minute, unless the caller alone writes that folder).
bool IsStaleLeftover(const fs::path& path, std::chrono::seconds minAge = std::chrono::minutes(1));

// The system's text files: lines with CR LF ends (any end is read).
std::vector<std::string> ReadLines(std::string_view winPath);
void WriteLines(std::string_view winPath, const std::vector<std::string>& lines);

// Parts of a course-logic path; both "\" and "/" separate folders.
std::string ExtractFileDir(std::string_view path);   // without the last separator
std::string ExtractFilePath(std::string_view path);  // with it
std::string ExtractFileName(std::string_view path);
std::string ExtractFileExt(std::string_view path);   // with the dot, "" when none
std::string ChangeFileExt(std::string_view path, std::string_view ext);

// True when `name` is one plain folder or file name: not empty, not "." or "..",
// no separator, no drive.
bool IsPlainName(std::string_view name);
// True when the path, with "." and ".." resolved lexically, stays inside `folder`
// (false for a path holding a NUL).
bool IsInside(std::string_view winPath, std::string_view winFolder);

}  // namespace vx
