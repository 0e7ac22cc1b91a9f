// Figures of whole processes for the browser's benchmarks: the memory of a
// process with its children (the web engine's processes), and a run of the
// program with its start told phase by phase (VEXLO_PHASES=1).
#pragma once
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace vx::bench {

// The sum of the proportional set sizes (Pss of /proc/PID/smaps_rollup) of
// the process and all its descendants, in kB; `each`, when given, gets one
// line per process ("PID KB TYPE").
double ProcessTreePssKb(pid_t pid, std::string* each = nullptr);

struct TPhaseRun {
  bool Ok = false;
  double AnswerMs = 0;                   // from the start to its first line of output
  std::map<std::string, double> Phases;  // "vexlo phase NAME MS" lines of its stderr
  std::string Output;                    // its stderr when it failed
};

// Starts the program, waits until the memory of it and its children has
// settled (at least `leastMs` after the start, then no change over 1 MB in
// two seconds; at most 60 s), and stops it. Returns the settled sum in kB
// (0 when the program ended on its own); `each` as above.
double SettledPssKb(const std::string& program, const std::vector<std::string>& args, int leastMs,
                    std::string* each = nullptr);

// Runs the program with VEXLO_PHASES=1 until it exits (at most 120 s).
TPhaseRun RunWithPhases(const std::string& program, const std::vector<std::string>& args);

}  // namespace vx::bench
