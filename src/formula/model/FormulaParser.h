// The expression parser: turns an expression text (what the term tree of a
// formula writes, e.g. "DIVISION_((1),x)+sqrt_(2)") into an expression tree
// and evaluates it in long double, taking the values of named variables from
// a name list and a parallel value list.
//
// Language: numbers (digits with "," or "." as decimal separator), variable
// names (Latin letters, digits, "_"; case does not matter), + - * / and the
// power ^ with the usual priorities (equal priorities group from the left,
// powers from the right: 2^3^2 is 2^9), signs, brackets, the one-argument
// functions sin cos ln_ sqrt_ abs tg ctg arctg arcctg arcsin_ arccos_ round
// (ln, sqrt, arcsin and arccos are the same checked functions) and the
// two-argument functions power_((a),b) division_((a),b) logn_((a),b). The
// characters 0xE6 and 0xE8 of the code page stand for e and pi. A comma right
// after ")" separates two arguments; ",5" is 0.5.
//
// School notation: a number followed by a name or "(", a variable name
// followed by "(", and ")" followed by "(", a name or a number multiply,
// exactly as with "*": 4a, 2(a+b), (a+b)(a-b), 3x^2, 2sqrt(3). A function's
// name followed by "(" is a call (sin(x), sqrt(2)), and a function applies to
// its bracket alone when one follows it, so sin(x)^2 is (sin x)^2. A run of
// letters is one name (ab is the variable ab). Other operands in a row
// ("x,5") make the text malformed.
//
// Cyrillic letters that look like Latin ones are those Latin letters
// (platform/LookAlikes.h): a name typed as «а» is the variable a. Any other
// Cyrillic letter is an error naming it.
//
// Errors are exceptions: ENotInODZ for a value outside a function's domain,
// EExprError for a malformed text, EConvertError for a number that does not
// read, "Параметр NAME в списке не найден" (EVexloError) for an unknown name,
// and EZeroDivide / EOverflow / EMathError for the arithmetic.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Errors.h"

namespace vx {

// A text that is no expression: an operator without operands, an unmatched
// bracket, an empty text, more nesting than the stacks hold, a Cyrillic
// letter. Reason() says what is wrong in a few words for the pupil ("нет
// знака действия"; empty when there is nothing more to say than the message).
struct EExprError : EVexloError {
  EExprError(const std::string& message, std::string reason)
      : EVexloError(message), FReason(std::move(reason)) {}
  const std::string& Reason() const { return FReason; }

 private:
  std::string FReason;
};

// Lexeme kinds; the same numbers are the kinds of the tree's nodes.
enum TLexemaKind : uint8_t {
  lkNumber = 0,     // digits and commas
  lkName = 1,       // a variable name (lower case)
  lkOperator = 2,   // + - * /, and the bracket marker "(" on the operator stack
  lkFunction1 = 3,  // a one-argument function or a sign
  lkFunction2 = 4,  // a two-argument function
  lkOpen = 5,       // "("
  lkClose = 6,      // ")"
};

struct TLexema {
  std::string_view Text;
  uint8_t Kind = lkNumber;
};

class TvxParser;

// One node of the expression tree. Nodes live in their parser, which frees
// them all together; Left and Right are the operands (Left only for kind 3,
// none for kinds 0 and 1).
class TExprNode {
 public:
  TvxParser* Parser = nullptr;
  uint8_t Kind = lkNumber;
  std::string_view Text;  // number text, name, operator character or function name
  TExprNode* Left = nullptr;
  TExprNode* Right = nullptr;

  int Priority() const;
  long double Evaluate() const;

  // Which operation the node does (decided once, when the node is made).
  uint8_t Op = 0;
  // Levels of the subtree (1 for a number or a name).
  int Depth = 1;
};

// Trees deeper than this are refused (EExprError): evaluation walks the tree
// recursively. A 1000-term sum is 1000 levels deep.
inline constexpr int kMaxExprDepth = 4000;

// Operand and operator stacks of the tree building: 255 usable entries. A push
// onto a full stack or a pop from an empty one raises EExprError.
class TStack {
 public:
  static constexpr int kCapacity = 255;
  void Push(TExprNode* node);
  TExprNode* Pop();
  TExprNode* Top() const;
  bool Empty() const { return Count == 0; }

  TExprNode* Items[kCapacity + 1];  // slot 0 unused
  uint8_t Count = 0;
};

class TvxParser {
 public:
  // No variables: every name is unknown.
  TvxParser();
  // Variables: `names` (looked up without regard to case) and their values at
  // the same index. Both lists are read at evaluation and must outlive the parser.
  TvxParser(const std::vector<std::string>& names, const std::vector<long double>& values);
  TvxParser(const TvxParser&) = delete;
  TvxParser& operator=(const TvxParser&) = delete;

  // Replaces the tree with the tree of `expression` (raises EExprError for a
  // malformed text, and then holds no tree).
  void Parse(std::string_view expression);
  // The value of the tree.
  long double Evaluate() const;

  const TExprNode* Root() const { return FRoot; }
  // The text as the lexer reads it: blanks removed, e and pi written out,
  // "." turned into ",", names in lower case.
  const std::string& PreparedText() const { return FText; }

  // The value of the variable `name` (lower case); raises the not-found error.
  long double VariableValue(std::string_view name) const;
  // The character the last text could not be read past ('\0' when none):
  // the tree is then one empty name, which fails at evaluation.
  char Unreadable() const { return FUnreadable; }

 private:
  void Reduce(TStack& operands, TStack& operators, int priority);
  void ReduceTop(TStack& operands, TStack& operators);
  TExprNode* NewNode(uint8_t kind, std::string_view text, uint8_t op);
  void PushOperator(TStack& operands, TStack& operators, TExprNode* node);

  const std::vector<std::string>* FNames = nullptr;
  const std::vector<long double>* FValues = nullptr;
  std::string FText;
  std::vector<TExprNode> FNodes;
  TExprNode* FRoot = nullptr;
  char FUnreadable = '\0';
};

// "Параметр " + name + " в списке не найден"
std::string NotFoundMessage(std::string_view name);

}  // namespace vx
