// The desktop shell: open a document with its default program, start a
// program without a window and without waiting for it.
#pragma once
#include <string>
#include <vector>

namespace vx {

// Hands a file path or an address (http:, file:) to the system's default
// program for it. False when the system refused it.
bool ShellOpen(const std::string& pathOrUrl);

// Starts a program detached (its output discarded, no console); the arguments
// are passed as they are, never through a command interpreter. False when it
// could not be started.
bool StartHidden(const std::string& program, const std::vector<std::string>& args);

}  // namespace vx
