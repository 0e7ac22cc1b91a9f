/*
 * Measures processes through Linux's /proc and Qt's QProcess: the proportional memory of a process
 * with its descendants, and the time a program takes to print its first line. A snapshot of parent
 * links is walked into a process tree, whose members' shares are summed in kB. One runner samples
 * that sum until it levels off and then stops the program; the other lets the program end by
 * itself and picks its phases out of standard error.
 */
#include "ProcessFigures.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace vx::bench {
namespace {

// The parent of each process now running.
std::map<pid_t, pid_t> Parents() {
  std::map<pid_t, pid_t> parents;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator("/proc", ec)) {
    const std::string name = e.path().filename().string();
    // Entries such as "self" are not processes, and std::stol below relies on the digits.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(e.path() / "stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name stands in parentheses and may itself hold spaces or ")", so the last ")"
    // ends it: "42 (a) b) S 7" leaves "S 7", parent 7.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream fields(stat.substr(close + 2));
    std::string state;
    pid_t parent = 0;
    if (fields >> state >> parent) parents[pid_t(std::stol(name))] = parent;
  }
  return parents;
}

double PssKb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
  std::string key;
  double kb = 0;
  while (in >> key) {
    if (key == "Pss:") {
      in >> kb;
      return kb;
    }
    in.ignore(1 << 20, '\n');
  }
  // A process that has ended since the snapshot counts as nothing.
  return 0;
}

}  // namespace

// A process's kind: the engine's --type=… (with its sub-type), else "browser".
std::string KindOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline");
  std::string arg, kind = "browser";
  while (std::getline(in, arg, '\0'))
    if (arg.rfind("--type=", 0) == 0 || arg.rfind("--utility-sub-type=", 0) == 0) kind = arg.substr(arg.find('=') + 1);
  return kind;
}

double ProcessTreePssKb(pid_t pid, std::string* each) {
  const std::map<pid_t, pid_t> parents = Parents();
  // The list grows while it is walked, hence the index: with 11 under 10 and 12 under 11, 10 gives
  // 10, 11, 12.
  std::vector<pid_t> tree{pid};
  for (size_t i = 0; i < tree.size(); ++i)
    for (const auto& [child, parent] : parents)
      if (parent == tree[i]) tree.push_back(child);
  double sum = 0;
  for (pid_t p : tree) {
    const double kb = PssKb(p);
    sum += kb;
    if (each) *each += "  " + std::to_string(p) + " " + std::to_string(long(kb)) + " kB " + KindOf(p) + "\n";
  }
  return sum;
}

double SettledPssKb(const std::string& program, const std::vector<std::string>& args, int leastMs,
                    std::string* each) {
  QProcess process;
  QStringList list;
  for (const std::string& a : args) list << QString::fromStdString(a);
  process.start(QString::fromStdString(program), list);
  if (!process.waitForStarted(10000)) return 0;
  QElapsedTimer t;
  t.start();
  std::vector<double> seen;  // one figure every half second
  const int window = 4;      // two seconds of them
  while (t.elapsed() < 60000 && !process.waitForFinished(500)) {
    seen.push_back(ProcessTreePssKb(pid_t(process.processId())));
    // Settled means within 1024 kB of the figure four samples back; the fifth sample is the first
    // that has one (5 - 1 - 4 = 0).
    if (t.elapsed() >= leastMs && int(seen.size()) > window &&
        std::abs(seen.back() - seen[seen.size() - 1 - window]) < 1024)
      break;
  }
  double kb = 0;
  // A program that ended by itself yields 0, which tells the caller there is no figure.
  if (process.state() == QProcess::Running) kb = ProcessTreePssKb(pid_t(process.processId()), each);
  process.terminate();
  if (!process.waitForFinished(10000)) process.kill();
  process.waitForFinished(5000);
  return kb;
}

TPhaseRun RunWithPhases(const std::string& program, const std::vector<std::string>& args) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("VEXLO_PHASES", "1");
  process.setProcessEnvironment(env);
  QStringList list;
  for (const std::string& a : args) list << QString::fromStdString(a);
  TPhaseRun run;
  QElapsedTimer t;
  t.start();
  process.start(QString::fromStdString(program), list);
  // canReadLine looks at standard output, so phase lines on standard error don't stop the clock.
  while (process.state() != QProcess::NotRunning && !process.canReadLine() && t.elapsed() < 120000)
    process.waitForReadyRead(100);
  run.AnswerMs = double(t.nsecsElapsed()) / 1e6;
  process.waitForFinished(120000);
  const QString err = QString::fromUtf8(process.readAllStandardError());
  for (const QString& line : err.split('\n')) {
    const QStringList parts = line.split(' ');
    // "vexlo phase start 12.5" becomes Phases["start"] = 12.5; other lines are passed over.
    if (parts.size() == 4 && parts[0] == "vexlo" && parts[1] == "phase")
      run.Phases[parts[2].toStdString()] = parts[3].toDouble();
  }
  run.Ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  if (!run.Ok) run.Output = err.toStdString();
  return run;
}

}  // namespace vx::bench
