/*
 * Turns a typed formula into a normalised text and then cuts that text into lexemes, each with an
 * operation code. The text passes through PrepareExpression first, because the lexer knows only
 * the comma as decimal mark and has no case for blanks. Next then advances one shared position
 * through the caller's string, and the lexemes are views into that string, so it must outlive them
 * and keep its length.
 */
#include "formula/model/ExprLexer.h"

#include "platform/LookAlikes.h"
#include "platform/Text.h"

namespace vx {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '_';
}

struct TFunctionName {
  std::string_view Name;
  uint8_t Kind;
  uint8_t Op;
};

// Compared whole with the lower-cased lexeme, so the order of entries is free and "sinx" stays a
// plain name.
constexpr TFunctionName kFunctions[] = {
    {"sin", lkFunction1, fnSin},         {"cos", lkFunction1, fnCos},
    {"ln_", lkFunction1, fnLn},          {"sqrt_", lkFunction1, fnSqrt},
    {"abs", lkFunction1, fnAbs},         {"tg", lkFunction1, fnTg},
    {"ctg", lkFunction1, fnCtg},         {"arctg", lkFunction1, fnArctg},
    {"arcctg", lkFunction1, fnArcctg},   {"arcsin_", lkFunction1, fnArcSin},
    {"arccos_", lkFunction1, fnArcCos},  {"round", lkFunction1, fnRound},
    {"power_", lkFunction2, fnPower},    {"division_", lkFunction2, fnDivision},
    {"logn_", lkFunction2, fnLogN},
    // The names a pupil types for the checked functions.
    {"ln", lkFunction1, fnLn},           {"sqrt", lkFunction1, fnSqrt},
    {"arcsin", lkFunction1, fnArcSin},   {"arccos", lkFunction1, fnArcCos},
};

[[noreturn]] void RaiseCyrillicLetter(char letter) {
  const std::string quoted = Cp("«") + std::string(1, letter) + Cp("»");
  throw EExprError(Cp("В выражении непонятная буква ") + quoted + Cp(": обозначения пишутся латинскими буквами"),
                   Cp("непонятная буква ") + quoted);
}

}  // namespace

// The output is cleared first, so the expression must not be a view into it.
void PrepareExpression(std::string_view expression, std::string& out) {
  out.clear();
  out.reserve(expression.size() + 16);
  for (char c : expression) {
    switch (static_cast<unsigned char>(c)) {
      case ' ': break;
      case 0xE6: out += kEText; break;
      case 0xE8: out += kPiText; break;
      default: out += FoldLookAlike(c); break;
    }
  }
  // Runs after the constants are written out, since their own dots must become commas too: 0xE8
  // ends as "3,14159265358979".
  for (char& c : out)
    if (c == '.') c = ',';
}

bool TExprLexer::Next(TLexema& lexeme, uint8_t& op) {
  if (FStuck) return false;
  const size_t n = FText.size();
  std::string_view all(FText);
  // After ")" a comma separates the two arguments of a function (the term tree
  // writes "power_((a),b)"). Anywhere else a comma before a digit is the
  // decimal separator of a number written without its 0, as in ",5".
  auto numberAtComma = [&] {
    return FPos < n && FText[FPos] == ',' && !(FPos > 0 && FText[FPos - 1] == ')') &&
           FPos + 1 < n && IsDigit(FText[FPos + 1]);
  };
  // Set afresh on each call. In "power_((a),5)" the comma follows ")", so it is skipped and 5 is
  // read alone, not as ",5".
  FAfterSeparator = FPos < n && FText[FPos] == ',' && !numberAtComma();
  if (FAfterSeparator) ++FPos;
  if (FPos >= n) return false;
  const size_t start = FPos;
  const char c = FText[FPos];
  switch (c) {
    case '(':
      ++FPos;
      lexeme = {all.substr(start, 1), lkOpen};
      op = opBracket;
      return true;
    case ')':
      ++FPos;
      lexeme = {all.substr(start, 1), lkClose};
      op = opBracket;
      return true;
    case '+':
    case '-': {
      ++FPos;
      // Looks at the preceding character of the text: in "-a", "(-a)" and "(a),-b" the minus is a
      // sign, in "2*-3" it is a binary operator.
      bool sign = start == 0 || FText[start - 1] == '(' || FText[start - 1] == ',';
      lexeme = {all.substr(start, 1), sign ? uint8_t(lkFunction1) : uint8_t(lkOperator)};
      op = sign ? (c == '-' ? opNeg : opPlus) : (c == '-' ? opSub : opAdd);
      return true;
    }
    case '*':
    case '/':
    case '^':
      ++FPos;
      lexeme = {all.substr(start, 1), lkOperator};
      op = c == '*' ? opMul : c == '/' ? opDiv : opPow;
      return true;
    default: break;
  }
  if (IsDigit(c) || numberAtComma()) {
    ++FPos;
    while (FPos < n && (IsDigit(FText[FPos]) || FText[FPos] == ',')) ++FPos;
    lexeme = {all.substr(start, FPos - start), lkNumber};
    op = opNumber;
    return true;
  }
  while (FPos < n && IsNameChar(FText[FPos])) {
    char& ch = FText[FPos];
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    ++FPos;
  }
  // Digits belong to a name, so "x2" is one lexeme, but "sqrt2" is cut back to "sqrt" and the next
  // call reads 2.
  if (size_t root = RootBeforeNumber(all.substr(start, FPos - start))) FPos = start + root;
  lexeme = {all.substr(start, FPos - start), lkName};
  op = opName;
  // The position has not moved, which lets StuckAt return the offending character.
  if (FPos == start) {
    if (IsCyrillicLetter(c)) RaiseCyrillicLetter(c);
    FStuck = true;  // an empty name: never a variable, so evaluation will fail
    return true;
  }
  for (const auto& f : kFunctions) {
    if (f.Name == lexeme.Text) {
      lexeme.Kind = f.Kind;
      op = f.Op;
      break;
    }
  }
  return true;
}

}  // namespace vx
