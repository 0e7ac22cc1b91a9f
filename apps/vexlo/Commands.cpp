/*
 * Keeps the table of subcommands and the helpers that they share for reading arguments, resolving
 * paths, reporting errors and starting Qt. Registration objects append to the table from their
 * constructors, and Commands() hands out the same table for reading. TakeOption and TakeFlag edit
 * the argument list in place, so a command takes its options out first and treats what remains as
 * positional. Arguments come in as UTF-8 and are converted where the course logic wants the code
 * page.
 */
#include "Commands.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/Translations.h"

namespace vx {
namespace {
// A function-local static is built on first use, so a registration object in another source file
// can add to it during static initialization, whose order between files is not fixed. A plain
// global could still be unconstructed at that moment.
std::vector<TCommand>& Table() {
  static std::vector<TCommand> table;
  return table;
}
}  // namespace

TCommandRegistration::TCommandRegistration(std::string name, std::string usage, std::string summary,
                                           TCommandGroup group, TCommandMain run, bool needsGui) {
  Table().push_back({std::move(name), std::move(usage), std::move(summary), group, run, needsGui});
}

const char* CommandGroupTitle(TCommandGroup group) {
  switch (group) {
    case TCommandGroup::Pupils: return "Ученику";
    case TCommandGroup::Authors: return "Автору курса";
    case TCommandGroup::Teachers: return "Учителю";
  }
  return "";
}

const std::vector<TCommand>& Commands() { return Table(); }

int UsageError(const std::string& name) {
  for (const TCommand& c : Table())
    if (c.Name == name) std::fprintf(stderr, "Вызов: vexlo %s %s\n", c.Name.c_str(), c.Usage.c_str());
  return 2;
}

bool TakeOption(std::vector<std::string>& args, const std::string& name, std::string& value) {
  // Needs a word after the option: a trailing "--user" is not taken and stays in args. For {"p",
  // "--user", "ann"} value becomes "ann" and args {"p"}. Only the first occurrence goes, and value
  // is untouched when there is none.
  for (size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == name) {
      value = args[i + 1];
      args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
      return true;
    }
  }
  return false;
}

bool TakeFlag(std::vector<std::string>& args, const std::string& name) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == name) {
      args.erase(args.begin() + long(i));
      return true;
    }
  }
  return false;
}

void PrintUsage(const std::string& name, const std::string& usage) {
  std::fprintf(stderr, "Вызов: vexlo %s %s\n", name.c_str(), usage.c_str());
}

void PrintFailure(const std::string& name, const std::string& message) {
  std::fprintf(stderr, "vexlo %s: %s\n", name.c_str(), ToUtf8(Printable(message, 2000)).c_str());
}

std::filesystem::path CommandPath(const std::string& arg) {
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::absolute(std::filesystem::path(arg), ec);
  // Falls back to the path as typed when it cannot be made absolute. Normalizing works on the text
  // alone, so "a/../b" becomes "b" without looking at links on disk.
  return (ec ? std::filesystem::path(arg) : p).lexically_normal();
}

std::string CommandPathCp(const std::string& arg) { return FromNativePath(CommandPath(arg)); }

TPageAddress CommandPage(const std::string& arg) {
  // An address names its scheme; everything else is a path, taken as typed.
  const TPageAddress typed = TPageAddress::Read(FromUtf8(arg));
  if (typed.Scheme() != TPageAddress::TScheme::Path) return typed;
  return TPageAddress::OfPath(CommandPathCp(arg));
}

std::string PageAddress(const std::string& arg) {
  const TPageAddress page = CommandPage(arg);
  // CommandPage runs first even for an address, so an unreadable one raises here instead of being
  // passed on.
  return page.Scheme() == TPageAddress::TScheme::Path ? page.Url() : arg;
}

bool ParseAssignment(const std::string& arg, std::string& name, long double& value) {
  size_t eq = arg.find('=');
  // Splits at the first "="; an empty name such as "=5" is refused. "x=2,5" gives x and 2.5. The
  // name is already written when the number turns out to be bad, so use it only on true.
  if (eq == std::string::npos || eq == 0) return false;
  name = FromUtf8(arg.substr(0, eq));
  return TryParseReal(ReplaceAll(arg.substr(eq + 1), ",", "."), value);
}

std::unique_ptr<QCoreApplication> StartGuiApplication(int& argc, char** argv) {
  if (QCoreApplication::instance()) return nullptr;
  // Must come before the QApplication is made, since its constructor picks the platform plugin. A
  // platform the user has set is kept.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  auto app = std::make_unique<QApplication>(argc, argv);
  InstallQtRussian();  // Qt's own dialogs and buttons in Russian
  return app;
}

std::unique_ptr<QCoreApplication> StartGuiApplication() {
  // Static because QApplication keeps references to argc and argv, which must outlive it.
  static int argc = 1;
  static char name[] = "vexlo";
  static char* argv[] = {name, nullptr};
  return StartGuiApplication(argc, argv);
}

}  // namespace vx
