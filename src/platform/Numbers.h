// Decimal numbers read and written the same way on every build of the
// system, the browser's included: the text of a number ("2.5", "-1e-20",
// "inf") to a double or long double and back, with "." whatever the
// locale, and exact round trips (a value written with kRealRoundTripDigits
// digits reads back as the same value).
//
// ReadReal reads as the standard library's from_chars: an optional "-",
// then "inf", "infinity", "nan" or "nan(...)" in any letter case, or digits
// with an optional "." and more digits (one digit at least), then, in the
// general syntax, an optional exponent ("e" or "E", a sign, digits) that is
// taken only when digits follow it. No blanks, no "+", no hexadecimal. The
// value is the nearest one to the text (subnormal values included); a text
// whose value is too large for the type, or so small that it would be
// zero, is out of range (`value` then unchanged).
#pragma once
#include <cfloat>
#include <string>
#include <system_error>

namespace vx {

enum class TRealSyntax { General, Fixed };  // Fixed: no exponent

struct TRealRead {
  const char* Ptr;  // the first character not read; `first` when nothing was read
  std::errc Ec;     // errc() read; invalid_argument no number; result_out_of_range
};

TRealRead ReadReal(const char* first, const char* last, long double& value,
                   TRealSyntax syntax = TRealSyntax::General);
TRealRead ReadReal(const char* first, const char* last, double& value, TRealSyntax syntax = TRealSyntax::General);

// The value with up to `digits` significant digits, as printf's "%.*g" in
// the C locale writes it: "0.1", "1e+20", "-inf", "nan".
std::string WriteReal(long double value, int digits);

// Enough digits that every long double of this build reads back unchanged.
constexpr int kRealRoundTripDigits = LDBL_DECIMAL_DIG;

}  // namespace vx
