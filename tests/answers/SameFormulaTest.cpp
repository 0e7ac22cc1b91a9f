// The randomised equivalence test of formula answers, its digit rule and the
// reading of tolerances. Every case seeds the process-wide generator, so the
// drawn values are the same in every run.
#include <gtest/gtest.h>

#include <string>

#include "platform/Errors.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "answers/SameFormula.h"

namespace {

struct FormulaCase {
  const char* what;
  std::string pupil;
  std::string right;
  bool same;
  friend void PrintTo(const FormulaCase& c, std::ostream* os) { *os << c.what; }
};

class SameFormulaCases : public ::testing::TestWithParam<FormulaCase> {};

TEST_P(SameFormulaCases, Judges) {
  const FormulaCase& c = GetParam();
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    vx::RandSeed(seed);
    EXPECT_EQ(vx::SameFormula(c.pupil, c.right), c.same) << c.what << ", seed " << seed;
  }
}

// A markup nested deeper than the formula model reads.
std::string TooDeep() {
  std::string s;
  for (int i = 0; i < 400; ++i) s += "[skob";
  s += "[x]";
  for (int i = 0; i < 400; ++i) s += "]";
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Formulas, SameFormulaCases,
    ::testing::Values(
        // Digit mode: equal values at every drawn point.
        FormulaCase{"sum in the other order", "[x+y]", "[y+x]", true},
        FormulaCase{"fraction against division", "[[drob[x][2]]]", "[x/2]", true},
        FormulaCase{"names without regard to case", "[X+1]", "[x+1]", true},
        FormulaCase{"expanded product", "[x*x-5*x]", "[x*(x-5)]", true},
        FormulaCase{"root of a square", "[[sqrt[][x*x]]]", "[[modl[x]]]", true},
        FormulaCase{"constants only", "[0,5]", "[[drob[1][2]]]", true},
        FormulaCase{"zero against minus zero", "[x-x]", "[0*x]", true},
        FormulaCase{"undefined on both sides at every point", "[1/(x-x)]", "[[drob[2][x-x]]]", true},
        FormulaCase{"a factor of 10", "[10*x]", "[x]", false},
        FormulaCase{"a small relative difference", "[x+0.0001]", "[x]", false},
        FormulaCase{"other sign", "[-x]", "[x]", false},
        FormulaCase{"abs is a variable name, not a function", "[[modl[x]]]", "[abs(x)]", false},
        // Names must match both ways.
        FormulaCase{"other variable", "[y]", "[x]", false},
        FormulaCase{"pupil lacks a variable", "[2*x]", "[x+y]", false},
        FormulaCase{"pupil has an extra variable", "[x+y-y]", "[x]", false},
        // Exactly one side fails to evaluate.
        FormulaCase{"pupil undefined everywhere", "[1/(x-x)]", "[x]", false},
        FormulaCase{"right undefined everywhere", "[x]", "[1/(x-x)]", false},
        FormulaCase{"malformed pupil text", "[x,5]", "[x*0.5]", false},
        FormulaCase{"empty pupil text", "", "[5]", false},
        // Tolerance mode: |P - R| <= tol at every drawn point.
        FormulaCase{"within the tolerance", "[1.41]", "[[sqrt[][2]]]0.01", true},
        FormulaCase{"outside the tolerance", "[1.40]", "[[sqrt[][2]]]0.01", false},
        FormulaCase{"shifted within the tolerance", "[x+0.005]", "[x]0.01", true},
        FormulaCase{"shifted outside the tolerance", "[x+0.02]", "[x]0.01", false},
        FormulaCase{"a factor of 10 passes a wide tolerance", "[10]", "[1]100", true},
        FormulaCase{"tolerance with trailing text", "[x+0.005]", "[x]0.01cm", true},
        FormulaCase{"tolerance that reads as 0", "[x+0.005]", "[x]abc", false},
        FormulaCase{"exact within tolerance 0", "[x+1]", "[1+x]abc", true},
        FormulaCase{"only the right formula's tolerance counts", "[x+0.005]0.01", "[x]", false},
        FormulaCase{"blanks after the markup are no tolerance", "[[drob[x][3]]]", "[x/3]  ", true},
        // A Russian keyboard: Cyrillic look-alikes are the Latin letters, on
        // either side and in either case.
        FormulaCase{"pupil's Cyrillic a", "[4*\xE0]", "[4*a]", true},
        FormulaCase{"author's Cyrillic letters", "[a*h/2]", "[\xE0*\xCD/2]", true},
        FormulaCase{"Cyrillic capitals", "[\xD0+\xD1]", "[p+c]", true},
        FormulaCase{"yo folds as ie", "[\xB8*2]", "[e+e]", true},
        FormulaCase{"a look-alike is still another letter than b", "[4*\xE0]", "[4*b]", false},
        FormulaCase{"a letter with no look-alike is no variable", "[4*\xE4]", "[4*d]", false},
        // School notation: written side by side is a product.
        FormulaCase{"number before a name", "[4a]", "[4*a]", true},
        FormulaCase{"number before a bracket", "[2(a+b)]", "[2*a+2*b]", true},
        FormulaCase{"bracket before a bracket", "[(a+b)(a-b)]", "[a*a-b*b]", true},
        FormulaCase{"number, name and power", "[3x^2]", "[[3*][powr[x][2]]]", true},
        FormulaCase{"power groups from the right", "[2^3^2]", "[512]", true},
        FormulaCase{"a sign before a power", "[-x^2]", "[0-x*x]", true},
        FormulaCase{"number before a function", "[2sqrt(3)]", "[[2*][sqrt[][3]]]", true},
        FormulaCase{"bracket before a name and a number", "[(a+1)b(2)]", "[2*b*(a+1)]", true},
        FormulaCase{"a name before its own bracket is a product", "[a(b+1)]", "[a*b+a]", true},
        FormulaCase{"a name and a fraction", "[[a][drob[1][2]]]", "[a/2]", true},
        FormulaCase{"Cyrillic name side by side", "[2\xE0\xF5]", "[2*a*x]", true},
        // Functions stay calls, not products.
        FormulaCase{"number before sin", "[2sin(x)]", "[sin(x)+sin(x)]", true},
        FormulaCase{"sin of a bracket squared", "[sin(x)^2]", "[sin(x)*sin(x)]", true},
        FormulaCase{"sqrt typed is the checked root", "[ sqrt(x*x)]", "[[modl[x]]]", true},
        // Names stay whole unless the right formula lacks them.
        FormulaCase{"a run of the right formula's names is their product", "[ah/2]", "[a*h/2]", true},
        FormulaCase{"a run with a digit", "[2ab1]", "[2*a*b1]", true},
        FormulaCase{"a name the right formula has stays whole", "[ab+a+b]", "[a*b+a+b+ab-ab]", false},
        FormulaCase{"a run that is no names of the right", "[ax]", "[a*h]", false},
        FormulaCase{"a run leaving a right name out", "[ah]", "[a*h*b]", false}),
    [](const ::testing::TestParamInfo<FormulaCase>& info) { return "case" + std::to_string(info.index); });

