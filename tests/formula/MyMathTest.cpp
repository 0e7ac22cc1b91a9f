// Number input, the plane formulas and the edges of the checked functions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "formula/model/MyMath.h"
#include "platform/Errors.h"

namespace vx {
namespace {

// The functions are called directly with ordinary values and with values on either side of their
// limits. ParseNumber reports failure through its code argument, whereas the checked functions
// raise exceptions, so the first is tested by a table and the others by the type thrown.
TEST(ParseNumber, Table) {
  struct Case {
    std::string text;
    double value;  // when code is 0
    int code;
  };
  const std::vector<Case> cases = {
      {"  3,5  ", 3.5, 0},
      {"3.5", 3.5, 0},
      {"3/4", 0.75, 0},
      {"-1/8", -0.125, 0},
      {"1/-2", -0.5, 0},
      {"2,5/0,5", 5, 0},
      {"+.5", 0.5, 0},
      {"5.", 5, 0},
      {"1,5e-2", 0.015, 0},
      {"1E3", 1000, 0},
      {"1e-400", 0, 0},  // below the smallest double: reads as zero
      {"1/0", 0, 1},
      {"0/0", 0, 1},
      {"a/2", 0, 1},
      {"2/b", 0, 1},
      {"1/2/3", 0, 2},  // the denominator 2/3 does not read
      {"", 0, 1},
      {"   ", 0, 1},
      {"12a", 0, 3},
      {"1e", 0, 3},
      {"1e+", 0, 4},
      {"-", 0, 2},
      {".", 0, 2},
      {"1..2", 0, 3},
      {"1 / 2", 0, 2},
      {"inf", 0, 1},
      {"nan", 0, 1},
      {"0x10", 0, 2},
      {"1e400", 0, 1},  // out of range
      {"1/1e400", 0, 1},
      {"1e300/1e-300", 0, 1},
  };
  for (const auto& c : cases) {
    // Neither -99 is an expected result, so a call that fails to set the code, or the value on
    // success, shows up.
    double v = -99;
    int code = -99;
    ParseNumber(c.text, v, code);
    EXPECT_EQ(code, c.code) << "text: '" << c.text << "'";
    if (c.code == 0) {
      EXPECT_DOUBLE_EQ(v, c.value) << "text: '" << c.text << "'";
    }
  }
}

TEST(PlaneFormulas, DistanceAndCross) {
  EXPECT_DOUBLE_EQ(Distance(0, 0, 3, 4), 5);
  EXPECT_DOUBLE_EQ(Distance(-1, 2, -1, 2), 0);
  EXPECT_DOUBLE_EQ(Distance(1, 1, -2, -3), 5);
  // Anticlockwise (y up) is positive; the value is twice the area.
  EXPECT_DOUBLE_EQ(Cross(0, 0, 4, 0, 0, 3), 12);
  EXPECT_DOUBLE_EQ(Cross(0, 0, 0, 3, 4, 0), -12);
  EXPECT_DOUBLE_EQ(Cross(1, 1, 2, 2, 3, 3), 0);
  // The sides run from the first point: (4,0) and (0,3), so 4*3 - 0*0 = 12, the same as for the
  // triangle at the origin.
  EXPECT_DOUBLE_EQ(Cross(1, 1, 5, 1, 1, 4), 12);
}

TEST(CheckedFunctions, DomainEdges) {
  // The limit 1e-10 itself is accepted and anything below is refused. For a divisor the magnitude
  // counts, so -1e-10 still divides.
  EXPECT_THROW(CheckedSqrt(0.99e-10L), ENotInODZ);
  EXPECT_NO_THROW(CheckedSqrt(1e-10L));
  EXPECT_THROW(CheckedLn(0.99e-10L), ENotInODZ);
  EXPECT_THROW(CheckedDivision(1, -0.99e-10L), ENotInODZ);
  EXPECT_NEAR(static_cast<double>(CheckedDivision(1, -1e-10L)), -1e10, 1e-3);
  EXPECT_THROW(CheckedLogN(-2, 8), ENotInODZ);
  EXPECT_NEAR(static_cast<double>(CheckedLogN(0.5, 8)), -3, 1e-15);
  EXPECT_EQ(CheckedArcSin(-1), -std::asin(1.0L));
  // The arcsine has no such margin: the very next long double above 1 is refused.
  EXPECT_THROW(CheckedArcSin(std::nextafter(1.0L, 2.0L)), ENotInODZ);
  try {
    CheckedSqrt(-1);
    FAIL();
  } catch (const ENotInODZ& e) {
    EXPECT_STREQ(e.what(), "NotInODZ");
  }
}

TEST(CheckedFunctions, PowersAndRounding) {
  EXPECT_EQ(IntPower(3, 0), 1);
  EXPECT_EQ(IntPower(-3, 3), -27);
  EXPECT_EQ(IntPower(2, -3), 0.125L);
  EXPECT_EQ(IntPower(-1, 2147483647), -1);
  EXPECT_THROW(IntPower(0, -2), EZeroDivide);
  EXPECT_THROW(IntPower(10, 6000), EOverflow);
  EXPECT_EQ(CheckedPower(0, -0.0L), 1);
  // 2147483647 is the last whole exponent a negative base may have; it overflows, while one more
  // is outside the domain.
  EXPECT_THROW(CheckedPower(-2, 2147483647.0L), EOverflow);
  EXPECT_THROW(CheckedPower(-2, 2147483648.0L), ENotInODZ);  // too large for IntPower
  // Halves go to the even neighbour, so 0.5 gives 0 but 1.5 gives 2.
  EXPECT_EQ(RoundHalfEven(0.5L), 0);
  EXPECT_EQ(RoundHalfEven(1.5L), 2);
  EXPECT_EQ(RoundHalfEven(-0.5L), 0);
  // The range is that of a signed 64-bit integer: -2^63 fits, +2^63 does not.
  EXPECT_EQ(RoundHalfEven(-9223372036854775808.0L), -9223372036854775808.0L);
  EXPECT_THROW(RoundHalfEven(9223372036854775808.0L), EMathError);
}

}  // namespace
}  // namespace vx
