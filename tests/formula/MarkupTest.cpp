// Reading and writing the markup, the expression text and the variable names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TermDump.h"
#include "formula/model/Formula.h"
#include "platform/Errors.h"

namespace vx {
namespace {

// These tests hand markup to TFormula::SetText and compare what it leaves in the formula: the tree
// in Root, the markup written back from that tree, GetExpression, Tolerance, and Names with their
// Values. Others build on the same path from the far side, editing the tree and calling Changed so
// that Text and the expression follow it. The last ones push the reader to its depth limit and
// check the links between terms. Join flattens a name list into one string with single blanks, so
// a table row can hold it.
std::string Join(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += (s.empty() ? "" : " ") + x;
  return s;
}

// The markup column often differs from the text, because reading normalises. A fraction gets empty
// parts for those it lacks, so "[drob]" comes back as "[drob[][]]", and surplus groups join its
// last part, so "[drob[a][b][c]]" has b and c in the denominator.
struct MarkupCase {
  std::string text;
  std::string tree;        // test::Dump of the root
  std::string markup;      // the root's markup written back
  std::string expression;  // GetExpression, or "!" when it raises
};

// The sqrt rows show that the choice of function depends on the exact degree text: an empty degree
// or "2" gives sqrt_(x), while " 2" with its blank goes the general way and gives power_((x),1/(
// 2)).
TEST(Markup, ReadWriteAndExpression) {
  const std::vector<MarkupCase> cases = {
      {"[]", "()", "[]", ""},
      {"", "()", "[]", ""},
      {"[x+1]", "('x+1')", "[x+1]", "x+1"},
      {"[drob[1][2]]", "(drob{('1'),('2')})", "[drob[1][2]]", "DIVISION_((1),2)"},
      {"[sqrt[][x]]", "(sqrt{(),('x')})", "[sqrt[][x]]", "sqrt_(x)"},
      {"[sqrt[2][x]]", "(sqrt{('2'),('x')})", "[sqrt[2][x]]", "sqrt_(x)"},
      {"[sqrt[ 2][x]]", "(sqrt{(' 2'),('x')})", "[sqrt[ 2][x]]", "power_((x),1/( 2))"},
      {"[sqrt[3][x]]", "(sqrt{('3'),('x')})", "[sqrt[3][x]]", "power_((x),1/(3))"},
      {"[ ][x]", "('x')", "[x]", "x"},
      {"[sqrt(2)]", "(sqrt{(),()})", "[sqrt[][]]", "sqrt_()"},
      {"[ab  ]", "('ab  ')", "[ab  ]", "ab  "},
      {"[    a]", "()", "[]", ""},
      {"[\t\t\t\ta]", "()", "[]", ""},
      {"[x]0.001", "('x')", "[x]", "x"},
      {"[[powr[x][2]][+1]]", "((powr{('x'),('2')} '+1'))", "[[powr[x][2]][+1]]", "power_((x),2)+1"},
      {"[skob[x+1]]", "(skob{('x+1')})", "[skob[x+1]]", "(x+1)"},
      {"[skob[a][b]]", "(skob{('a' 'b')})", "[skob[a][b]]", "(ab)"},
      {"[modl[x-5]]", "(modl{('x-5')})", "[modl[x-5]]", "abs(x-5)"},
      {"[vect[AB]]", "(vect{('AB')})", "[vect[AB]]", ""},
      {"[indx[a][1]]", "(indx{('a'),('1')})", "[indx[a][1]]", ""},
      {"[loga[2][8]]", "(loga{('2'),('8')})", "[loga[2][8]]", "logN_((2),8)"},
      {"[drob[a][b][c]]", "(drob{('a'),('b' 'c')})", "[drob[a][b][c]]", "DIVISION_((a),bc)"},
      {"[intg[0][1][x]]", "(intg{('0'),('1'),('x')})", "[intg[0][1][x]]", "!"},
      {"[syst[[x=1]][[y=2]]]", "(syst{('x=1'),('y=2')})", "[syst[[x=1]][[y=2]]]", "!"},
      {"[syst]", "(syst{})", "[syst]", "!"},
      {"[ln(x)+arcsin(x)-arccos(y),5]", "('ln(x)+arcsin(x)-arccos(y),5')",
       "[ln(x)+arcsin(x)-arccos(y),5]", "ln_(x)+arcsin_(x)-arccos_(y).5"},
      {"[2\xE8+\xE6]", "('2\xE8+\xE6')", "[2\xE8+\xE6]", "23.14159265358979+2.71828182845905"},
      // Unbalanced brackets: groups that never close are left out.
      {"[x][y", "('x')", "[x]", "x"},
      {"[drob[1]", "()", "[]", ""},
      {"]x]", "()", "[]", ""},
      // A stray closing bracket outside every group is ignored.
      {"]a[b]", "('b')", "[b]", "b"},
      {"[drob]][1][2]]", "(drob{(),()} '1' '2')", "[drob[][]][1][2]", "DIVISION_((),)12"},
      {"[syst]x[[a]]]", "(syst{} ('a'))", "[syst][[a]]", "!"},
      {"[drob[1][2]", "()", "[]", ""},
      {"[drob[1[2]]]", "(drob{('1[2]'),()})", "[drob[1[2]][]]", "DIVISION_((1[2]),)"},
      {"[drob]", "(drob{(),()})", "[drob[][]]", "DIVISION_((),)"},
      {"[intg[0]]", "(intg{('0'),(),()})", "[intg[0][][]]", "!"},
      // Keywords are four characters and case matters.
      {"[Drob[1][2]]", "('Drob[1][2]')", "[Drob[1][2]]", "Drob[1][2]"},
      {"[drobby]", "(drob{(),()})", "[drob[][]]", "DIVISION_((),)"},
      {"[drob [1][2]]", "(drob{('1'),('2')})", "[drob[1][2]]", "DIVISION_((1),2)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("markup: " + c.text);
    TFormula f;
    f.SetText(c.text);
    // The lines below dereference Root, so a null must end the test here.
    ASSERT_NE(f.Root, nullptr);
    EXPECT_EQ(test::Dump(*f.Root), c.tree);
    EXPECT_EQ(f.Root->Markup(), c.markup);
    // Only the expression is refused in a "!" row. Its tree and written markup have already been
    // checked above, so an integral must still read and write correctly.
    if (c.expression == "!")
      EXPECT_THROW(f.GetExpression(), EVexloError);
    else
      EXPECT_EQ(f.GetExpression(), c.expression);
  }
}

// With no bracket at all the whole text is the tolerance, and blanks in it are kept. In "[a]1[b]2"
// only the "2" counts; the "1" between the groups is not part of it.
TEST(Markup, ToleranceIsTheTextAfterTheLastBracket) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"[x]0.001", "0.001"}, {"[x]", ""}, {"0.5", "0.5"}, {"", ""},
      {"[drob[1][2]]\xB0", "\xB0"}, {"[x] 0.01 ", " 0.01 "}, {"[a]1[b]2", "2"},
  };
  for (const auto& [text, tolerance] : cases) {
    TFormula f;
    f.SetText(text);
    EXPECT_EQ(f.Tolerance, tolerance) << text;
    // Text keeps the input as given, tail included, until Changed writes it anew.
    EXPECT_EQ(f.Text, text);
  }
}