TEST(SameFormula, MarkupThatCannotBeReadWholeIsAnError) {
  const struct {
    std::string pupil, right;
  } cases[] = {
      {"[sqrt(2)]", "[[sqrt[][2]]]"},  // would read back as [sqrt[][]], dropping (2)
      {"[x]", "[sqrt(2)]"},
      {"[[drob[1][2]]", "[x]"},        // a group that never closes
      {TooDeep(), "[x]"},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(vx::SameFormula(c.pupil, c.right), EConvertError) << c.pupil << " / " << c.right;
    EXPECT_TRUE(!vx::MarkupReadsWhole(c.pupil) || !vx::MarkupReadsWhole(c.right)) << c.pupil;
  }
  for (const char* whole : {"[[sqrt[][2]]]0.01", "", "5", "[x+1]", "[[syst[[x]][[y]]]]", "[[drob[1][3]]]"})
    EXPECT_TRUE(vx::MarkupReadsWhole(whole)) << whole;
}

TEST(SameFormula, WhyAPupilsFormulaIsNotUnderstood) {
  const struct {
    std::string pupil;
    const char* reason;  // UTF-8
  } cases[] = {
      {"[]", "не указан ответ"},
      {"[ ]", "не указан ответ"},
      {"", "не указан ответ"},
      {"[x,5]", "не понимаю запись: нет знака действия"},
      {"[(a+b]", "не понимаю запись: непарная скобка"},
      {"[a+]", "не понимаю запись: не хватает числа или буквы"},
      {"[4*\xE4]", "не понимаю запись: непонятная буква «д»"},
      {"[4=a]", "не понимаю запись: непонятный знак «=»"},
      {"[sqrt(2)]", "не понимаю запись"},  // markup that does not read whole
      {"7", "не понимаю запись"},          // a value with no markup
      // Understood (right or wrong is another matter).
      {"[4a]", ""},
      {"[4*\xE0]", ""},
      {"[2(a+b)]", ""},
      {"[[intg[0][1][x]]]", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(vx::ToUtf8(vx::FormulaProblem(c.pupil)), c.reason) << c.pupil;
}

TEST(SameFormula, UndefinedAtSomePointsOnBothSides) {
  // 1/(x-17) against its fraction: whichever points are drawn, a point where
  // both fail counts as agreement. Seeds chosen so that 17 is drawn.
  int hits = 0;
  for (std::uint64_t seed = 0; seed < 3000 && hits == 0; ++seed) {
    vx::RandSeed(seed);
    bool drawn17 = false;
    for (int i = 0; i < 20; ++i) drawn17 |= vx::RandomInt(10000) - 5000 == 17;
    if (!drawn17) continue;
    ++hits;
    vx::RandSeed(seed);
    EXPECT_TRUE(vx::SameFormula("[1/(x-17)]", "[[drob[1][x-17]]]")) << "seed " << seed;
    vx::RandSeed(seed);
    EXPECT_FALSE(vx::SameFormula("[1/(x-17)]", "[1/(x-16)]0.5")) << "seed " << seed;
  }
  ASSERT_GT(hits, 0) << "no seed draws 17";
}

struct DigitsCase {
  double a, b;
  bool same;
};

TEST(SameFormula, DigitRule) {
  const DigitsCase cases[] = {
      {25, 25.00000001, false},               // "25" against "2500000001": shorter compared whole
      {25, 25, true},
      {1.0000000001, 1.0000000009, true},     // differ past the tenth digit
      {123456789012.0, 123456789019.0, true},
      {123456789012.0, 123456789112.0, false},
      {2.5, 25, false},                       // same digits, other exponent
      {-3, 3, false},                         // other sign
      {0.0, -0.0, true},                      // zero has no sign
      {0.0, 1e-300, false},
      {1.0 / 3, 2.0 / 6, true},
      {1e300, 1e300, true},
      {0.99999999999999999, 1.0, true},       // rounds to the same double
  };
  for (const DigitsCase& c : cases) {
    EXPECT_EQ(vx::SameDigits(c.a, c.b), c.same) << c.a << " vs " << c.b;
    EXPECT_EQ(vx::SameDigits(c.b, c.a), c.same) << c.b << " vs " << c.a;
  }
}

TEST(SameFormula, ToleranceValue) {
  const struct {
    const char* text;
    long double value;
  } cases[] = {
      {"0.01", 0.01L}, {"0.01cm", 0.01L}, {" 0.5", 0.5L},  {"1e-3", 0.001L}, {"2E2x", 200},
      {"1e", 1},       {"1e+", 1},        {"-2", -2},      {".5", 0.5L},     {"5.", 5},
      {"5.x", 5},      {"abc", 0},        {"", 0},         {"-", 0},         {"0,01", 0},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(double(vx::ToleranceValue(c.text)), double(c.value), 1e-15) << "'" << c.text << "'";
}

}  // namespace
