/*
 * Makes the process's temporary folder on the first call of TempDir and hands out the same path
 * from then on. Making it first sweeps out leftovers of earlier runs, then creates the new folder
 * and registers its removal at exit.
 */
#include "platform/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Text.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vx {
namespace {

std::string MakeTempDir() {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) base = "/tmp";
#ifndef _WIN32
  RemoveStaleTempFolders(FromNativePath(base));
  // The "vexlo~" prefix must match the one RemoveStaleTempFolders looks for. mkdtemp writes the
  // final name over the X's, so templ holds the real path afterwards.
  std::string templ = (base / ("vexlo~" + std::to_string(::getpid()) + "-XXXXXX")).string();
  if (!::mkdtemp(templ.data())) throw EInOutError(Cp("Не удаётся создать временную папку в ") + FromNativePath(base));
  ::chmod(templ.c_str(), 0700);
  fs::path dir(templ);
#else
  fs::path dir = base / ("vexlo-" + std::to_string(::_getpid()));
  fs::create_directories(dir, ec);
#endif
  // Static because the exit handler captures nothing. It is constructed before atexit is called,
  // so it is destroyed only after the handler has run.
  static fs::path made = dir;
  std::atexit([] {
    std::error_code e;
    fs::remove_all(made, e);
  });
  std::string s = FromNativePath(dir);
  s += static_cast<char>(fs::path::preferred_separator);
  return s;
}

}  // namespace

void RemoveStaleTempFolders(const std::string& base) {
#ifndef _WIN32
  // The process number in a folder's name tells whose it is.
  std::error_code ec;
  for (fs::directory_iterator it(NativePath(base), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Kept apart from ec, so that one folder that cannot be removed does not end the loop.
    std::error_code rm;
    if (name.rfind("vexlo~", 0) == 0 && it->symlink_status(rm).type() == fs::file_type::directory &&
        IsStaleLeftover(it->path()))
      fs::remove_all(it->path(), rm);  // links inside are removed, never followed
  }
#else
  (void)base;
#endif
}

const std::string& TempDir() {
  static const std::string dir = MakeTempDir();
  return dir;
}

}  // namespace vx