// Names come out in lower case, sorted and without duplicates: "[B+b+A]" gives "a b". Function
// words such as sin, lg and round are left out, but only as whole runs, so arcsinq is a name.
TEST(Markup, NamesTable) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"[x+1]", "x"},
      {"[X+y*x]", "x y"},
      {"[abs(x)]", "abs x"},  // abs is no reserved word
      {"[lg(x)+sin(y)+round(z)]", "x y z"},
      {"[2+sqrt(x)]", "x"},
      {"[2a+b2+3c]", "a b2 c"},  // digits before a name are a number
      {"[4\xE0+\xD1\xD0+1e5]", "a cp e5"},  // «а», «СР»: look-alikes are Latin letters
      {"[drob[Zeta][Alpha]]", "alpha zeta"},
      {"[x_1]", "x"},
      {"[\xE8r+\xC0" "b+\xE4z]", "ab r z"},  // pi and «д» end a run, «А» is A
      {"[x]abc", "x"},  // a run that reaches the end of the text is not taken
      {"[x]ab c", "ab x"},
      {"x", ""},
      {"[arcsin(q)+arcsinq]", "arcsinq q"},
      {"[B+b+A]", "a b"},
  };
  for (const auto& [text, names] : cases) {
    TFormula f;
    f.SetText(text);
    EXPECT_EQ(Join(f.Names), names) << text;
    // Values runs parallel to Names, one value for each name at the same index, and a new text
    // sets each to 1.
    ASSERT_EQ(f.Values.size(), f.Names.size());
    for (long double v : f.Values) EXPECT_EQ(v, 1);
  }
}

