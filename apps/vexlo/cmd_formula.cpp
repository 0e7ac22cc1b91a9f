// vexlo formula MARKUP [NAME=VALUE ...] [--png OUT.png]: reads a formula's
// markup and prints four lines: the markup written back, its variable names,
// its expression text and its value ("error: MESSAGE" and status 1 when it has
// none), e.g.
//   vexlo formula "[[powr[x][2]][+1]]" x=3 --png answer.png
// With --png it also saves the formula as the formula widget paints it for a
// pupil (Times New Roman, 12 points, on white).
// The arguments are UTF-8 and are turned into the code page, so "и" is pi and
// "ж" is e, as the formula editor stores them.
#include <QApplication>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Commands.h"
#include "formula/widgets/BulFormula.h"
#include "formula/model/Formula.h"
#include "platform/Errors.h"
#include "platform/Text.h"
#include "platform/Translations.h"

namespace {

// Paints the formula as the widget does and saves it; false when it cannot be written.
bool SavePicture(vx::TFormula& formula, const std::string& path) {
  auto app = vx::StartGuiApplication();
  TFont font;
  font.Name = "Times New Roman";
  font.SetSize(12);
  TBitmap picture = vx::FormulaPicture(formula, font, clWhite);
  return picture.SaveToFile(path);
}

int RunFormula(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  std::string png;
  const bool wantPng = vx::TakeOption(args, "--png", png);
  if (args.empty() || (wantPng && png.empty())) {
    return vx::UsageError("formula");
  }
  auto formula = std::make_unique<vx::TFormula>();
  try {
    formula->SetText(vx::FromUtf8(args[0]));
  } catch (const EVexloError& e) {
    std::printf("error: %s\n", vx::ToUtf8(e.what()).c_str());
    return 1;
  }
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string name;
    long double value = 0;
    if (!vx::ParseAssignment(arg, name, value)) {
      std::fprintf(stderr, "vexlo formula: «%s» — не ИМЯ=ЧИСЛО\n", arg.c_str());
      return 2;
    }
    if (!formula->SetValue(name, value))
      std::fprintf(stderr, "vexlo formula: в формуле нет имени «%s»\n", arg.substr(0, arg.find('=')).c_str());
  }

  if (wantPng && !SavePicture(*formula, png)) {
    std::fprintf(stderr, "vexlo formula: не удалось записать рисунок «%s»\n", png.c_str());
    return 2;
  }

  std::printf("markup: %s\n", vx::ToUtf8(formula->Root->Markup()).c_str());
  std::string names;
  for (const auto& n : formula->Names) names += (names.empty() ? "" : " ") + n;
  std::printf("names: %s\n", vx::ToUtf8(names).c_str());
  std::string expression;
  try {
    expression = formula->GetExpression();
  } catch (const EVexloError&) {
    // Evaluate below raises the same error and reports it.
  }
  std::printf("expression: %s\n", vx::ToUtf8(expression).c_str());
  try {
    double v = formula->Evaluate();
    std::printf("value: %s\n", vx::FormatReal(v, 15).c_str());
    return 0;
  } catch (const EVexloError& e) {
    std::printf("error: %s\n", vx::ToUtf8(e.what()).c_str());
    return 1;
  }
}

const vx::TCommandRegistration reg{"formula", "РАЗМЕТКА [ИМЯ=ЧИСЛО ...] [--png РИСУНОК.png]",
                                  "читает разметку формулы и печатает её обратную запись, имена, "
                                  "выражение и значение; --png сохраняет формулу такой, какой её видит ученик",
                                  vx::TCommandGroup::Authors, &RunFormula};

}  // namespace
