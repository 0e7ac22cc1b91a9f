#include "formula/model/Formula.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "formula/model/ExprLexer.h"
#include "formula/model/FormulaParser.h"
#include "platform/Errors.h"
#include "platform/LookAlikes.h"
#include "platform/Text.h"
#include "platform/ScopeExit.h"

namespace vx {

namespace {

constexpr std::string_view kReservedWords[] = {
    "sin",  "cos",  "ln",   "lg",   "drob", "skob", "modl",  "sqrt",   "powr",   "indx", "loga",
    "intg", "syst", "tg",   "ctg",  "arctg", "arcctg", "arcsin", "arccos", "vect", "round"};

bool IsRunChar(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); }

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool IsReservedWord(std::string_view word) {
  return std::find(std::begin(kReservedWords), std::end(kReservedWords), word) != std::end(kReservedWords);
}

TFormula::TFormula() = default;
TFormula::~TFormula() = default;

void TFormula::SetText(std::string_view text) {
  Current = nullptr;
  Root.reset();
  size_t last = text.rfind(']');
  Tolerance = std::string(last == std::string_view::npos ? text : text.substr(last + 1));
  Text = std::string(text);
  // Whether the markup reads or not, the names and the caret follow the tree;
  // a markup that does not read leaves an empty formula.
  const TScopeExit follow([this] {
    CollectNames();
    Root->EnterCaret(true);
  });
  const TScopeFailure empty([this] {
    Root = std::make_unique<TSostTerm>(nullptr, this);
    Text.clear();
    Tolerance.clear();
  });
  Root = std::make_unique<TSostTerm>(nullptr, this);
  Root->Text = Text;
  Root->ParseMarkup();
}

void TFormula::Changed() {
  if (!Root) return;
  // The edited text is the markup alone: a text after the last "]" (a
  // tolerance, a unit, or a whole text that had no markup) is no part of what
  // the pupil edited. Tolerance keeps what SetText found; the geometry values
  // list puts its unit back itself.
  Text = Root->Markup();
  CollectNames();
  if (View) View->FormulaChanged(*this);
}

void TFormula::SetCurrent(TTerm* term) {
  Current = term;
  if (View) View->CaretMoved(*this);
}

void TFormula::InsertStructure(int kind) {
  if (Current) Current->InsertStructure(kind);
}

namespace {

void ClearPos(TTerm& term, const TTerm* keep) {
  if (&term != keep) term.Pos = 0;
  for (const auto& part : term.Parts) ClearPos(*part, keep);
}

}  // namespace

void TFormula::SyncCaretPath() {
  if (!Root) return;
  ClearPos(*Root, Current);
  for (TTerm* child = Current; child && child->Parent; child = child->Parent) {
    TTerm* parent = child->Parent;
    int i = parent->IndexOfPart(child);
    parent->Pos = parent->Kind() == TTermKind::Sost ? 2 * i : i;
  }
}

void TFormula::DrawCaret(TFormulaCanvas& canvas) {
  if (Current) Current->DrawCaret(canvas);
}

void TFormula::GetSize(TFormulaCanvas& canvas, int& width, int& height) {
  width = height = 0;
  if (!Root) return;
  Root->Measure(canvas);
  width = Root->Width;
  height = Root->Height;
}

void TFormula::CollectNames() {
  Names.clear();
  std::string run;
  for (char c0 : Text) {
    char c = AsciiLower(FoldLookAlike(c0));
    if (IsRunChar(c)) {
      run += c;
      continue;
    }
    // The run ends here. A run that reaches the very end of the text is not
    // taken (the loop never gets here for it). Digits that begin it are a
    // number multiplying the name after them ("4a" is 4 times a).
    size_t letter = run.find_first_not_of("0123456789");
    // "sqrt2" is the root of 2: the number after the root, then the name.
    while (letter != std::string::npos && RootBeforeNumber(std::string_view(run).substr(letter)))
      letter = run.find_first_not_of("0123456789", letter + RootBeforeNumber(std::string_view(run).substr(letter)));
    if (letter != std::string::npos) {
      const std::string name = run.substr(letter);
      if (!IsReservedWord(name)) Names.push_back(name);
    }
    run.clear();
  }
  // All lower case: plain order is the order without regard to case.
  std::sort(Names.begin(), Names.end());
  Names.erase(std::unique(Names.begin(), Names.end()), Names.end());
  Values.assign(Names.size(), 1.0L);
}

std::string TFormula::GetExpression() const {
  if (!Root) return {};
  std::string e = Root->ExpressionText();
  std::string out;
  out.reserve(e.size());
  for (char c : e) {
    switch (static_cast<unsigned char>(c)) {
      case 0xE6: out += kEText; break;
      case 0xE8: out += kPiText; break;
      default: out += c; break;
    }
  }
  return out;
}

double TFormula::Evaluate() const {
  TvxParser parser(Names, Values);
  parser.Parse(GetExpression());
  long double v = parser.Evaluate();
  if (std::fabs(v) > static_cast<long double>(DBL_MAX)) throw EOverflow();
  return static_cast<double>(v);
}

int TFormula::IndexOfName(std::string_view name) const {
  for (size_t i = 0; i < Names.size(); ++i)
    if (SameText(Names[i], name)) return static_cast<int>(i);
  return -1;
}

bool TFormula::SetValue(std::string_view name, long double value) {
  int i = IndexOfName(name);
  if (i < 0) return false;
  Values[static_cast<size_t>(i)] = value;
  return true;
}

bool ReadsWhole(TFormula& formula, std::string_view text) {
  const size_t last = text.rfind(']');
  const std::string_view markup = last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
  if (Trim(markup).empty()) return true;
  return formula.Root && formula.Root->Markup() == markup;
}

}  // namespace vx
