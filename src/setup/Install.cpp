#include "setup/Install.h"

#include <unistd.h>

#include <cstdlib>
#include <random>
#include <system_error>


namespace vx {

fs::path SystemDirectory() {
  if (const char* dir = std::getenv("VEXLO_SYSTEM_DIR"); dir && *dir) return fs::path(dir);
  if (geteuid() == 0) return "/usr/local/lib";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : "/tmp") / ".local" / "lib";
}

fs::path InstallDirectory() { return SystemDirectory() / "vexlo"; }

namespace {

constexpr fs::perms kNormalFile = fs::perms::owner_read | fs::perms::owner_write |
                                  fs::perms::group_read | fs::perms::others_read;

std::string TemporaryNameFor(const fs::path& target) {
  static std::mt19937_64 gen{std::random_device{}()};
  char tail[24];
  std::snprintf(tail, sizeof tail, ".%016llx~", static_cast<unsigned long long>(gen()));
  return target.filename().string() + tail;
}

}  // namespace

bool CopyReplacing(const fs::path& source, const fs::path& target, std::string& reason) {
  std::error_code ec;
  const fs::path temp = target.parent_path() / TemporaryNameFor(target);
  if (!fs::copy_file(source, temp, fs::copy_options::overwrite_existing, ec)) {
    reason = ec ? ec.message() : "not copied";
    fs::remove(temp, ec);
    return false;
  }
  fs::permissions(temp, kNormalFile, fs::perm_options::replace, ec);
  // A folder in the way of the file cannot be replaced by it.
  if (fs::is_directory(fs::symlink_status(target, ec))) {
    reason = "a folder of that name is in the way";
    fs::remove(temp, ec);
    return false;
  }
  fs::rename(temp, target, ec);
  if (ec) {
    reason = ec.message();
    std::error_code ignored;
    fs::remove(temp, ignored);
    return false;
  }
  return true;
}

void CopyDir(const fs::path& source, const fs::path& target, const std::function<void()>& advance,
             std::vector<TCopyFailure>& failures) {
  std::error_code ec;
  fs::create_directories(target, ec);  // a failure shows in the copies below
  std::vector<fs::path> folders;
  fs::directory_iterator it(source, ec), end;
  if (ec) {
    failures.push_back({source, ec.message()});
    return;
  }
  for (; it != end; it.increment(ec)) {
    if (ec) {
      failures.push_back({source, ec.message()});
      break;
    }
    const fs::path entry = it->path();
    std::error_code sec;
    const fs::file_status linkStatus = fs::symlink_status(entry, sec);
    const bool isFolder = fs::is_directory(fs::status(entry, sec));
    if (isFolder) {
      if (!fs::is_symlink(linkStatus) && entry.filename().string().rfind('.', 0) != 0)
        folders.push_back(entry);
      continue;
    }
    std::string reason;
    if (!CopyReplacing(entry, target / entry.filename(), reason)) failures.push_back({entry, reason});
    if (advance) advance();
  }
  for (const auto& f : folders) CopyDir(f, target / f.filename(), advance, failures);
}

bool MakeInstallDirectory(const fs::path& installDir) {
  std::error_code ec;
  fs::create_directories(installDir, ec);
  return fs::is_directory(installDir, ec);
}

std::string RegistrationToolFor(const fs::path& sourceDir) {
  std::error_code ec;
  const fs::path beside = sourceDir / kRegistrationTool;
  if (fs::is_regular_file(beside, ec)) return beside.string();
  return kRegistrationTool;
}

TInstallOutcome InstallFiles(const fs::path& sourceDir, const fs::path& installDir,
                             const std::function<void(int)>& progress, const TStartProgram& startTool) {
  TInstallOutcome out;
  std::error_code ec;
  fs::create_directories(installDir / kCompanionFolder, ec);
  std::string reason;
  int step = 0;
  for (const char* name : {kControlFile, kControlPage}) {
    if (!CopyReplacing(sourceDir / name, installDir / name, reason)) out.failures.push_back({sourceDir / name, reason});
    if (progress) progress(++step);
  }
  CopyDir(sourceDir / kCompanionFolder, installDir / kCompanionFolder, nullptr, out.failures);
  if (progress) progress(++step);
  out.registrationStarted = startTool(RegistrationToolFor(sourceDir), {"/s", (installDir / kControlFile).string()});
  if (progress) progress(++step);
  return out;
}

}  // namespace vx