TEST(Markup, SeveralElementsInAPartSurviveARoundTrip) {
  TFormula f;
  f.SetText("[drob[a][c]]");
  TTerm* numerator = f.Root->Part(1)->Part(1);
  auto b = std::make_unique<TSimpleTerm>(numerator, &f);
  b->Text = "+b";
  // The numerator takes over ownership here, and b must not be used afterwards.
  numerator->AddPart(std::move(b));
  f.Changed();
  // Two elements in one part need a bracket of their own. Written flat as "[drob[a][+b][c]]", the
  // +b would be read back into the denominator.
  EXPECT_EQ(f.Text, "[drob[[a][+b]][c]]");
  EXPECT_EQ(f.GetExpression(), "DIVISION_((a+b),c)");

  TFormula g;
  g.SetText(f.Text);
  // The extra bracket reads back as one more sequence inside the numerator, so the tree differs
  // from the edited one while the expression stays the same.
  EXPECT_EQ(test::Dump(*g.Root), "(drob{(('a' '+b')),('c')})");
  EXPECT_EQ(g.GetExpression(), f.GetExpression());
  g.Changed();
  EXPECT_EQ(g.Text, f.Text);  // stable from here on
}

TEST(Markup, NoLimitOnElementsOrPartLength) {
  std::string many;
  for (int i = 0; i < 300; ++i) many += "[drob[" + std::to_string(i) + "][1]]";
  TFormula f;
  f.SetText("[" + many + "]");
  // The root holds one nested sequence of 300 fractions.
  ASSERT_EQ(f.Root->Count(), 1);
  EXPECT_EQ(f.Root->Part(1)->Count(), 300);
  EXPECT_EQ(f.Root->Markup(), "[" + many + "]");

  std::string longDenominator = "[" + std::string(3000, '7') + "]";
  f.SetText("[drob[1]" + longDenominator + "]");
  EXPECT_EQ(f.Root->Markup(), "[drob[1]" + longDenominator + "]");
}

// Depth exactly at kMaxTermDepth is accepted. A refused text does not leave the previous formula
// in place: the x read before is gone, and Root is an empty sequence that can still be written out
// as "[]".
TEST(Markup, NestingTooDeepIsRefused) {
  auto nested = [](int n) { return std::string(n, '[') + "x" + std::string(n, ']'); };
  TFormula f;
  f.SetText(nested(kMaxTermDepth));
  EXPECT_EQ(f.Names, std::vector<std::string>{"x"});
  EXPECT_THROW(f.SetText(nested(kMaxTermDepth + 2)), EConvertError);
  ASSERT_NE(f.Root, nullptr);
  EXPECT_EQ(f.Root->Count(), 0);
  EXPECT_EQ(f.Text, "");
  EXPECT_TRUE(f.Names.empty());
  EXPECT_EQ(f.Root->Markup(), "[]");
  // Far deeper markup fails the same way, without exhausting the stack.
  EXPECT_THROW(f.SetText(nested(100000)), EConvertError);
  // Nested structures count towards the limit as plain brackets do. The text closes each bracket
  // it opens, so it is the depth that is refused, not a missing bracket.
  std::string fractions;
  for (int i = 0; i < 5000; ++i) fractions += "drob[";
  EXPECT_THROW(f.SetText("[" + fractions + "1" + std::string(5000, ']') + "]"), EConvertError);
}

// Parts are numbered from 1, IndexOfPart returns that same number, and an index outside the range
// gives nullptr instead of an error.
TEST(Markup, TermsKnowTheirParentAndFormula) {
  TFormula f;
  f.SetText("[drob[x][sqrt[][y]]]");
  TTerm* drob = f.Root->Part(1);
  EXPECT_EQ(drob->Parent, f.Root.get());
  TTerm* denominator = drob->Part(2);
  TTerm* root = denominator->Part(1);
  EXPECT_EQ(root->Kind(), TTermKind::Sqrt);
  EXPECT_EQ(root->Parent, denominator);
  EXPECT_EQ(root->Part(2)->Part(1)->Formula, &f);
  // Three terms stand above the sqrt: the denominator, the fraction and the formula's Root, hence
  // 3.
  EXPECT_EQ(root->Depth(), 3);
  EXPECT_EQ(drob->IndexOfPart(denominator), 2);
  EXPECT_EQ(drob->Part(3), nullptr);
  EXPECT_EQ(drob->Part(0), nullptr);
  EXPECT_EQ(f.Current, f.Root.get());
}

}  // namespace
}  // namespace vx
