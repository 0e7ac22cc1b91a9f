#include "answers/SameFormula.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "formula/model/Formula.h"
#include "formula/model/FormulaParser.h"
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

// The right formula's names that a name of the pupil's stands for: the name
// itself, or names of the right formula written together ("ah" for a and h,
// the fewest of them); empty when it is neither.
std::vector<size_t> StandsFor(const std::string& name, const TFormula& r) {
  if (int i = r.IndexOfName(name); i >= 0) return {size_t(i)};
  // parts[j]: the fewest names that make up name's first j characters.
  std::vector<std::vector<size_t>> parts(name.size() + 1);
  std::vector<bool> reached(name.size() + 1, false);
  reached[0] = true;
  for (size_t j = 0; j < name.size(); ++j) {
    if (!reached[j]) continue;
    for (size_t k = 0; k < r.Names.size(); ++k) {
      const std::string& n = r.Names[k];
      const size_t end = j + n.size();
      if (n.empty() || end > name.size() || !SameText(name.substr(j, n.size()), n)) continue;
      if (!reached[end] || parts[j].size() + 1 < parts[end].size()) {
        reached[end] = true;
        parts[end] = parts[j];
        parts[end].push_back(k);
      }
    }
  }
  return reached[name.size()] ? parts[name.size()] : std::vector<size_t>{};
}

// For each of the pupil's names the right names it stands for (StandsFor);
// false when one of his names stands for none, or a right name is left out.
bool MatchNames(const TFormula& p, const TFormula& r, std::vector<std::vector<size_t>>& standsFor) {
  std::vector<bool> used(r.Names.size(), false);
  standsFor.clear();
  for (const std::string& name : p.Names) {
    standsFor.push_back(StandsFor(name, r));
    if (standsFor.back().empty()) return false;
    for (size_t k : standsFor.back()) used[k] = true;
  }
  return std::find(used.begin(), used.end(), false) == used.end();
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

std::string NoAnswerReason() { return Cp("не указан ответ"); }

std::string SignAdvice(char sign) {
  switch (static_cast<unsigned char>(sign)) {
    case '?': return Cp("знак не с клавиатуры: умножение пишите *, деление /, корень sqrt");
    case 0xB7: return Cp("знак умножения — пишите *");
    case ':': return Cp("знак деления — пишите /");
    case 0x96: case 0x97: return Cp("тире — пишите минус -");
    default: return {};
  }
}

namespace {

// The text of a typed answer: a formula of one group of text without its
// markup ("[590 р]" is "590 р"), trimmed.
std::string TypedText(std::string_view value) {
  std::string text = Trim(value);
  if (text.size() >= 2 && text.front() == '[' && text.back() == ']' &&
      text.find_first_of("[]", 1) == text.size() - 1)
    text = Trim(text.substr(1, text.size() - 2));
  return text;
}

// The length of the number a text starts with (a sign, digits, one "." or
// "," between digits); 0 when it starts with none.
size_t LeadingNumber(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  const size_t digits = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  if (i == digits) return 0;
  if (i + 1 < text.size() && (text[i] == '.' || text[i] == ',') && IsDigit(text[i + 1])) {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i;
  }
  return i;
}

// A unit's first character: a letter, "%" or the degree sign.
bool StartsUnit(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || u >= 0xC0 || u == 0xA8 || u == 0xB8 || c == '%' ||
         u == 0xB0;
}

}  // namespace

std::string TypedAnswerProblem(std::string_view pupil, std::string_view right) {
  const std::string p = TypedText(pupil), r = TypedText(right);
  if (p.empty()) return NoAnswerReason();
  const size_t pn = LeadingNumber(p), rn = LeadingNumber(r);
  if (pn > 0 && rn > 0 && rn == r.size()) {
    const std::string unit = Trim(p.substr(pn));
    if (!unit.empty() && StartsUnit(unit[0])) return Cp("Без единиц измерения: только число");
  }
  if (p.find('?') != std::string::npos) return SignAdvice('?');
  return {};
}

bool IsBlankFormula(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return c == '[' || c == ']' || static_cast<unsigned char>(c) <= ' '; });
}

std::string FormulaProblem(std::string_view pupil) {
  if (IsBlankFormula(pupil)) return NoAnswerReason();
  const std::string unclear = Cp("не понимаю запись");
  if (!MarkupReadsWhole(pupil)) return unclear;
  TFormula f;
  f.SetText(pupil);
  std::string expression;
  try {
    expression = f.GetExpression();
  } catch (const EVexloError&) {
    return {};  // an integral, a system: understood, but not computed
  }
  TvxParser parser(f.Names, f.Values);
  try {
    parser.Parse(expression);
  } catch (const EExprError& e) {
    return e.Reason().empty() ? unclear : unclear + ": " + e.Reason();
  }
  if (!SignAdvice(parser.Unreadable()).empty()) return SignAdvice(parser.Unreadable());
  if (parser.Unreadable())
    return unclear + Cp(": непонятный знак «") + Printable(std::string(1, parser.Unreadable())) + Cp("»");
  return {};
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
  std::vector<std::vector<size_t>> standsFor;
  if (!MatchNames(p, r, standsFor)) return false;

  for (int trial = 0; trial < kTrials; ++trial) {
    for (long double& v : r.Values) v = RandomInt(kDrawRange) - kDrawShift;
    for (size_t i = 0; i < p.Names.size(); ++i) {
      long double product = 1;
      for (size_t k : standsFor[i]) product *= r.Values[k];
      p.Values[i] = product;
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
