// Runs the host program vexlo as a user runs it from a shell, for the tests
// of its commands, and copies parts of the sample course (examples/course) to
// a scratch folder for them. The test target defines VEXLO_BIN (the program)
// and VEXLO_SOURCE_DIR.
#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace vexlo_test {

struct Outcome {
  int rc = -1;      // the exit status; -1 when the program did not exit normally
  std::string out;  // standard output, with standard error when merged
};

// A word for the shell: in single quotes, whatever it holds.
inline std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

inline bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

enum class Errors { Merged, Dropped };  // what becomes of the program's standard error

// Runs a program offscreen with the arguments (already quoted), feeding
// `input` to it; waits for it to end.
inline Outcome RunProgram(const std::string& program, const std::string& args, const std::string& input = "",
                          Errors errors = Errors::Merged) {
  Outcome r;
  const std::string cmd = "printf '%s' " + Quote(input) + " | QT_QPA_PLATFORM=offscreen " + Quote(program) + " " +
                          args + (errors == Errors::Merged ? " 2>&1" : " 2>/dev/null");
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  const int status = ::pclose(p);
  r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

#ifdef VEXLO_BIN
inline Outcome RunVexlo(const std::string& args, const std::string& input = "", Errors errors = Errors::Merged) {
  return RunProgram(VEXLO_BIN, args, input, errors);
}
#endif

// Copies parts of the sample course (folders relative to examples/course,
// e.g. "content/algebra") to the same places under `to`, with all they hold.
inline void CopySampleCourse(const std::filesystem::path& to, std::initializer_list<const char*> parts) {
  namespace fs = std::filesystem;
  const fs::path course = fs::path(VEXLO_SOURCE_DIR) / "examples/course";
  for (const char* part : parts) {
    fs::create_directories(to / part);
    fs::copy(course / part, to / part, fs::copy_options::recursive);
  }
}

}  // namespace vexlo_test
