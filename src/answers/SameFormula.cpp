#include "answers/SameFormula.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "formula/model/Formula.h"
#include "platform/Errors.h"
#include "platform/Random.h"
#include "platform/Text.h"

namespace vx {
namespace {

constexpr int kTrials = 20;
constexpr int kDrawRange = 10000;   // values drawn: 0 .. 9999, then shifted
constexpr int kDrawShift = 5000;    // ... to -5000 .. 4999
constexpr int kPrecision = 18;      // significant digits of the decimal form
constexpr size_t kCompared = 10;    // leading digits that must agree

// A value in decimal: Negative, Exponent and Digits (no leading or trailing
// zeros; empty for zero) with value = 0.Digits * 10^Exponent.
struct TDecimal {
  bool Negative = false;
  int Exponent = 0;
  std::string Digits;
};

TDecimal DecimalForm(double v) {
  TDecimal d;
  if (v == 0) return d;  // 0 and -0 alike: no digits, no sign
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", kPrecision - 1, v);  // -d.ddd...e+XX, rounded
  const char* s = buf;
  if (*s == '-') {
    d.Negative = true;
    ++s;
  }
  for (; *s && *s != 'e'; ++s)
    if (*s >= '0' && *s <= '9') d.Digits += *s;
  int exp10 = *s == 'e' ? std::atoi(s + 1) : 0;
  while (!d.Digits.empty() && d.Digits.back() == '0') d.Digits.pop_back();
  d.Exponent = exp10 + 1;
  return d;
}

bool SameNames(const TFormula& p, const TFormula& r) {
  for (const std::string& n : p.Names)
    if (r.IndexOfName(n) < 0) return false;
  for (const std::string& n : r.Names)
    if (p.IndexOfName(n) < 0) return false;
  return true;
}

// False when the formula cannot be evaluated with its current values (the
// evaluator's errors: a division by zero, a value outside a function's
// domain, an expression it cannot read).
bool TryEvaluate(const TFormula& f, double& value) {
  try {
    value = f.Evaluate();
    return std::isfinite(value);
  } catch (const EVexloError&) {
    return false;
  }
}

// Reads a formula text into f; raises EConvertError naming the text when its
// markup does not read back whole ("[sqrt(2)]" would become "[sqrt[][]]").
void ReadWhole(TFormula& f, std::string_view text, const char* whose) {
  f.SetText(text);
  if (!ReadsWhole(f, text))
    throw EConvertError(Cp(whose) + Cp(" формулу «") + Printable(text) + Cp("» не удаётся прочитать целиком (прочитано «") +
                        Printable(f.Root->Markup()) + Cp("»)."));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool SameDigits(double a, double b) {
  TDecimal x = DecimalForm(a), y = DecimalForm(b);
  return x.Negative == y.Negative && x.Exponent == y.Exponent &&
         x.Digits.substr(0, kCompared) == y.Digits.substr(0, kCompared);
}

long double ToleranceValue(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') ++i;
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  std::string whole, fraction;
  while (i < text.size() && IsDigit(text[i])) whole += text[i++];
  if (i + 1 < text.size() && text[i] == '.' && IsDigit(text[i + 1])) {
    ++i;
    while (i < text.size() && IsDigit(text[i])) fraction += text[i++];
  }
  if (whole.empty() && fraction.empty()) return 0;
  number += whole.empty() ? "0" : whole;
  if (!fraction.empty()) number += "." + fraction;
  // An exponent counts only when digits follow it: "1e-3" but not "1e".
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) exponent += text[j++];
      number += exponent;
    }
  }
  long double value = 0;
  return TryParseReal(number, value) ? value : 0;
}

bool MarkupReadsWhole(std::string_view text) {
  try {
    TFormula f;
    ReadWhole(f, text, "");
    return true;
  } catch (const EConvertError&) {
    return false;
  }
}

void RequireWholeMarkup(std::string_view text) {
  TFormula f;
  ReadWhole(f, text, "Эту");
}

bool SameFormula(std::string_view pupil, std::string_view right) {
  TFormula p, r;
  ReadWhole(r, right, "Правильную");
  ReadWhole(p, pupil, "Введённую");
  // A tolerance of blanks only (a trailing space in a right-answer file)
  // is no tolerance: digit mode.
  const std::string tolText = Trim(r.Tolerance);
  const bool digitMode = tolText.empty();
  const long double tol = digitMode ? 0 : ToleranceValue(tolText);
  if (!SameNames(p, r)) return false;

  for (int trial = 0; trial < kTrials; ++trial) {
    for (const std::string& name : p.Names) {
      long double v = RandomInt(kDrawRange) - kDrawShift;
      p.SetValue(name, v);
      r.SetValue(name, v);
    }
    double pv = 0, rv = 0;
    bool pOk = TryEvaluate(p, pv);
    bool rOk = TryEvaluate(r, rv);
    if (pOk != rOk) return false;
    if (!pOk) continue;  // undefined on both sides: this point agrees
    if (digitMode) {
      if (!SameDigits(pv, rv)) return false;
    } else if (std::fabs(static_cast<long double>(pv) - rv) > tol) {
      return false;
    }
  }
  return true;
}

}  // namespace vx
