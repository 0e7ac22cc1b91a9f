// SameFormula: does the formula a pupil typed equal the right one? Both are
// formula markups (formula/Formula.h); the right one may carry a tolerance
// after its last "]".
//
// The test is numeric: 20 trials, each giving every variable a random whole
// value from -5000 to 4999 (the same value in both formulas) and evaluating
// both. A trial agrees when both fail to evaluate (a division by zero, a
// value outside a function's domain), or both succeed and
//   - tolerance mode (the right formula has a tolerance): |P - R| <= tol;
//   - digit mode (no tolerance): the values have the same sign and decimal
//     exponent and the same first 10 significant digits (SameDigits).
// Any other outcome, or different variable names, makes the formulas
// different. Names compare as the formulas collect them (Cyrillic look-alikes
// are Latin letters, formula/Formula.h); a name of the pupil's that the right
// formula lacks but that is a run of its names ("ah" where the right formula
// has a and h) stands for their product. A markup that cannot be read whole (a group that never closes,
// a structure without its parts, nesting too deep) is an error, not another
// formula: EConvertError naming it. The trials draw from the process-wide
// generator (platform/Random.h), so RandSeed makes them repeatable.
#pragma once
#include <string>
#include <string_view>

namespace vx {

bool SameFormula(std::string_view pupil, std::string_view right);

// Why a pupil's formula cannot be right whatever the right one, in his words:
// "не указан ответ" (no markup, or only empty groups), "не понимаю запись"
// (markup that does not read whole), "не понимаю запись: нет знака действия"
// (an expression the parser refuses, with its reason); "" when the formula
// is understood.
std::string FormulaProblem(std::string_view pupil);
// "не указан ответ": the reason for an answer left empty.
std::string NoAnswerReason();
// What to write instead of a sign (a code-page byte) that an answer does not
// take, in a few words («знак умножения — пишите *»); "" for a sign without
// advice. '?' stands for a sign the code page could not keep.
std::string SignAdvice(char sign);
// Why a typed answer (plain, or a formula typed as one group of text) that is
// wrong is wrong, when that can be told apart from a wrong value: a unit
// after a number the right answer gives as a plain number («Без единиц
// измерения: только число»), a sign the code page could not keep, nothing
// typed; "" otherwise.
std::string TypedAnswerProblem(std::string_view pupil, std::string_view right);
// Whether a formula text holds nothing but brackets and blanks.
bool IsBlankFormula(std::string_view text);

// Whether a formula text's markup reads back whole (see above); the second
// raises the EConvertError that names it instead.
bool MarkupReadsWhole(std::string_view text);
void RequireWholeMarkup(std::string_view text);

// Digit mode for two values: each is written in decimal with at most 18
// significant digits (rounded) as sign, exponent and digit string without
// leading or trailing zeros; they agree when sign and exponent are equal and
// the first 10 characters of the digit strings are equal (a shorter string
// is compared whole, so 25 differs from 25.00000001). Zero has no sign: 0
// and -0 agree.
bool SameDigits(double a, double b);

// A tolerance text read as a decimal number with "." as separator: the
// longest leading part that reads as a number (blanks before it skipped),
// 0 when none does.
long double ToleranceValue(std::string_view text);

}  // namespace vx
