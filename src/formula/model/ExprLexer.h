// Preparation of an expression text and its lexer (used by TvxParser).
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "formula/model/FormulaParser.h"

namespace vx {

// What a node does; decided by the lexer from the lexeme's text.
enum TExprOp : uint8_t {
  opNumber, opName,
  opAdd, opSub, opMul, opDiv, opPow, opBracket,
  opNeg, opPlus,
  fnSin, fnCos, fnLn, fnSqrt, fnAbs, fnTg, fnCtg, fnArctg, fnArcctg, fnArcSin, fnArcCos, fnRound,
  fnPower, fnDivision, fnLogN,
};

// The texts that the characters 0xE6 (e) and 0xE8 (pi) stand for.
inline constexpr std::string_view kEText = "2.71828182845905";
inline constexpr std::string_view kPiText = "3.14159265358979";

// The length of "sqrt" when a run of name characters begins with it and a
// digit follows ("sqrt2" is the root of 2, as "sqrt 2" reads), else 0.
inline size_t RootBeforeNumber(std::string_view run) {
  constexpr std::string_view kRoot = "sqrt";
  return run.size() > kRoot.size() && run.substr(0, kRoot.size()) == kRoot && run[kRoot.size()] >= '0' &&
                 run[kRoot.size()] <= '9'
             ? kRoot.size()
             : 0;
}

// Removes blanks, writes out e and pi, folds Cyrillic look-alikes to Latin
// letters, turns "." into "," (the decimal separator of the parser).
void PrepareExpression(std::string_view expression, std::string& out);

// Reads the lexemes of a prepared text one by one. Names are lower-cased in
// place. A comma right after ")" separates two arguments and is skipped; a
// comma elsewhere before a digit starts a number (",5" is 0.5). A character
// that starts no lexeme (a bracket of another shape, a sign the language
// lacks) gives one empty name and ends the reading, since the reading could
// not move past it. A Cyrillic letter raises EExprError naming it.
class TExprLexer {
 public:
  explicit TExprLexer(std::string& text) : FText(text) {}
  // False when there is no further lexeme.
  bool Next(TLexema& lexeme, uint8_t& op);
  // True once a character that starts no lexeme was met.
  bool Stuck() const { return FStuck; }
  // That character.
  char StuckAt() const { return FStuck ? FText[FPos] : '\0'; }
  // Whether the last lexeme came after a comma that separates arguments
  // (no product joins the two operands around it).
  bool AfterSeparator() const { return FAfterSeparator; }

 private:
  std::string& FText;
  size_t FPos = 0;
  bool FStuck = false;
  bool FAfterSeparator = false;
};

}  // namespace vx
