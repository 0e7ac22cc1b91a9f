#include "formula/model/FormulaParser.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "formula/model/ExprLexer.h"
#include "formula/model/MyMath.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace vx {

namespace {

// The parser's errors: the message, and the reason in a pupil's words.
EExprError MissingOperand() { return {Cp("В выражении не хватает операнда"), Cp("не хватает числа или буквы")}; }
EExprError TooComplex() { return {Cp("Выражение слишком сложное"), Cp("слишком сложное выражение")}; }
EExprError UnmatchedBracket() { return {Cp("В выражении непарная скобка"), Cp("непарная скобка")}; }
EExprError Empty() { return {Cp("Пустое выражение"), ""}; }
EExprError MissingOperator() { return {Cp("В выражении не хватает знака действия"), Cp("нет знака действия")}; }

// The sign the parser puts between operands that multiply with none written.
constexpr std::string_view kImpliedTimes = "*";

// Powers of ten that long double holds exactly (5^27 < 2^64).
constexpr long double kPow10[] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
    1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

[[noreturn]] void RaiseNotANumber(std::string_view text) {
  throw EConvertError("'" + std::string(text) + Cp("' не является числом"));
}

// A number text of the parser: digits with at most one "," as decimal
// separator (a trailing one allowed, "5," is 5).
long double NumberValue(std::string_view text) {
  uint64_t mantissa = 0;
  int digits = 0;       // significant digits taken into the mantissa
  int exponent = 0;     // decimal exponent of the mantissa
  bool comma = false;
  bool exact = true;    // the fast way gives the correctly rounded value
  bool nonzeroInt = false;
  for (char c : text) {
    if (c == ',') {
      if (comma) RaiseNotANumber(text);
      comma = true;
      continue;
    }
    int d = c - '0';
    if (!comma && d != 0) nonzeroInt = true;
    if (digits == 0 && d == 0) {
      if (comma) --exponent;
      continue;
    }
    if (digits < 19) {
      mantissa = mantissa * 10 + static_cast<uint64_t>(d);
      ++digits;
      if (comma) --exponent;
    } else {
      if (d != 0) exact = false;
      if (!comma) ++exponent;
    }
  }
  if (exact && exponent >= -27 && exponent <= 27) {
    long double m = static_cast<long double>(mantissa);
    return exponent >= 0 ? m * kPow10[exponent] : m / kPow10[-exponent];
  }
  std::string buf(text);
  for (char& c : buf)
    if (c == ',') c = '.';
  long double v = 0;
  auto res = ReadReal(buf.data(), buf.data() + buf.size(), v, TRealSyntax::Fixed);
  if (res.Ec == std::errc::result_out_of_range) {
    if (nonzeroInt) throw EOverflow();
    return 0;
  }
  if (res.Ec != std::errc()) RaiseNotANumber(text);
  return v;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && LowerChar(a[i]) != LowerChar(b[i])) return false;
  return true;
}

}  // namespace

std::string NotFoundMessage(std::string_view name) {
  // An empty name is a character the lexer could not read ("2^3").
  if (name.empty()) return Cp("Выражение не удаётся прочитать: в нём есть непонятный знак");
  return Cp("Параметр ") + std::string(name) + Cp(" в списке не найден");
}

// --- TStack ---------------------------------------------------------------

void TStack::Push(TExprNode* node) {
  if (Count >= kCapacity) throw TooComplex();
  ++Count;
  Items[Count] = node;
}

TExprNode* TStack::Pop() {
  if (Count == 0) throw MissingOperand();
  return Items[Count--];
}

TExprNode* TStack::Top() const { return Count == 0 ? nullptr : Items[Count]; }

// --- TExprNode ------------------------------------------------------------

int TExprNode::Priority() const {
  if (Kind == lkFunction1 || Kind == lkFunction2) return 3;
  switch (Text.empty() ? '\0' : Text[0]) {
    case '*':
    case '/': return 2;
    case '+':
    case '-': return 1;
    case '^': return 4;
    default: return 0;
  }
}

long double TExprNode::Evaluate() const {
  switch (Op) {
    case opNumber: return NumberValue(Text);
    case opName: return Parser->VariableValue(Text);
    default: break;
  }
  const long double a = Left->Evaluate();
  switch (Op) {
    case opNeg: return -a;
    case opPlus: return a;
    case fnSin: return std::sin(a);
    case fnCos: return std::cos(a);
    case fnLn: return CheckedLn(a);
    case fnSqrt: return CheckedSqrt(a);
    case fnAbs: return std::fabs(a);
    case fnTg: return CheckFinite(CheckedTg(a));
    case fnCtg: return CheckFinite(CheckedCtg(a));
    case fnArctg: return std::atan(a);
    case fnArcctg: return Arcctg(a);
    case fnArcSin: return CheckedArcSin(a);
    case fnArcCos: return CheckedArcCos(a);
    case fnRound: return RoundHalfEven(a);
    default: break;
  }
  const long double b = Right->Evaluate();
  switch (Op) {
    case opAdd: return CheckFinite(a + b);
    case opSub: return CheckFinite(a - b);
    case opMul: return CheckFinite(a * b);
    case opDiv:
      if (b == 0) {
        if (a == 0) RaiseInvalidOp();
        throw EZeroDivide();
      }
      return CheckFinite(a / b);
    case opPow:
    case fnPower: return CheckedPower(a, b);
    case fnDivision: return CheckedDivision(a, b);
    case fnLogN: return CheckedLogN(a, b);
    default: break;
  }
  throw UnmatchedBracket();  // a bracket marker never reaches a tree
}

