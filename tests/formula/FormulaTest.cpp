// Evaluating formulas from their markup, with values for their names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Outcome.h"
#include "formula/model/Formula.h"

namespace vx {
namespace {

struct EvalCase {
  std::string markup;
  std::vector<std::pair<std::string, long double>> values;
  std::string expected;  // "=value" or an error tag of Outcome.h
};

TEST(Formula, EvaluateTable) {
  const std::vector<EvalCase> cases = {
      {"[drob[1][2]]", {}, "=0.5"},
      {"[[powr[x][2]][+1]]", {{"x", 3}}, "=10"},
      {"[[powr[x][2]][+1]]", {}, "=2"},  // every value starts at 1
      {"[sqrt[3][8]]", {}, "=2"},
      {"[sqrt[][x]]", {{"x", 0}}, "odz"},
      {"[loga[2][8]]", {}, "=3"},
      {"[modl[x-5]]", {}, "=4"},
      {"[skob[x+1]][*2]", {}, "=4"},
      {"[drob[1][x]]", {{"x", 0}}, "odz"},
      {"[1/x]", {{"x", 0}}, "zerodiv"},
      {"[\xE8]", {}, "=3.14159265358979"},
      {"[ln(\xE6)]", {}, "=1"},
      {"[arcsin(1)*2]", {}, "=3.14159265358979"},
      {"[2,5*2]", {}, "=5"},
      {"[drob[a+b][c]]", {{"A", 3}, {"c", 2}}, "=2"},
      {"[2+sqrt(x)]", {}, "=3"},             // typed sqrt is the checked root
      {"[sqrt(x)]", {}, "expr"},             // read as a root with empty parts
      {"[lg(x)]", {}, "notfound:lg"},        // lg is no function: lg times (x)
      {"[lg+1]", {}, "notfound:lg"},
      {"[2][drob[1][2]]", {}, "=1"},         // side by side: a product
      {"[a][drob[1][2]]", {{"a", 6}}, "=3"},  // the name does not run into the fraction
      {"[sin][skob[0]]", {}, "=0"},          // a function before brackets is a call
      {"[x\xE0y]", {}, "=1"},                // «а» is the letter a (the byte also stands for <)
      {"[x\xE1y]", {}, "expr"},              // «б» (also >) is a Cyrillic letter with no look-alike
      {"[4\xC0]", {{"a", 3}}, "=12"},        // «4А»: 4 times a
      {"[vect[AB]]", {}, "expr"},
      {"[]", {}, "expr"},
      {"[intg[0][1][x]]", {}, "error:Интегралы мы считать пока не умеем :("},
      {"[syst[[x]]]", {}, "error:Системы мы считать пока не умеем :("},
      {"[drob[1]]", {}, "expr"},
      {"[powr[10][400]]", {}, "overflow"},  // beyond double
      {"[powr[10][-400]]", {}, "=0"},
  };
  for (const auto& c : cases) {
    TFormula f;
    f.SetText(c.markup);
    for (const auto& [name, value] : c.values) EXPECT_TRUE(f.SetValue(name, value)) << name;
    auto o = test::Run([&] { return static_cast<long double>(f.Evaluate()); });
    EXPECT_TRUE(test::Matches(o, c.expected))
        << "markup: " << c.markup << "\n  expected " << c.expected << ", got " << test::Describe(o);
  }
}

TEST(Formula, ValueIsRoundedToDouble) {
  TFormula f;
  f.SetText("[drob[1][3]]");
  EXPECT_EQ(f.Evaluate(), 1.0 / 3.0);
}

TEST(Formula, ValuesFollowNames) {
  TFormula f;
  f.SetText("[drob[b][a]]");
  ASSERT_EQ(f.Names, (std::vector<std::string>{"a", "b"}));
  f.Values[0] = 4;
  f.Values[1] = 2;
  EXPECT_EQ(f.Evaluate(), 0.5);
  EXPECT_EQ(f.IndexOfName("B"), 1);
  EXPECT_EQ(f.IndexOfName("c"), -1);
  EXPECT_FALSE(f.SetValue("c", 1));
  f.SetText("[b]");  // new text, values back to 1
  EXPECT_EQ(f.Values, std::vector<long double>{1});
}

TEST(Formula, AnEditedTextIsTheMarkupAlone) {
  TFormula f;
  f.SetText("[drob[x][2]]\xB0");
  f.Root->Part(1)->Part(2)->Part(1)->Text = "4";
  f.Changed();
  EXPECT_EQ(f.Text, "[drob[x][4]]");
  EXPECT_EQ(f.Tolerance, "\xB0");  // as SetText found it
  EXPECT_EQ(f.Names, std::vector<std::string>{"x"});
  EXPECT_EQ(f.Evaluate(), 0.25);
  // A text without markup is no tail of the edited formula: "x+1" edited
  // to hold 2 reads "[2]", not "[2]x+1".
  TFormula g;
  g.SetText("x+1");
  g.Root->Text = "[2]";
  g.Root->ParseMarkup();
  g.Changed();
  EXPECT_EQ(g.Text, "[2]");
  EXPECT_EQ(g.Names, std::vector<std::string>{});
}

TEST(Formula, EmptyFormula) {
  TFormula f;
  EXPECT_EQ(f.Root, nullptr);
  EXPECT_EQ(f.GetExpression(), "");
  EXPECT_THROW(f.Evaluate(), EExprError);
  f.Changed();  // nothing to write yet
  EXPECT_EQ(f.Text, "");
}

}  // namespace
}  // namespace vx
