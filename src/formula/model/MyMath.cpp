/*
 * Guards the arithmetic of formula evaluation, reads numbers a pupil typed and computes two
 * plane-geometry values. The checked functions test their arguments first and raise ENotInODZ,
 * then calculate; where a legal argument can still overflow, the result goes through CheckFinite.
 * ParseNumber reports trouble through a code instead of an exception: it normalises the text,
 * splits it at a slash and lets ReadDecimal judge either side. Nothing here keeps state between
 * calls.
 */
#include "formula/model/MyMath.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/Errors.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace vx {

namespace {

constexpr long double kHalfPi = 1.570796326794896619231321691639751442L;

[[noreturn]] void RaiseNotInODZ() { throw ENotInODZ(); }

}  // namespace

void RaiseInvalidOp() { throw EMathError("Invalid floating point operation"); }

long double CheckFinite(long double x) {
  if (std::isfinite(x)) return x;
  if (std::isnan(x)) RaiseInvalidOp();
  throw EOverflow();
}

long double CheckedLn(long double x) {
  // The smallest accepted argument, 1e-10, gives about -23.03, so a finite x needs no CheckFinite
  // afterwards.
  if (x < kOdzEpsilon) RaiseNotInODZ();
  return std::log(x);
}

long double CheckedSqrt(long double x) {
  if (x < kOdzEpsilon) RaiseNotInODZ();
  return std::sqrt(x);
}

long double CheckedTg(long double x) {
  double s = static_cast<double>(std::sin(x));
  double c = static_cast<double>(std::cos(x));
  // At pi/2 the computed cosine is a tiny nonzero number, so a test against exact zero would let a
  // huge tangent through. With |c| at least 1e-10 the quotient stays within about 1e10.
  if (std::fabs(c) < kOdzEpsilon) RaiseNotInODZ();
  return static_cast<long double>(s) / static_cast<long double>(c);
}

long double CheckedCtg(long double x) {
  double s = static_cast<double>(std::sin(x));
  double c = static_cast<double>(std::cos(x));
  if (std::fabs(s) < kOdzEpsilon) RaiseNotInODZ();
  return static_cast<long double>(c) / static_cast<long double>(s);
}

long double CheckedArcSin(long double x) {
  // There is no tolerance at the ends: a computed argument even slightly above 1 is refused.
  if (x < -1 || x > 1) RaiseNotInODZ();
  return std::asin(x);
}

long double CheckedArcCos(long double x) {
  if (x < -1 || x > 1) RaiseNotInODZ();
  return std::acos(x);
}

// Gives values between 0 and pi, continuous through zero: x = -1 gives pi/2 + pi/4 = 3pi/4.
long double Arcctg(long double x) { return kHalfPi - std::atan(x); }

long double RoundHalfEven(long double x) {
  // The 64-bit integer range is [-2^63, 2^63).
  constexpr long double kLimit = 9223372036854775808.0L;
  // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
  if (!(x >= -kLimit && x < kLimit)) RaiseInvalidOp();
  // 2.5 gives 2 and 3.5 gives 4.
  return std::nearbyint(x);  // the default rounding mode: to nearest, ties to even
}

long double CheckedDivision(long double a, long double b) {
  // Stricter than the "/" operator of the evaluator, which refuses only an exact zero: 1 divided
  // by 1e-12 passes there and raises ENotInODZ here.
  if (std::fabs(b) < kOdzEpsilon) RaiseNotInODZ();
  return CheckFinite(a / b);
}

long double CheckedLogN(long double a, long double b) {
  // Base 1 has logarithm zero and would make the quotient below divide by zero.
  if (b < kOdzEpsilon || a <= 0 || a == 1) RaiseNotInODZ();
  return CheckFinite(std::log2(b) / std::log2(a));
}

long double IntPower(long double a, long long n) {
  // Negating after the cast to unsigned keeps the most negative n from overflowing.
  unsigned long long e = n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
  long double result = 1;
  long double base = a;
  while (e != 0) {
    // One bit of e per round: for 3^5, e is 101 in binary, so result takes 3, skips 9, then takes
    // 81 and ends at 243.
    if (e & 1) result *= base;
    e >>= 1;
    if (e != 0) base *= base;
  }
  if (n >= 0) return CheckFinite(result);
  if (result == 0) throw EZeroDivide();
  // A power too large for the type has a reciprocal too small for it.
  if (std::isinf(result)) return 0;
  return CheckFinite(1 / result);
}

