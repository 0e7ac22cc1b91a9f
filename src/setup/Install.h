// The installer's work without any window: where it installs from and to,
// copying a folder tree, and running the registration tool.
//
// The source is the folder of the running installer (a disc or a share with
// VexloXControl1.ocx, VexloXControl1.htm and VexloXControl1.files/). The
// install folder is the system directory plus "vexlo": /usr/local/lib/vexlo/
// for root, ~/.local/lib/vexlo/ for anybody else; VEXLO_SYSTEM_DIR names
// another system directory.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vx {

namespace fs = std::filesystem;

inline constexpr const char kControlFile[] = "VexloXControl1.ocx";
inline constexpr const char kControlPage[] = "VexloXControl1.htm";
inline constexpr const char kCompanionFolder[] = "VexloXControl1.files";
inline constexpr const char kRegistrationTool[] = "vexlo-regsvr";

fs::path SystemDirectory();
fs::path InstallDirectory();  // SystemDirectory() / "vexlo"

// A file the installer could not copy, with the system's reason.
struct TCopyFailure {
  fs::path File;
  std::string Reason;
};

// Copies one file over `target`, replacing an existing one (read-only ones
// too) in one step: the copy is written beside the target
// (NAME.tmp~PID-XXXX) and renamed over it, so a process that has the old
// library loaded keeps its file intact. The copy gets the normal permissions
// (rw-r--r--). False, with the reason, when it failed.
bool CopyReplacing(const fs::path& source, const fs::path& target, std::string& reason);

// Creates a folder and its missing parents, each rwxr-xr-x whatever the
// umask (the folder itself too when it exists: it is the installer's own).
// A link in the folder's place is refused. "" when done, else the reason.
std::string MakeFolder(const fs::path& dir);

// Removes the copies' temporaries that a killed run left in `dir`.
void RemoveStaleCopies(const fs::path& dir);

// Copies a folder tree: every file of `source` (hidden and read-only ones
// included) into `target`, calling `advance` after each, then every subfolder
// whose name does not begin with "." the same way. Folders are made with
// MakeFolder; failures are collected, the rest goes on. Links to folders are
// not followed (a link back up the tree would never end).
void CopyDir(const fs::path& source, const fs::path& target, const std::function<void()>& advance,
             std::vector<TCopyFailure>& failures);

// How a program the installer ran ended.
struct TProgramRun {
  bool Started = false;
  bool Finished = false;  // it ended by itself within the time allowed
  int ExitCode = -1;
  std::string Output;     // what it wrote (both channels), as it wrote it
};
// Runs a program (native path, arguments as they are) and waits for it.
using TRunProgram = std::function<TProgramRun(const std::string& program, const std::vector<std::string>& args)>;

// The whole installation after the install folder exists: the control, its
// page and its companion folder, then the registration tool, waited for.
// `progress` receives 1, 2, 3 and 4 as the steps end.
struct TInstallOutcome {
  std::vector<TCopyFailure> Failures;
  TProgramRun Registration;
  // Russian text of a failed registration, "" when it went through.
  std::string RegistrationFailure(const std::string& tool) const;
};
TInstallOutcome InstallFiles(const fs::path& sourceDir, const fs::path& installDir,
                             const std::function<void(int)>& progress, const TRunProgram& runTool);

// Creates the install folder with its parents (MakeFolder). "" when done,
// else the reason in Russian; a link in the install folder's place is refused.
std::string MakeInstallDirectory(const fs::path& installDir);

// The registration tool: beside the installer when it is there, else the
// one on the search path.
std::string RegistrationToolFor(const fs::path& sourceDir);

}  // namespace vx
