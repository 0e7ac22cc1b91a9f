// The player's temporary folder: private to this process (mode 0700), made
// inside the system's temporary folder on first use ("vexlo~PID-XXXXXX") and
// removed at exit. The folders that killed runs of ours left there (their
// process gone) are removed when a new one is made.
// Returned in the course logic's form with a trailing separator, so that
// TempDir() + name is a file in it.
#pragma once
#include <string>

namespace vx {

const std::string& TempDir();

// Removes from the folder `base` the temporary folders of our runs that were
// killed: "vexlo~PID-..." folders of this user whose process is gone and that
// nobody changed for a minute. TempDir does it before it makes its own.
void RemoveStaleTempFolders(const std::string& base);

}  // namespace vx
