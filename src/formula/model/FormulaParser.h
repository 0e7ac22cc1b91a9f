// The expression parser: turns an expression text (what the term tree of a
// formula writes, e.g. "DIVISION_((1),x)+sqrt_(2)") into an expression tree
// and evaluates it in long double, taking the values of named variables from
// a name list and a parallel value list.
//
// Language: numbers (digits with "," or "." as decimal separator), variable
// names (Latin letters, digits, "_"; case does not matter), + - * / with the
// usual priorities (equal priorities group from the left), signs, brackets,
// the one-argument functions sin cos ln_ sqrt_ abs tg ctg arctg arcctg
// arcsin_ arccos_ round and the two-argument functions power_((a),b)
// division_((a),b) logn_((a),b). The characters 0xE6 and 0xE8 of the code page
// stand for e and pi. A comma right after ")" separates two arguments; ",5" is
// 0.5. There is no implicit multiplication: operands in a row with no operator
// between them ("2x", "2(3)", "lg(x)") make the text malformed.
//
// Errors are exceptions: ENotInODZ for a value outside a function's domain,
// EExprError for a malformed text, EConvertError for a number that does not
// read, "Параметр NAME в списке не найден" (EVexloError) for an unknown name,
// and EZeroDivide / EOverflow / EMathError for the arithmetic.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Errors.h"

namespace vx {

// A text that is no expression: an operator without operands, an unmatched
// bracket, an empty text, more nesting than the stacks hold.
struct EExprError : EVexloError {
  using EVexloError::EVexloError;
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

 private:
  void Reduce(TStack& operands, TStack& operators, int priority);
  TExprNode* NewNode(uint8_t kind, std::string_view text, uint8_t op);

  const std::vector<std::string>* FNames = nullptr;
  const std::vector<long double>* FValues = nullptr;
  std::string FText;
  std::vector<TExprNode> FNodes;
  TExprNode* FRoot = nullptr;
};

// "Параметр " + name + " в списке не найден"
std::string NotFoundMessage(std::string_view name);

}  // namespace vx