long double CheckedPower(long double a, long double b) {
  // The order of the cases matters. 0^0 is 1 because b is tested first; a whole exponent goes to
  // IntPower, so (-2)^3 is -8 and 0^-2 raises EZeroDivide; only then may the logarithm be used,
  // for a positive base. A negative base with a fractional exponent ends in ENotInODZ.
  if (b == 0) return 1;
  if (a == 0 && b > 0) return 0;
  if (std::trunc(b) == b && std::fabs(b) <= 2147483647.0L) return IntPower(a, static_cast<long long>(b));
  if (a > 0) return CheckFinite(std::exp(b * std::log(a)));
  RaiseNotInODZ();
}

namespace {

// Reads a decimal number written with "." (optional sign, digits with an
// optional point, optional exponent). Gives 0 on success, else the position
// (from 1) of the first character that does not fit, or 1 for a number out
// of range.
int ReadDecimal(std::string_view s, double& value) {
  size_t i = 0;
  const size_t n = s.size();
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  size_t intStart = i;
  while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
  size_t intDigits = i - intStart;
  size_t fracDigits = 0;
  if (i < n && s[i] == '.') {
    ++i;
    size_t f = i;
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
    fracDigits = i - f;
  }
  // At least one digit is needed on either side of the point: ".5" and "5." pass, "." fails at
  // position 2.
  if (intDigits + fracDigits == 0) return static_cast<int>(i) + 1;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    size_t e = i;
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
    if (i == e) return static_cast<int>(i) + 1;
  }
  // Leftover characters are an error: "12x" stops at i = 2 and gives 3.
  if (i != n) return static_cast<int>(i) + 1;

  const char* b = s.data();
  const char* end = b + n;
  bool negative = *b == '-';
  if (*b == '+' || *b == '-') ++b;
  double v = 0;
  auto res = ReadReal(b, end, v);
  if (res.Ec == std::errc::result_out_of_range) {
    // Too large is an error; too small reads as zero.
    long double probe = 0;
    // Reading again as long double separates the two kinds of range error where that type is wider
    // than double: a tiny value is narrowed, a huge one goes on to the magnitude test.
    auto r2 = ReadReal(b, end, probe);
    if (r2.Ec == std::errc() && std::fabs(probe) <= std::numeric_limits<double>::max()) {
      v = static_cast<double>(probe);
    } else {
      // Decide by the magnitude: digits before the point plus the exponent.
      long long exp10 = static_cast<long long>(intDigits);
      size_t ePos = std::string_view(b, end - b).find_first_of("eE");
      if (ePos != std::string_view::npos) {
        long long ev = 0;
        std::string_view es(b + ePos + 1, end - b - ePos - 1);
        bool eneg = !es.empty() && es[0] == '-';
        for (char c : es)
          if (c >= '0' && c <= '9') ev = ev < 100000000 ? ev * 10 + (c - '0') : ev;
        exp10 += eneg ? -ev : ev;
      }
      // "1e400" gives 1 + 400 = 401 and is refused; "1e-5000" gives 1 - 5000 = -4999 and reads as
      // zero.
      if (exp10 > 0) return 1;
      v = 0;
    }
  } else if (res.Ec != std::errc()) {
    return 1;
  }
  value = negative ? -v : v;
  return 0;
}

}  // namespace

void ParseNumber(std::string_view text, double& value, int& code) {
  std::string s = ReplaceAll(Trim(text), ",", ".");
  size_t slash = s.find('/');
  if (slash == std::string::npos) {
    double v = 0;
    code = ReadDecimal(s, v);
    value = code == 0 ? v : 0;
    return;
  }
  double num = 0, den = 0;
  // Set before either side is read, so every failing return below leaves value at 0.
  value = 0;
  code = ReadDecimal(std::string_view(s).substr(0, slash), num);
  if (code != 0) return;
  code = ReadDecimal(std::string_view(s).substr(slash + 1), den);
  if (code != 0) return;
  if (den == 0) {
    code = 1;
    return;
  }
  double q = num / den;
  // Two finite numbers can still have an infinite quotient, as in "1e300/1e-300".
  if (!std::isfinite(q)) {
    code = 1;
    return;
  }
  value = q;
}

double Distance(double x1, double y1, double x2, double y2) {
  return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

double Cross(double ax, double ay, double bx, double by, double cx, double cy) {
  // A(0,0), B(1,0), C(0,1) give 1; points on one line give 0 in exact arithmetic.
  return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

}  // namespace vx