// --- TvxParser ------------------------------------------------------------

TvxParser::TvxParser() = default;

TvxParser::TvxParser(const std::vector<std::string>& names, const std::vector<long double>& values)
    : FNames(&names), FValues(&values) {}

long double TvxParser::VariableValue(std::string_view name) const {
  if (FNames && FValues) {
    const size_t n = FNames->size();
    for (size_t i = 0; i < n; ++i)
      if (SameName((*FNames)[i], name)) {
        if (i < FValues->size()) return (*FValues)[i];
        break;
      }
  }
  throw EVexloError(NotFoundMessage(name));
}

TExprNode* TvxParser::NewNode(uint8_t kind, std::string_view text, uint8_t op) {
  // Every lexeme makes at most one node, and the pool is reserved for as many
  // lexemes as the text can hold: nodes never move.
  if (FNodes.size() == FNodes.capacity()) throw TooComplex();
  TExprNode& node = FNodes.emplace_back();
  node.Parser = this;
  node.Kind = kind;
  node.Text = text;
  node.Op = op;
  return &node;
}

void TvxParser::ReduceTop(TStack& operands, TStack& operators) {
  TExprNode* op = operators.Pop();
  if (op->Op == opBracket) throw UnmatchedBracket();
  if (op->Kind == lkOperator || op->Kind == lkFunction2) {
    op->Right = operands.Pop();
    op->Left = operands.Pop();
    op->Depth = 1 + std::max(op->Left->Depth, op->Right->Depth);
  } else {
    op->Left = operands.Pop();
    op->Depth = 1 + op->Left->Depth;
  }
  if (op->Depth > kMaxExprDepth) throw TooComplex();
  operands.Push(op);
}

void TvxParser::Reduce(TStack& operands, TStack& operators, int priority) {
  while (!operators.Empty() && operators.Top()->Priority() >= priority) ReduceTop(operands, operators);
}

void TvxParser::PushOperator(TStack& operands, TStack& operators, TExprNode* node) {
  // Powers group from the right: a power waits for the one after it.
  Reduce(operands, operators, node->Op == opPow ? node->Priority() + 1 : node->Priority());
  operators.Push(node);
}

namespace {

// Whether a lexeme ends an operand (a number, a variable, a closing bracket)
// and whether one starts an operand (a number, a name, an opening bracket).
bool EndsOperand(const TLexema& l) { return l.Kind == lkNumber || l.Kind == lkName || l.Kind == lkClose; }
bool StartsOperand(const TLexema& l) {
  return l.Kind == lkNumber || l.Kind == lkName || l.Kind == lkFunction2 || l.Kind == lkOpen ||
         (l.Kind == lkFunction1 && std::isalpha(static_cast<unsigned char>(l.Text[0])));
}

// Two operands in a row that multiply (school notation): a number before a
// name or a bracket, a variable before a bracket, a closing bracket before
// anything that starts an operand. A variable before a number ("x,5") and a
// number before a number do not.
bool ImpliedProduct(const TLexema& before, const TLexema& next) {
  if (!EndsOperand(before) || !StartsOperand(next)) return false;
  if (next.Kind == lkNumber) return before.Kind == lkClose;
  if (before.Kind == lkName) return next.Kind == lkOpen;
  return true;
}

}  // namespace

void TvxParser::Parse(std::string_view expression) {
  FRoot = nullptr;
  FUnreadable = '\0';
  FNodes.clear();
  PrepareExpression(expression, FText);
  // A node per lexeme, and one implied product at most between two lexemes.
  FNodes.reserve(2 * FText.size() + 1);

  TStack operands;
  TStack operators;
  TExprLexer lexer(FText);
  TLexema lex;
  TLexema before{"", lkOperator};  // as if an operator came first
  uint8_t op = 0;
  while (lexer.Next(lex, op)) {
    if (!lexer.AfterSeparator() && ImpliedProduct(before, lex)) PushOperator(operands, operators, NewNode(lkOperator, kImpliedTimes, opMul));
    before = lex;
    switch (lex.Kind) {
      case lkNumber:
      case lkName:
        operands.Push(NewNode(lex.Kind, lex.Text, op));
        break;
      case lkOperator:
        PushOperator(operands, operators, NewNode(lex.Kind, lex.Text, op));
        break;
      case lkFunction1:
      case lkFunction2:
        operators.Push(NewNode(lex.Kind, lex.Text, op));
        break;
      case lkOpen:
        operators.Push(NewNode(lkOperator, lex.Text, opBracket));
        break;
      case lkClose: {
        Reduce(operands, operators, 1);
        TExprNode* top = operators.Top();
        if (!top || top->Op != opBracket) throw UnmatchedBracket();
        operators.Pop();
        // A function applies to the bracket that follows it (sin(x)^2 is
        // the square of sin x); a sign waits (-(2)^2 is -4).
        top = operators.Top();
        if (top && top->Op >= fnSin) ReduceTop(operands, operators);
        break;
      }
    }
  }
  if (lexer.Stuck()) {
    // The text holds a character that is no part of the language: its empty
    // name is the tree, and evaluation fails on it with the not-found message.
    FUnreadable = lexer.StuckAt();
    FRoot = &FNodes.back();
    return;
  }
  Reduce(operands, operators, 0);
  if (operands.Empty()) throw Empty();
  // Operands with no operator between them ("x,5") would leave all but the
  // last one unused: the text is not an expression.
  if (operands.Count > 1) throw MissingOperator();
  FRoot = operands.Pop();
}

long double TvxParser::Evaluate() const {
  if (!FRoot) throw Empty();
  return FRoot->Evaluate();
}

}  // namespace vx
