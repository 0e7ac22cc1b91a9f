#include "platform/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/Errors.h"
#include "platform/Files.h"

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
  std::string templ = (base / "vexlo-XXXXXX").string();
  if (!::mkdtemp(templ.data())) throw EInOutError("cannot create the temporary folder");
  ::chmod(templ.c_str(), 0700);
  fs::path dir(templ);
#else
  fs::path dir = base / ("vexlo-" + std::to_string(::_getpid()));
  fs::create_directories(dir, ec);
#endif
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

const std::string& TempDir() {
  static const std::string dir = MakeTempDir();
  return dir;
}

}  // namespace vx
