// Inputs the fuzz targets found, kept as cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula/model/Formula.h"

namespace vx {
namespace {

// Markup that is written back must read into the same tree: stray closing
// brackets outside every group once made simple terms with unbalanced
// brackets, whose markup then read as something else.
TEST(FoundByFuzz, WrittenMarkupReadsBackTheSame) {
  const std::vector<std::string> inputs = {
      "[sqrt[][2]]x]][+][loga[2][8]]",
  };
  for (const auto& input : inputs) {
    SCOPED_TRACE(input);
    TFormula f;
    f.SetText(input);
    std::string markup = f.Root->Markup();
    std::string expression = f.GetExpression();
    TFormula g;
    g.SetText(markup);
    EXPECT_EQ(g.Root->Markup(), markup);
    EXPECT_EQ(g.GetExpression(), expression);
  }
}

}  // namespace
}  // namespace vx
