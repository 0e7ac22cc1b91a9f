// The player's temporary folder: private to this process (mode 0700), made
// inside the system's temporary folder on first use and removed at exit.
// Returned in the course logic's form with a trailing separator, so that
// TempDir() + name is a file in it.
#pragma once
#include <string>

namespace vx {

const std::string& TempDir();

}  // namespace vx
