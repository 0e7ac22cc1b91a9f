/*
 * Copies the control, its page and its companion folder into the install folder, then has the
 * registration tool run on the installed control. MakeInstallDirectory has to succeed first;
 * InstallFiles then sends the single files through CopyReplacing and the tree through CopyDir.
 * Copy failures are gathered, not fatal, so the tool runs even after some of them.
 * RegistrationFailure turns the tool's result into text for the user.
 */
#include "setup/Install.h"

#include <unistd.h>

#include <cstdlib>
#include <random>
#include <system_error>

#include "platform/Files.h"
#include "platform/SystemErrors.h"
#include "platform/Text.h"

namespace vx {

fs::path SystemDirectory() {
  // The variable wins even for root; set but empty, it counts as absent. An empty or missing HOME
  // further down leads to /tmp/.local/lib.
  if (const char* dir = std::getenv("VEXLO_SYSTEM_DIR"); dir && *dir) return fs::path(dir);
  if (geteuid() == 0) return "/usr/local/lib";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : "/tmp") / ".local" / "lib";
}

fs::path InstallDirectory() { return SystemDirectory() / "vexlo"; }

namespace {

constexpr fs::perms kNormalFile = fs::perms::owner_read | fs::perms::owner_write |
                                  fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms kNormalFolder = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec;

// NAME.tmp~PID-RANDOM: the process number lets the next run see that the
// run which left it is gone.
std::string TemporaryNameFor(const fs::path& target) {
  static std::mt19937_64 gen{std::random_device{}()};
  // The longest tail fits: 5 characters of ".tmp~", up to 20 for the number, a dash, 16 hex digits
  // and the closing zero make 43.
  char tail[48];
  std::snprintf(tail, sizeof tail, ".tmp~%ld-%016llx", static_cast<long>(::getpid()),
                static_cast<unsigned long long>(gen()));
  return target.filename().string() + tail;
}

// The reason of a failure as the installer's messages show it (UTF-8).
std::string Why(const std::error_code& ec) { return ToUtf8(SystemErrorText(ec)); }

}  // namespace

bool CopyReplacing(const fs::path& source, const fs::path& target, std::string& reason) {
  std::error_code ec;
  // The temporary shares the target's folder because a rename cannot cross file systems.
  const fs::path temp = target.parent_path() / TemporaryNameFor(target);
  if (!fs::copy_file(source, temp, fs::copy_options::overwrite_existing, ec)) {
    // The reason is taken before the cleanup, since remove overwrites ec. The fixed text covers a
    // copy refused without an error code.
    reason = ec ? Why(ec) : "файл не скопирован";
    fs::remove(temp, ec);
    return false;
  }
  fs::permissions(temp, kNormalFile, fs::perm_options::replace, ec);
  // A folder in the way of the file cannot be replaced by it.
  if (fs::is_directory(fs::symlink_status(target, ec))) {
    reason = "на месте файла стоит папка с тем же именем";
    fs::remove(temp, ec);
    return false;
  }
  // A link at the target is itself replaced; the file it points to stays untouched.
  fs::rename(temp, target, ec);
  if (ec) {
    reason = Why(ec);
    std::error_code ignored;
    fs::remove(temp, ignored);
    return false;
  }
  return true;
}

std::string MakeFolder(const fs::path& dir) {
  std::error_code ec;
  std::vector<fs::path> missing;
  // Walks up to the nearest existing ancestor, noting what is missing, innermost first. For /a/b/c
  // with just /a present it notes /a/b/c and /a/b, and the reverse loop below creates /a/b before
  // /a/b/c.
  for (fs::path p = dir; !p.empty(); p = p.parent_path()) {
    // symlink_status does not follow links, so a dangling link counts as present and ends the
    // walk.
    if (fs::symlink_status(p, ec).type() != fs::file_type::not_found) break;
    missing.push_back(p);
    // The root is its own parent; without this stop the walk would not end.
    if (p == p.parent_path()) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    fs::create_directory(*it, ec);
    if (ec) return Why(ec);
    fs::permissions(*it, kNormalFolder, fs::perm_options::replace, ec);
  }
  // Looks at the folder again after the creation: a link or file already in its place was not
  // noted as missing, and is refused here.
  const fs::file_status st = fs::symlink_status(dir, ec);
  if (fs::is_symlink(st)) return "на месте папки стоит символическая ссылка";
  if (!fs::is_directory(st)) return "на месте папки стоит файл";
  fs::permissions(dir, kNormalFolder, fs::perm_options::replace, ec);
  return ec ? Why(ec) : std::string();
}

