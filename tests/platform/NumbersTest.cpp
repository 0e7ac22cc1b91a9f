// Reading and writing numbers: the same results on every build (the tests
// run natively and, compiled for the browser, under node), exact round trips
// of the hard cases, and from_chars' contract at the edges of the syntax.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "platform/Numbers.h"
#include "platform/Text.h"

namespace vx {
namespace {

// Reads from the start of the string and returns where reading stopped. The returned pointer
// points into s, so a caller that uses it must keep the string alive; a temporary made from a
// literal will do only for the error code.
template <class T>
TRealRead ReadText(const std::string& s, T& v, TRealSyntax syntax = TRealSyntax::General) {
  return ReadReal(s.data(), s.data() + s.size(), v, syntax);
}

// == takes 0.0 and -0.0 for equal, so the sign is compared separately. A NaN never matches, not
// even itself.
bool SameBits(long double a, long double b) { return a == b && std::signbit(a) == std::signbit(b); }

TEST(Numbers, HardValuesRoundTripExactly) {
  // The limits come from LDBL_ constants, so the cases follow the width of long double on each
  // build. They cover the largest and smallest values, subnormals, negative zero, and neighbours
  // of round numbers, which differ from them in the last bit only.
  const long double cases[] = {
      0.1L, 1.0L / 3, 2.0L / 3, -0.0L, 1e23L, 9007199254740993.0L, 5e-324L,
      LDBL_MAX, -LDBL_MAX, LDBL_MIN, LDBL_TRUE_MIN, LDBL_EPSILON, 1 + LDBL_EPSILON,
      DBL_MAX, DBL_MIN, DBL_TRUE_MIN, 0.3L - 0.1L, 123456789012345678.0L, LDBL_MIN / 3, 6.02214076e23L,
      std::nextafter(1.0L, 2.0L), std::nextafter(0.5L, 0.0L), std::nextafter(1e300L, 0.0L)};
  for (long double v : cases) {
    const std::string text = WriteReal(v, kRealRoundTripDigits);
    long double back = 0;
    const TRealRead r = ReadText(text, back);
    EXPECT_EQ(r.Ec, std::errc()) << text;
    EXPECT_TRUE(SameBits(back, v)) << text;
  }
  // Doubles round trip through 17 digits as the double reader reads them.
  for (double v : {0.1, 1.0 / 3, 1e23, 5e-324, 2.2250738585072009e-308, DBL_MAX, 9007199254740993.0, 0.3 - 0.1}) {
    // 17 significant digits are enough to tell any two IEEE doubles apart, so reading the text
    // must give the same value back, subnormals included.
    const std::string text = WriteReal(v, 17);
    double back = 0;
    EXPECT_EQ(ReadText(text, back).Ec, std::errc()) << text;
    EXPECT_EQ(back, v) << text;
  }
}

// Texts whose nearest double is a known one: halfway cases and long digit runs.
TEST(Numbers, ReadsTheNearestDouble) {
  // From 2^53 upwards doubles are 2 apart, so 9007199254740993 lies halfway between ...992 and
  // ...994, and the tie goes to the even mantissa, ...992; ...995 goes up to ...996. The two long
  // texts near 1 differ only in their last digit: 5 is an exact tie and gives 1.0, while 6 is just
  // above it and gives the next double. A reader that cuts off long digit runs would fail there.
  struct TCase {
    const char* Text;
    double Value;
  } cases[] = {
      {"9007199254740993", 9007199254740992.0},          // halfway: to even
      {"9007199254740995", 9007199254740996.0},          // halfway: to even
      {"2.2250738585072011e-308", 2.2250738585072011e-308},
      {"0.1000000000000000055511151231257827021181583404541015625", 0.1},
      {"1.00000000000000011102230246251565404236316680908203125", 1.0},  // exactly halfway
      {"1.00000000000000011102230246251565404236316680908203126", 1.0000000000000002},
      {"4.9406564584124654e-324", 5e-324},
      {"1.7976931348623157e308", DBL_MAX},
  };
  for (const TCase& c : cases) {
    double v = 0;
    EXPECT_EQ(ReadText(c.Text, v).Ec, std::errc()) << c.Text;
    EXPECT_EQ(v, c.Value) << c.Text;
  }
}

TEST(Numbers, ReadsAsFromCharsAtTheEdgesOfTheSyntax) {
  struct TCase {
    const char* Text;
    TRealSyntax Syntax;
    std::errc Ec;
    // Counts the longest valid beginning. "1e" and "1e+" give 1, because an exponent without
    // digits is handed back, and "1e5" in Fixed syntax also stops before the "e". An out-of-range
    // number is still taken whole ("1e400" gives 5), while an invalid text takes nothing.
    size_t Read;  // characters taken
  } cases[] = {
      {"2.5", TRealSyntax::General, std::errc(), 3},
      {"-.5x", TRealSyntax::General, std::errc(), 3},
      {"5.", TRealSyntax::General, std::errc(), 2},
      {"1e5", TRealSyntax::General, std::errc(), 3},
      {"1e5", TRealSyntax::Fixed, std::errc(), 1},
      {"1e", TRealSyntax::General, std::errc(), 1},
      {"1e+", TRealSyntax::General, std::errc(), 1},
      {"1E-2z", TRealSyntax::General, std::errc(), 4},
      {"0x10", TRealSyntax::General, std::errc(), 1},
      {"INF", TRealSyntax::General, std::errc(), 3},
      {"-Infinity", TRealSyntax::General, std::errc(), 9},
      {"nan(abc)", TRealSyntax::General, std::errc(), 8},
      {"nan(", TRealSyntax::General, std::errc(), 3},
      {".", TRealSyntax::General, std::errc::invalid_argument, 0},
      {"+1", TRealSyntax::General, std::errc::invalid_argument, 0},
      {" 1", TRealSyntax::General, std::errc::invalid_argument, 0},
      {"-", TRealSyntax::General, std::errc::invalid_argument, 0},
      {"", TRealSyntax::General, std::errc::invalid_argument, 0},
      {"1e400", TRealSyntax::General, std::errc::result_out_of_range, 5},
      {"1e-400", TRealSyntax::General, std::errc::result_out_of_range, 6},
  };
  for (const TCase& c : cases) {
    // 7 is a marker that none of the texts spells, so a value written despite an error would be
    // noticed.
    double v = 7;
    // A named string is needed here because r.Ptr is measured against text.data() after the call.
    const std::string text = c.Text;
    const TRealRead r = ReadText(text, v, c.Syntax);
    EXPECT_EQ(r.Ec, c.Ec) << c.Text;
    EXPECT_EQ(static_cast<size_t>(r.Ptr - text.data()), c.Read) << c.Text;
    if (r.Ec != std::errc()) {
      EXPECT_EQ(v, 7) << c.Text << ": the value stays as it was";
    }
  }
  // 1e400 is too large for a double but not for a wider long double, whose largest value is about
  // 1e4932 in the x87 and quadruple formats; 1e99999 exceeds those too. The range must therefore
  // follow the type being read.
  long double big = 0;
  EXPECT_EQ(ReadText("1e400", big).Ec, std::errc()) << "within a long double's range";
  EXPECT_EQ(ReadText("1e99999", big).Ec, std::errc::result_out_of_range);
}

TEST(Numbers, WritesAsPrintfInTheCLocale) {
  struct TCase {
    long double Value;
    // Significant digits, as in printf's %g: trailing zeros are dropped, and the exponent form is
    // used when the exponent is below -4 or not below Digits. So 123456 with 3 digits has exponent
    // 5 and gives "1.23e+05", while 0.0001 stays plain and 0.00001 becomes "1e-05".
    int Digits;
    const char* Text;
  } cases[] = {
      {0.5L, 15, "0.5"},        {1e20L, 15, "1e+20"},   {1e-20L, 15, "1e-20"},   {123456.0L, 3, "1.23e+05"},
      {0.1L, 15, "0.1"},        {-2.0L / 3, 5, "-0.66667"}, {100.0L, 15, "100"}, {0.0001L, 15, "0.0001"},
      {0.00001L, 15, "1e-05"},  {1.0L / 0.0L, 15, "inf"}, {-1.0L / 0.0L, 15, "-inf"},
  };
  for (const TCase& c : cases) EXPECT_EQ(WriteReal(c.Value, c.Digits), c.Text) << c.Text;
  EXPECT_EQ(WriteReal(std::numeric_limits<long double>::quiet_NaN(), 15), "nan");
  // The system's own spelling stays as it was.
  EXPECT_EQ(FormatReal(1e-20L), "1E-20");
  EXPECT_EQ(FormatReal(2.5L), "2.5");
}

}  // namespace
}  // namespace vx
