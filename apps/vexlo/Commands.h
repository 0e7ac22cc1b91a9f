// The host's subcommands. Each lives in its own file and registers itself:
//
//   static const vx::TCommandRegistration reg{"expr", "ТЕКСТ [ИМЯ=ЧИСЛО ...]",
//       "вычисляет выражение", vx::TCommandGroup::Authors, &RunExpr};
//
// Usages and summaries are Russian (UTF-8): only command names, options and
// the keys that other programs read stay Latin.
//
// Arguments arrive as UTF-8 (args[0] is the first word after the command name).
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/model/PageAddress.h"

class QCoreApplication;

namespace vx {

using TCommandMain = int (*)(const std::vector<std::string>& args);

// Whom a command is for: the list of commands is grouped by it.
enum class TCommandGroup { Pupils, Authors, Teachers };
// The heading of a group in the list of commands.
const char* CommandGroupTitle(TCommandGroup group);

struct TCommand {
  std::string Name;
  std::string Usage;
  std::string Summary;
  TCommandGroup Group;
  TCommandMain Run;
  bool NeedsGui;  // commands that open windows or paint need the Qt application
};

struct TCommandRegistration {
  TCommandRegistration(std::string name, std::string usage, std::string summary, TCommandGroup group,
                      TCommandMain run, bool needsGui = false);
};

const std::vector<TCommand>& Commands();

// Prints "Вызов: vexlo NAME USAGE" to standard error; returns 2, the status
// of a wrong call.
int UsageError(const std::string& name);

// Shared helpers for commands.
// "--user USER" style options: removes the option and its value from args,
// returns true when it was there.
bool TakeOption(std::vector<std::string>& args, const std::string& name, std::string& value);
bool TakeFlag(std::vector<std::string>& args, const std::string& name);
// "Вызов: vexlo NAME USAGE" on standard error.
void PrintUsage(const std::string& name, const std::string& usage);
// "vexlo NAME: MESSAGE" on standard error; the message is a code-page text
// (an error's), printed whole even when it holds a NUL or a line break.
void PrintFailure(const std::string& name, const std::string& message);
// A file or folder given on the command line (UTF-8): relative to the
// working folder, made absolute; CommandPathCp gives it in the code page, as
// the course logic's file functions take it.
std::filesystem::path CommandPath(const std::string& arg);
std::string CommandPathCp(const std::string& arg);
// A page given on the command line: a file:, http: or https: address (any
// letter case) as it stands, or a path, taken literally ("#", "?", "%" are
// parts of its names) and made absolute. Raises EPageAddress for an address
// that cannot be read.
TPageAddress CommandPage(const std::string& arg);
// The same as the text a course page passes: an address as it stands, a
// path as its file:/// address (percent-encoded, so that it reads back as the
// same path).
std::string PageAddress(const std::string& arg);
// NAME=VALUE with a number, "." or "," as its decimal separator; the name
// comes back in the code page. False for anything else.
bool ParseAssignment(const std::string& arg, std::string& name, long double& value);
// The Qt application that drawing and windows need, offscreen where there is
// no display; it lives as long as what is returned (nullptr when one runs
// already). The second form names the program "vexlo".
std::unique_ptr<QCoreApplication> StartGuiApplication(int& argc, char** argv);
std::unique_ptr<QCoreApplication> StartGuiApplication();

}  // namespace vx