void RemoveStaleCopies(const fs::path& dir) {
  std::error_code ec;
  // A folder that cannot be opened, or does not exist yet, sets ec, and the loop body never runs.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    // A code of its own for each entry, so that a failed removal does not end the loop, which
    // tests ec.
    std::error_code rm;
    // The installer alone writes its folder: a leftover whose run is gone
    // is stale at once.
    if (it->path().filename().string().find(".tmp~") != std::string::npos &&
        it->symlink_status(rm).type() == fs::file_type::regular && IsStaleLeftover(it->path(), {}))
      fs::remove(it->path(), rm);
  }
}

void CopyDir(const fs::path& source, const fs::path& target, const std::function<void()>& advance,
             std::vector<TCopyFailure>& failures) {
  if (const std::string why = MakeFolder(target); !why.empty()) {
    // One failure stands for the whole subtree, as none of its files has anywhere to go.
    failures.push_back({target, why});
    return;
  }
  RemoveStaleCopies(target);
  std::error_code ec;
  std::vector<fs::path> folders;
  fs::directory_iterator it(source, ec), end;
  if (ec) {
    failures.push_back({source, Why(ec)});
    return;
  }
  for (; it != end; it.increment(ec)) {
    if (ec) {
      failures.push_back({source, Why(ec)});
      break;
    }
    const fs::path entry = it->path();
    std::error_code sec;
    const fs::file_status linkStatus = fs::symlink_status(entry, sec);
    // status follows links, so a link to a folder counts as a folder here and is then left out
    // below, while a link to a file is copied as the file it points to.
    const bool isFolder = fs::is_directory(fs::status(entry, sec));
    if (isFolder) {
      // rfind with position 0 looks at the start of the name alone: ".cache" gives 0 and is
      // skipped, "a.files" is taken.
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

std::string MakeInstallDirectory(const fs::path& installDir) {
  std::error_code ec;
  if (fs::is_symlink(fs::symlink_status(installDir, ec)))
    return Cp("Папка установки ") + FromUtf8(installDir.string()) +
           Cp(" — символическая ссылка: в неё Vexlo не устанавливается.");
  if (const std::string why = MakeFolder(installDir); !why.empty())
    return Cp("Нет прав на копирование: ") + FromUtf8(installDir.string()) + " (" + FromUtf8(why) + ")";
  return {};
}

std::string RegistrationToolFor(const fs::path& sourceDir) {
  std::error_code ec;
  const fs::path beside = sourceDir / kRegistrationTool;
  if (fs::is_regular_file(beside, ec)) return beside.string();
  return kRegistrationTool;
}

std::string TInstallOutcome::RegistrationFailure(const std::string& tool) const {
  const std::string name = FromUtf8(tool);
  std::string text;
  // The order of the tests matters: ExitCode means something just when the program both started
  // and finished, and is otherwise still -1.
  if (!Registration.Started)
    text = Cp("Не удалось запустить программу регистрации ") + name + ".";
  else if (!Registration.Finished)
    text = Cp("Программа регистрации ") + name + Cp(" не завершилась вовремя и остановлена.");
  else if (Registration.ExitCode != 0)
    text = Cp("Регистрация не удалась: программа ") + name + Cp(" завершилась с кодом ") +
           std::to_string(Registration.ExitCode) + ".";
  else
    return {};
  const std::string said = Trim(FromUtf8(Registration.Output));
  return said.empty() ? text : text + "\n" + said;
}

TInstallOutcome InstallFiles(const fs::path& sourceDir, const fs::path& installDir,
                             const std::function<void(int)>& progress, const TRunProgram& runTool) {
  TInstallOutcome out;
  // Covers the top folder; CopyDir does the same for each folder it fills.
  RemoveStaleCopies(installDir);
  std::string reason;
  int step = 0;
  for (const char* name : {kControlFile, kControlPage}) {
    if (!CopyReplacing(sourceDir / name, installDir / name, reason)) out.Failures.push_back({sourceDir / name, reason});
    if (progress) progress(++step);
  }
  // No advance callback is passed: however many files it holds, the companion folder counts as the
  // single step 3.
  CopyDir(sourceDir / kCompanionFolder, installDir / kCompanionFolder, nullptr, out.Failures);
  if (progress) progress(++step);
  // The tool gets the installed control's path, not the source's. runTool is called without a
  // test, so it must not be empty, unlike progress.
  out.Registration = runTool(RegistrationToolFor(sourceDir), {"/s", (installDir / kControlFile).string()});
  if (progress) progress(++step);
  return out;
}

}  // namespace vx
