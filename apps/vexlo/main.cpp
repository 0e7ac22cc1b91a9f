// vexlo: the host. Opens a course page or an exercise in a window, and gives
// course authors and teachers their command-line tools (`vexlo --help`).
#include <QApplication>

#include <cstdio>
#include <memory>

#include "Commands.h"
#include "browser/StartPhases.h"
#include "platform/Download.h"
#include "platform/Errors.h"
#include "platform/Text.h"
#include "web/WebEngine.h"

namespace {

// The commands by whom they are for: pupils, course authors, teachers.
void PrintHelp() {
  std::printf("Vexlo — проигрыватель упражнений по школьной математике.\n\n"
              "Вызов: vexlo КОМАНДА [АРГУМЕНТЫ]\n");
  for (vx::TCommandGroup group : {vx::TCommandGroup::Pupils, vx::TCommandGroup::Authors, vx::TCommandGroup::Teachers}) {
    std::printf("\n%s:\n", vx::CommandGroupTitle(group));
    for (const auto& c : vx::Commands())
      if (c.Group == group) std::printf("  vexlo %s %s\n      %s\n", c.Name.c_str(), c.Usage.c_str(), c.Summary.c_str());
  }
  std::printf("\nВерсия программы: vexlo --version\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--version") {
    std::printf("vexlo (Vexlo) %s\n", VEXLO_VERSION);
    return 0;
  }
  if (argc < 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h" ||
      std::string(argv[1]) == "help") {
    PrintHelp();
    return argc < 2 ? 2 : 0;
  }
  std::string name = argv[1];
  const vx::TCommand* cmd = nullptr;
  for (const auto& c : vx::Commands())
    if (c.Name == name) cmd = &c;
  if (!cmd) {
    std::fprintf(stderr, "vexlo: неизвестная команда «%s» (список команд: vexlo --help)\n", name.c_str());
    return 2;
  }
  std::vector<std::string> args(argv + 2, argv + argc);
  vx::SetUserAgent("vexlo");

  std::unique_ptr<QCoreApplication> app;
  if (cmd->NeedsGui) {
    vx::MarkPhase("start");  // VEXLO_PHASES=1: how long the program took to come up
    vx::web::PrepareWebEngine();  // pages in Qt WebEngine need it before the application
    app = vx::StartGuiApplication(argc, argv);
  }
  // One place for what stops a command: «vexlo КОМАНДА: сообщение», status 1.
  try {
    return cmd->Run(args);
  } catch (const EVexloError& e) {
    vx::PrintFailure(name, vx::ErrorText(e));
  } catch (const std::exception& e) {  // the standard library's own, in UTF-8
    std::fprintf(stderr, "vexlo %s: %s\n", name.c_str(), e.what());
  }
  return 1;
}
