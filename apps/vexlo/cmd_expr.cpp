// vexlo expr TEXT [NAME=VALUE ...]: evaluates an expression text of the
// formula parser, e.g. vexlo expr "power_((x),2)+1" x=3. Prints "value: V",
// or "error: MESSAGE" and exits with status 1.
#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"
#include "formula/model/FormulaParser.h"
#include "platform/Errors.h"
#include "platform/Text.h"

namespace {

// NAME=VALUE, the value with "." (or ",") as decimal separator.
bool SplitAssignment(const std::string& arg, std::string& name, long double& value) {
  size_t eq = arg.find('=');
  if (eq == std::string::npos || eq == 0) return false;
  name = vx::FromUtf8(arg.substr(0, eq));
  return vx::TryParseReal(vx::ReplaceAll(arg.substr(eq + 1), ",", "."), value);
}

int RunExpr(const std::vector<std::string>& args) {
  if (args.empty()) {
    return vx::UsageError("expr");
  }
  std::vector<std::string> names;
  std::vector<long double> values;
  for (size_t i = 1; i < args.size(); ++i) {
    std::string name;
    long double value = 0;
    if (!SplitAssignment(args[i], name, value)) {
      std::fprintf(stderr, "vexlo expr: «%s» — не ИМЯ=ЧИСЛО\n", args[i].c_str());
      return 2;
    }
    names.push_back(name);
    values.push_back(value);
  }
  try {
    vx::TvxParser parser(names, values);
    parser.Parse(vx::FromUtf8(args[0]));
    std::printf("value: %s\n", vx::FormatReal(parser.Evaluate(), 15).c_str());
    return 0;
  } catch (const EVexloError& e) {
    std::printf("error: %s\n", vx::ToUtf8(vx::Printable(vx::ErrorText(e))).c_str());
    return 1;
  }
}

const vx::CommandRegistration reg{"expr", "ТЕКСТ [ИМЯ=ЧИСЛО ...]",
                                  "вычисляет выражение в записи разборщика формул "
                                  "(value: ЗНАЧЕНИЕ или error: СООБЩЕНИЕ)",
                                  &RunExpr};

}  // namespace
