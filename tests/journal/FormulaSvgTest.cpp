// Formulas typeset as inline SVG by the formula layout, for the journal's
// page: the parts of a fraction and a root, the tolerance apart, markup that
// does not read whole refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "formula/layout/SvgCanvas.h"
#include "platform/Text.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

int Count(const std::string& s, const std::string& what) {
  int n = 0;
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
  return n;
}

TEST(FormulaSvg, AFractionHasItsPartsOverAndUnderItsBar) {
  std::string tolerance = "old";
  const std::string svg = vx::FormulaSvg("[drob[a*h][2]]", &tolerance);
  EXPECT_EQ(tolerance, "");
  EXPECT_THAT(svg, ::testing::StartsWith("<svg class=\"formula\" "));
  EXPECT_THAT(svg, HasSubstr("<title>[drob[a*h][2]]</title>"));
  EXPECT_THAT(svg, Not(HasSubstr("<script")));
  // The numerator's text lies above the denominator's.
  std::smatch a, two;
  ASSERT_TRUE(std::regex_search(svg, a, std::regex(R"re(<text x="[0-9.]+" y="([0-9.]+)"[^>]*>a</text>)re")));
  ASSERT_TRUE(std::regex_search(svg, two, std::regex(R"re(<text x="[0-9.]+" y="([0-9.]+)"[^>]*>2</text>)re")));
  EXPECT_LT(std::stod(a[1]), std::stod(two[1]));
  EXPECT_GE(Count(svg, "<line ") + Count(svg, "<rect "), 1);  // the bar
}

TEST(FormulaSvg, TheToleranceIsGivenApartAndSignsAreCharacters) {
  std::string tolerance;
  const std::string root = vx::FormulaSvg("[[sqrt[][2]]]0.01", &tolerance);
  ASSERT_FALSE(root.empty());
  EXPECT_EQ(tolerance, "0.01");
  EXPECT_THAT(root, Not(HasSubstr("0.01</text>")));
  EXPECT_THAT(root, ::testing::ContainsRegex("<polyline|<line "));  // the root sign
  // A Greek letter of the "Symbol" font is written as its character.
  EXPECT_THAT(vx::FormulaSvg("[2*пи]"), ::testing::AnyOf(HasSubstr("&#960;"), HasSubstr("пи")));
}

TEST(FormulaSvg, MarkupThatDoesNotReadWholeIsRefused) {
  for (const char* bad : {"[sqrt(2)]", "[drob[1]", "[sqrt(2)", "[x", "", "0.01"}) EXPECT_EQ(vx::FormulaSvg(bad), "") << bad;
}

}  // namespace
