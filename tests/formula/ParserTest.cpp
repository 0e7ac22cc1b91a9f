// The expression parser: the language, priorities, the checked functions and
// every way a text can fail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Outcome.h"
#include "formula/model/ExprLexer.h"
#include "formula/model/FormulaParser.h"

namespace vx {
namespace {

using test::Describe;
using test::Matches;
using test::Run;

struct Case {
  std::string text;
  std::string expected;  // "=value" or an error tag of Outcome.h
};

test::Outcome Evaluate(const std::string& text) {
  static const std::vector<std::string> names = {"x", "y2", "a_b"};
  static const std::vector<long double> values = {1, 0.5, 4};
  return Run([&] {
    TvxParser parser(names, values);
    parser.Parse(text);
    return parser.Evaluate();
  });
}

void CheckTable(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    auto o = Evaluate(c.text);
    EXPECT_TRUE(Matches(o, c.expected)) << "text: " << c.text << "\n  expected " << c.expected
                                        << ", got " << Describe(o);
  }
}

TEST(Parser, NumbersAndOperators) {
  CheckTable({
      {"2.5*2", "=5"},
      {"2,5*2", "=5"},
      {"8-3-2", "=3"},
      {"8/4/2", "=1"},
      {"-2*3", "=-6"},
      {"2+3*4", "=14"},
      {"10-2*3", "=4"},
      {"(2+3)*4", "=20"},
      {"2*(3+4)-1", "=13"},
      {"-(2+3)", "=-5"},
      {"+5", "=5"},
      {"2*(-3)", "=-6"},
      {" 1 + 2 ", "=3"},
      {"5,", "=5"},
      {"0,1+0,2", "=0.3"},
      {"007", "=7"},
      {"123456789012345678901234567890", "=1.23456789012345678901234567890e29"},
      {"0,0000000000000000000000000000001", "=1e-31"},
      {".5*2", "=1"},  // a number may begin with its decimal point
      {",5*2", "=1"},
      {"(,5)", "=0.5"},
      {"2-,5", "=1.5"},
      {"power_((2),,5)", "=1.4142135623731"},
      {"power_((2),5)", "=32"},  // after ")" the comma separates the arguments
      {"2 3", "=23"},            // blanks are removed first
      {"2,5,5", "convert"},
      {"1/0", "zerodiv"},
      {"0/0", "math"},
      {"\xE8", "=3.14159265358979"},
      {"\xE6", "=2.71828182845905"},
      {"2*\xE8", "=6.28318530717958"},
  });
}

TEST(Parser, Variables) {
  CheckTable({
      {"X+x", "=2"},
      {"Y2*A_B", "=2"},
      {"x*2+y2", "=2.5"},
      {"y", "notfound:y"},
      {"Zeta+1", "notfound:zeta"},
      {"\xD5+\xF5", "=2"},         // «Х» and «х» are the letter x
      {"2\xF5", "=2"},
      {"x+\xF4", "expr"},          // a Cyrillic letter with no look-alike
      {"\xA8", "notfound:e"},      // «Ё» reads as «Е», the letter E
      {"\xF4\xF4\xF4", "expr"},
      {"x+[1]", "notfound:"},      // so does a bracket of another shape
  });
}

TEST(Parser, Functions) {
  CheckTable({
      {"sin(0)+cos(0)", "=1"},
      {"sin(x)*2", "=1.68294196961579"},
      {"-sin(x)", "=-0.841470984807897"},
      {"SIN(0)", "=0"},
      {"abs(-3)", "=3"},
      {"arctg(1)", "=0.785398163397448"},
      {"arcctg(1)", "=0.785398163397448"},
      {"arcsin_(1)", "=1.5707963267949"},
      {"arccos_(1)", "=0"},
      {"arcsin_(1,0001)", "odz"},
      {"arccos_(-2)", "odz"},
      {"ln_(\xE6)", "=1"},
      {"ln_(0)", "odz"},
      {"ln_(-1)", "odz"},
      {"sqrt_(4)", "=2"},
      {"sqrt_(0)", "odz"},
      {"tg(0,5)", "=0.54630248984379"},
      {"tg(1.57079632679490)", "odz"},
      {"ctg(1)", "=0.642092615934331"},
      {"ctg(0)", "odz"},
      {"round(2,5)", "=2"},
      {"round(3,5)", "=4"},
      {"round(-2,5)", "=-2"},
      {"round(2,6)", "=3"},
      {"round(power_((10),30))", "math"},
      {"power_((2),10)", "=1024"},
      {"POWER_((2),10)", "=1024"},
      {"power_((-8),3)", "=-512"},
      {"power_((-8),0,5)", "odz"},
      {"power_((0),0)", "=1"},
      {"power_((0),2,5)", "=0"},
      {"power_((2),-2)", "=0.25"},
      {"power_((2),0.5)", "=1.4142135623731"},
      {"power_((0),-1)", "zerodiv"},
      {"power_((10),5000)", "overflow"},
      {"power_((10),-5000)", "=0"},
      {"power_((2),power_((10),30))", "overflow"},
      {"power_((-2),power_((10),30))", "odz"},
      {"power_((x),2)+2*x+1", "=4"},
      {"logn_((2),8)", "=3"},
      {"LOGN_((2),8)", "=3"},
      {"logn_((1),8)", "odz"},
      {"logn_((0),8)", "odz"},
      {"logn_((2),0)", "odz"},
      {"division_((1),0)", "odz"},
      {"division_((1),4)", "=0.25"},
      {"DIVISION_((x+1),4)", "=0.5"},
      {"power_((x),1/(3))", "=1"},
  });
}

TEST(Parser, ArithmeticLimits) {
  std::string huge = "1" + std::string(5000, '0');
  CheckTable({
      {huge, "overflow"},
      {huge + "*0", "overflow"},  // the number itself does not fit
      {"0," + std::string(5000, '0') + "1", "=0"},
      {"power_((10),4000)*power_((10),4000)", "overflow"},
  });
}

TEST(Parser, MalformedTexts) {
  CheckTable({
      // A name before a number multiplies no more than a number before one.
      {"x,5", "expr"},
      {"2^-1", "expr"},  // the minus after ^ is binary, as after *
      {"", "expr"},
      {"   ", "expr"},
      {"()", "expr"},
      {"+", "expr"},
      {"2*-3", "expr"},  // the minus after * is binary and lacks its operand
      {"2+", "expr"},
      {"*2", "expr"},
      {"sin", "expr"},
      {"sin()", "expr"},
      {"power_((2))", "expr"},
      {"(2", "expr"},
      {"3(2", "expr"},
      {"2)", "expr"},
      {"2)+3", "expr"},
      {"((2)", "expr"},
      {"(2))", "expr"},
  });
}

TEST(Parser, SchoolNotationMultiplies) {
  // x = 1, y2 = 0.5, a_b = 4
  CheckTable({
      {"2x", "=2"},
      {"2a_b", "=8"},
      {"2y2", "=1"},             // digits after a letter belong to the name
      {"2(3)", "=6"},
      {"2(3)(4)", "=24"},
      {"x(x+1)", "=2"},
      {"(1+2)(3+4)", "=21"},
      {"(2)a_b", "=8"},
      {"(2)3", "=6"},
      {"1/2a_b", "=2"},          // exactly as with *: (1/2)*a_b
      {"-2a_b", "=-8"},
      {"3a_b^2", "=48"},
      // Functions are calls, also after a number.
      {"2sqrt(4)", "=4"},
      {"2+sqrt(x)", "=3"},
      {"sqrt(4)a_b", "=8"},
      {"sqrt4", "=2"},           // a root of a number needs no bracket
      {"2sqrt9", "=6"},
      {"sqrt4a_b", "=8"},
      {"2sin(0)+cos(0)", "=1"},
      {"ln(1)+arcsin(0)+arccos(1)", "=0"},
      {"lg(x)", "notfound:lg"},  // no function: a name times a bracket
      // Powers: right to left, above signs and products.
      {"2^3^2", "=512"},
      {"-2^2", "=-4"},
      {"(-2)^2", "=4"},
      {"2*3^2", "=18"},
      {"2^3*2", "=16"},
      {"2^(1+1)", "=4"},
      {"round(2,6)^2", "=9"},    // the function applies to its bracket alone
      {"-round(2,6)^2", "=-9"},
      {"power_((2),3)^2", "=64"},
  });
}

TEST(Parser, ACyrillicLetterIsNamed) {
  TvxParser parser;
  try {
    parser.Parse("2*\xC4+1");  // «Д»
    FAIL() << "parsed";
  } catch (const EExprError& e) {
    EXPECT_EQ(ToUtf8(e.what()), "В выражении непонятная буква «Д»: обозначения пишутся латинскими буквами");
    EXPECT_EQ(ToUtf8(e.Reason()), "непонятная буква «Д»");
  }
  // A character outside the language is left for the evaluation, and named.
  parser.Parse("2=x");
  EXPECT_EQ(parser.Unreadable(), '=');
  parser.Parse("2*x");
  EXPECT_EQ(parser.Unreadable(), '\0');
}

TEST(Parser, StackCapacityIsAnErrorNotAnOverrun) {
  // 254 nested brackets fit the operator stack, 255 with an operator do not.
  auto nested = [](int n) { return std::string(n, '(') + "1" + std::string(n, ')'); };
  EXPECT_TRUE(Matches(Evaluate(nested(254)), "=1"));
  EXPECT_TRUE(Matches(Evaluate(nested(255)), "=1"));
  EXPECT_TRUE(Matches(Evaluate(nested(256)), "expr"));
  EXPECT_TRUE(Matches(Evaluate("-" + nested(300)), "expr"));
  EXPECT_TRUE(Matches(Evaluate(std::string(400, '-') + "1"), "expr"));

  // Operands in a row fill the operand stack.
  std::string row;
  for (int i = 0; i < 300; ++i) row += "x,";
  EXPECT_TRUE(Matches(Evaluate(row + "x"), "expr"));
}

TEST(Parser, LongSumsAreEvaluatedWhole) {
  // Far more than 666 lexemes; every one of them counts.
  std::string sum = "1";
  for (int i = 0; i < 999; ++i) sum += "+1";
  EXPECT_TRUE(Matches(Evaluate(sum), "=1000"));
  std::string product = "x";
  for (int i = 0; i < 2000; ++i) product += "*x";
  EXPECT_TRUE(Matches(Evaluate(product), "=1"));
}

TEST(Parser, TreesTooDeepForEvaluationAreRefused) {
  std::string sum = "1";
  for (int i = 1; i < kMaxExprDepth; ++i) sum += "+1";
  EXPECT_TRUE(Matches(Evaluate(sum), "=" + std::to_string(kMaxExprDepth)));
  sum += "+1";
  EXPECT_TRUE(Matches(Evaluate(sum), "expr"));
  // Far longer texts fail the same way, without exhausting the stack.
  std::string huge = "1";
  for (int i = 0; i < 500000; ++i) huge += "-1";
  EXPECT_TRUE(Matches(Evaluate(huge), "expr"));
}

TEST(Parser, ReparseReplacesTheTree) {
  TvxParser parser;
  parser.Parse("2+2");
  EXPECT_EQ(parser.Evaluate(), 4);
  EXPECT_THROW(parser.Parse("(2"), EExprError);
  EXPECT_EQ(parser.Root(), nullptr);
  EXPECT_THROW(parser.Evaluate(), EExprError);
  parser.Parse("3*3");
  EXPECT_EQ(parser.Evaluate(), 9);
}

TEST(Parser, TreeShape) {
  TvxParser parser;
  parser.Parse("8-3-2");
  const TExprNode* root = parser.Root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Kind, lkOperator);
  EXPECT_EQ(root->Text, "-");
  EXPECT_EQ(root->Right->Text, "2");
  EXPECT_EQ(root->Left->Text, "-");  // (8-3)-2
  EXPECT_EQ(root->Left->Left->Text, "8");

  parser.Parse("Power_((X),2.5)");
  EXPECT_EQ(parser.PreparedText(), "power_((x),2,5)");
  EXPECT_EQ(parser.Root()->Kind, lkFunction2);
  EXPECT_EQ(parser.Root()->Left->Text, "x");
  EXPECT_EQ(parser.Root()->Right->Text, "2,5");
}

TEST(Lexer, KindsAndSigns) {
  std::string text;
  PrepareExpression("-a+(-1)*b,-2 sqrt_(x)logn_(.5),5", text);
  TExprLexer lexer(text);
  TLexema lex;
  uint8_t op = 0;
  std::string got;
  while (lexer.Next(lex, op)) got += std::string(lex.Text) + ":" + std::to_string(lex.Kind) + " ";
  EXPECT_EQ(got, "-:3 a:1 +:2 (:5 -:3 1:0 ):6 *:2 b:1 -:3 2:0 sqrt_:3 (:5 x:1 ):6 logn_:4 (:5 ,5:0 ):6 5:0 ");
}

}  // namespace
}  // namespace vx
