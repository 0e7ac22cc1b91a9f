// vexlo run SCRIPT.js [ARG ...]: runs a script as a course page's script
// runs, on Qt's JavaScript engine; `new ActiveXObject("VexloX.VexloX")`
// gives the player control (windowless), WScript.Echo / Arguments / Quit
// are there (control/script/ScriptHost.h). The exit code is WScript.Quit's,
// 0 at the end of the script, 1 after an uncaught error.
#include <QString>
#include <QStringList>

#include <cstdio>

#include "Commands.h"
#include "control/host/ControlSite.h"
#include "control/script/ScriptHost.h"

namespace {

int RunScript(const std::vector<std::string>& args) {
  if (args.empty()) {
    std::fprintf(stderr, "usage: vexlo run SCRIPT.js [ARG ...]\n");
    return 2;
  }
  QStringList rest;
  for (size_t i = 1; i < args.size(); ++i) rest << QString::fromStdString(args[i]);
  vx::TScriptHost host(vx::TControlSite::DefaultControlLibrary());
  return host.Run(QString::fromStdString(args[0]), rest);
}

const vx::TCommandRegistration reg{
    "run", "СЦЕНАРИЙ.js [АРГУМЕНТ ...]",
    "выполняет сценарий, который управляет проигрывателем так же, как сценарий страницы курса, и печатает "
    "то, что он выводит",
    vx::TCommandGroup::Authors, &RunScript, true};

}  // namespace
