// The domain-checked functions of the expression language, number input and
// two formulas of plane geometry.
//
// The checked functions raise ENotInODZ ("NotInODZ") for an argument outside
// their domain, and the arithmetic errors of platform/Errors.h (EZeroDivide,
// EOverflow, EMathError) where the arithmetic itself fails.
#pragma once
#include <string_view>

namespace vx {

// Below this size an argument counts as zero for the checked functions.
inline constexpr long double kOdzEpsilon = 1e-10L;

// One-argument functions of the expression language (angles in radians).
long double CheckedLn(long double x);      // "ln_":  x < eps is outside
long double CheckedSqrt(long double x);    // "sqrt_": x < eps is outside (zero too)
long double CheckedTg(long double x);      // "tg":   |cos x| < eps is outside
long double CheckedCtg(long double x);     // "ctg":  |sin x| < eps is outside
long double CheckedArcSin(long double x);  // "arcsin_": outside [-1, 1]
long double CheckedArcCos(long double x);  // "arccos_": outside [-1, 1]
long double Arcctg(long double x);         // "arcctg": pi/2 - arctg x
// "round": nearest integer, ties to even. A value beyond the 64-bit integer
// range is an invalid operation (EMathError).
long double RoundHalfEven(long double x);

// Two-argument functions.
long double CheckedDivision(long double a, long double b);  // "division_": |b| < eps is outside
long double CheckedLogN(long double a, long double b);      // "logn_": log of b to base a
long double CheckedPower(long double a, long double b);     // "power_": a to the power b
// a to the integer power n by repeated squaring; a negative n gives the
// reciprocal (EZeroDivide for a zero base).
long double IntPower(long double a, long long n);

// Raises EOverflow for an infinite value and EMathError for NaN; gives x back
// otherwise. Every operation of the evaluator passes its result through it.
long double CheckFinite(long double x);
[[noreturn]] void RaiseInvalidOp();

// A number the pupil typed: blanks around it are removed, "," and "." are both
// decimal separators, and a fraction "a/b" is read as a divided by b.
// Code 0 means success; otherwise Code is the position (from 1, in the text
// without its blanks) of the first character that does not fit, or 1 for a
// zero denominator or a number out of range.
void ParseNumber(std::string_view text, double& value, int& code);

// Distance between two points.
double Distance(double x1, double y1, double x2, double y2);
// (B - A) x (C - A): twice the signed area of the triangle ABC, positive when
// A, B, C turn anticlockwise with y pointing up.
double Cross(double ax, double ay, double bx, double by, double cx, double cy);

}  // namespace vx
