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

int RunExpr(const std::vector<std::string>& args) {
  if (args.empty()) {
    return vx::UsageError("expr");
  }
  std::vector<std::string> names;
  std::vector<long double> values;
  for (size_t i = 1; i < args.size(); ++i) {
    std::string name;
    long double value = 0;
    if (!vx::ParseAssignment(args[i], name, value)) {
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

const vx::TCommandRegistration reg{"expr", "ТЕКСТ [ИМЯ=ЧИСЛО ...]",
                                  "вычисляет выражение в записи разборщика формул "
                                  "(value: ЗНАЧЕНИЕ или error: СООБЩЕНИЕ)",
                                  vx::TCommandGroup::Authors, &RunExpr};

}  // namespace
