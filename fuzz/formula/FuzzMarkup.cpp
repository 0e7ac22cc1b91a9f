// The markup reader on any text: reading, writing back, the expression text,
// the names and evaluation never crash, an edit leaves the markup alone as
// the text, and the markup written back reads into the same tree (it is
// written again unchanged, with the same expression).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "formula/model/Formula.h"
#include "platform/Errors.h"

namespace {

std::string ExpressionOrError(const vx::TFormula& f) {
  try {
    return f.GetExpression();
  } catch (const EVexloError& e) {
    return std::string("!") + e.what();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  vx::TFormula f;
  try {
    f.SetText(text);
  } catch (const EConvertError&) {
    return 0;  // nested too deep
  }
  std::string markup = f.Root->Markup();
  std::string expression = ExpressionOrError(f);
  for (size_t i = 0; i < f.Names.size(); ++i) f.Values[i] = static_cast<long double>(i) - 1.5L;
  try {
    (void)f.Evaluate();
  } catch (const EVexloError&) {
  }
  f.Changed();
  if (f.Text != markup) std::abort();  // the edited text is the markup alone

  vx::TFormula g;
  try {
    g.SetText(markup);
  } catch (const EConvertError&) {
    return 0;  // wrapping a part added a level beyond the limit
  }
  if (g.Root->Markup() != markup) std::abort();
  if (ExpressionOrError(g) != expression) std::abort();
  return 0;
}
