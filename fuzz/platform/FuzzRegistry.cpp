// Feeds arbitrary bytes as the registry file (VEXLO_REGISTRY) to the
// registry: every key is walked (to a bounded depth), values are read where
// containers read them, and a value written over whatever the file held
// reads back the same from a fresh registry whenever the write was saved.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Registry.h"

namespace fs = std::filesystem;

namespace {

int Walk(vx::TRegistry& reg, const std::string& key, int depth, int budget) {
  if (depth > 6 || budget <= 0 || !reg.OpenKey(key, false)) return budget;
  (void)reg.ReadString("");
  (void)reg.ReadString("ThreadingModel");
  (void)reg.ValueExists("");
  const std::vector<std::string> subs = reg.SubKeys();
  for (const std::string& sub : subs) {
    budget = Walk(reg, key.empty() ? sub : key + "\\" + sub, depth + 1, budget - 1);
    if (budget <= 0) break;
  }
  return budget;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The settings reader keeps files it read and takes a file of the same
  // name, size and time for the one it knows: the names go round 64 (its
  // cache then stays the same size, and no input is taken for a leak). In
  // memory where the system has it: every save is flushed to the disk.
  static const fs::path dir = (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                              ("vexlo-fuzz-registry-" + std::to_string(::getpid()));
  static unsigned long long n = 0;
  fs::create_directories(dir);
  const fs::path file = dir / ("registry-" + std::to_string(n++ % 64) + ".ini");
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
  setenv("VEXLO_REGISTRY", file.c_str(), 1);
  bool saved = false;
  {
    vx::TRegistry classes(vx::TRegistry::Root::ClassesRoot);
    Walk(classes, "", 0, 200);
    Walk(classes, "CLSID", 0, 200);
    vx::TRegistry user(vx::TRegistry::Root::CurrentUser);
    Walk(user, "Software", 0, 200);
    if (user.OpenKey("Software\\Vexlo\\Fuzz", true)) {
      user.WriteString("Value", "\xC7\xED\xE0\xF7\xE5\xED\xE8\xE5 = [1]; %x");  // code-page text
      saved = user.Saved();
    }
  }
  if (saved) {
    vx::TRegistry again(vx::TRegistry::Root::CurrentUser);
    if (!again.OpenKey("Software\\Vexlo\\Fuzz", false) ||
        again.ReadString("Value") != "\xC7\xED\xE0\xF7\xE5\xED\xE8\xE5 = [1]; %x")
      std::abort();
  }
  std::error_code ec;
  fs::remove(file, ec);
  return 0;
}
