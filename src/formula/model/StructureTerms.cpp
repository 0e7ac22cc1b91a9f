/*
 * Converts structures such as fractions, roots and systems between bracketed markup and a tree of
 * parts, and writes that tree as expression text for the parser. ParseMarkup skips the
 * four-character keyword in Text, splits the rest at balanced brackets and lets each part parse
 * its own piece. Markup goes the other way and stores its result back in Text. ExpressionText
 * joins the texts of the parts inside a function call, or raises an error for structures that have
 * no numeric value here.
 */
#include "formula/model/StructureTerms.h"

#include "platform/Errors.h"
#include "platform/Text.h"

namespace vx {

namespace {

constexpr size_t kKeywordLength = 4;

// From s[i], collects characters up to the bracket that brings the bracket
// depth back to 0. Gives the collected characters followed by "]" and moves i
// past that bracket; false when the depth never comes back.
bool TakeGroup(std::string_view s, size_t& i, std::string& group) {
  // Nested brackets stay inside the group: "[a[b]c]d" gives "[a[b]c]" and leaves i at "d". A "]"
  // met at depth 0 is kept as an ordinary character.
  long depth = 0;
  for (size_t j = i; j < s.size(); ++j) {
    char c = s[j];
    if (c == '[') ++depth;
    else if (c == ']' && depth > 0) --depth;
    else continue;
    if (depth == 0) {
      group.assign(s.substr(i, j - i));
      group += ']';
      i = j + 1;
      return true;
    }
  }
  return false;
}

std::unique_ptr<TTerm> NewPart(std::string text, TTerm* parent, TFormula* formula) {
  auto part = std::make_unique<TSostTerm>(parent, formula);
  part->Text = std::move(text);
  // Text must be set first, since ParseMarkup takes no argument and works from it.
  part->ParseMarkup();
  return part;
}

}  // namespace

// --- TStructureTerm -------------------------------------------------------

void TStructureTerm::ParseMarkup() {
  // Parsing again replaces the old parts instead of adding to them.
  ClearParts();
  const int n = PartCount();
  std::string_view s = Text;
  if (s.size() > kKeywordLength) {
    size_t i = kKeywordLength;
    std::string group;
    bool complete = true;
    // The first n - 1 parts are bracket groups and the last takes all that remains: with two
    // parts, "drob[a]bc" gives "[a]" and "bc".
    for (int k = 1; k < n; ++k) {
      if (!TakeGroup(s, i, group)) {
        // An unclosed group ends the splitting, and the text from there on goes into no part.
        complete = false;
        break;
      }
      AddPart(NewPart(group, this, Formula));
    }
    if (complete) AddPart(NewPart(std::string(s.substr(i)), this, Formula));
  }
  while (Count() < n) AddPart(NewPart(std::string(), this, Formula));
}

std::string TStructureTerm::Markup() {
  std::string out(Keyword());
  for (int i = 1; i <= Count(); ++i) {
    TTerm* part = Part(i);
    std::string m = part->Markup();
    // The last part needs no brackets, because ParseMarkup hands it the whole remainder. An
    // earlier part with two or more children does, or its end could not be found.
    if (i < Count() && part->Count() >= 2) {
      out += '[';
      out += m;
      out += ']';
    } else {
      out += m;
    }
  }
  Text = out;
  return out;
}

std::string TStructureTerm::PartExpression(int i) const {
  TTerm* part = Part(i);
  return part ? part->ExpressionText() : std::string();
}

// --- expression texts -----------------------------------------------------

std::string TDrobTerm::ExpressionText() const {
  // The first argument has brackets of its own because the parser takes a comma as a separator
  // only right after ")". 1 over 5 becomes "DIVISION_((1),5)"; without them "1,5" would read as
  // 1.5.
  return "DIVISION_((" + PartExpression(1) + ")," + PartExpression(2) + ")";
}

std::string TSkobTerm::ExpressionText() const { return "(" + PartExpression(1) + ")"; }

std::string TModulTerm::ExpressionText() const { return "abs(" + PartExpression(1) + ")"; }

std::string TSqrtTerm::ExpressionText() const {
  std::string degree = PartExpression(1);
  // A root with no degree written is a square root.
  if (IsBlankText(degree)) degree = "2";
  if (degree == "2") return "sqrt_(" + PartExpression(2) + ")";
  // The cube root of 8 becomes "power_((8),1/(3))". As 1/3 is no whole number, a negative radicand
  // raises ENotInODZ even for an odd degree.
  return "power_((" + PartExpression(2) + "),1/(" + degree + "))";
}

std::string TPowerTerm::ExpressionText() const {
  return "power_((" + PartExpression(1) + ")," + PartExpression(2) + ")";
}

std::string TLogTerm::ExpressionText() const {
  // Part 1 is the base: base 2 and argument 8 give "logN_((2),8)", which is 3.
  return "logN_((" + PartExpression(1) + ")," + PartExpression(2) + ")";
}

std::string TIntegralTerm::ExpressionText() const {
  // Nothing here catches this, so a structure with an integral inside one of its parts fails as a
  // whole.
  throw EVexloError(Cp("Интегралы мы считать пока не умеем :("));
}

// --- TSystemTerm ----------------------------------------------------------

void TSystemTerm::ParseMarkup() {
  ClearParts();
  if (Text.size() <= kKeywordLength) return;
  long depth = 0;
  std::string collected;
  for (size_t i = kKeywordLength; i < Text.size(); ++i) {
    char c = Text[i];
    if (c == '[') {
      ++depth;
    } else if (c == ']') {
      if (depth == 0) continue;  // a stray closing bracket outside every row
      --depth;
    }
    if (depth != 0) {
      collected += c;
      continue;
    }
    // The depth is back at 0, so collected holds the row's opening bracket but not its closing
    // one; substr(1) drops the former. "syst[a][b[c]]" gives "a" and "b[c]", and "[]" gives an
    // empty row. Characters between rows are ignored, and a last row left unclosed is not added.
    if (!collected.empty()) AddPart(NewPart(collected.substr(1), this, Formula));
    collected.clear();
  }
}

std::string TSystemTerm::Markup() {
  std::string out(Keyword());
  for (const auto& row : Parts) {
    // Every row gets brackets, even a single one, because ParseMarkup finds rows by nothing else.
    out += '[';
    out += row->Markup();
    out += ']';
  }
  Text = out;
  return out;
}

std::string TSystemTerm::ExpressionText() const {
  throw EVexloError(Cp("Системы мы считать пока не умеем :("));
}

// --- making structures ----------------------------------------------------

std::unique_ptr<TStructureTerm> NewStructureTerm(TTermKind kind, TTerm* parent, TFormula* formula) {
  switch (kind) {
    case TTermKind::Drob: return std::make_unique<TDrobTerm>(parent, formula);
    case TTermKind::Skob: return std::make_unique<TSkobTerm>(parent, formula);
    case TTermKind::Modul: return std::make_unique<TModulTerm>(parent, formula);
    case TTermKind::Vector: return std::make_unique<TVectorTerm>(parent, formula);
    case TTermKind::Sqrt: return std::make_unique<TSqrtTerm>(parent, formula);
    case TTermKind::Power: return std::make_unique<TPowerTerm>(parent, formula);
    case TTermKind::Index: return std::make_unique<TIndexTerm>(parent, formula);
    case TTermKind::Log: return std::make_unique<TLogTerm>(parent, formula);
    case TTermKind::Integral: return std::make_unique<TIntegralTerm>(parent, formula);
    case TTermKind::System: return std::make_unique<TSystemTerm>(parent, formula);
    // These two kinds have no structure class here, so callers must expect a null pointer.
    case TTermKind::Sost:
    case TTermKind::Simple: break;
  }
  return nullptr;
}

std::unique_ptr<TStructureTerm> NewStructureTerm(std::string_view keyword, TTerm* parent,
                                                 TFormula* formula) {
  struct Entry {
    std::string_view Keyword;
    TTermKind Kind;
  };
  // Keywords match exactly, case included. A new one needs four characters, the length ParseMarkup
  // skips, and a case in the switch above.
  static constexpr Entry kKeywords[] = {
      {"drob", TTermKind::Drob},   {"skob", TTermKind::Skob},     {"modl", TTermKind::Modul},
      {"vect", TTermKind::Vector}, {"sqrt", TTermKind::Sqrt},     {"powr", TTermKind::Power},
      {"indx", TTermKind::Index},  {"loga", TTermKind::Log},      {"intg", TTermKind::Integral},
      {"syst", TTermKind::System},
  };
  for (const auto& e : kKeywords)
    if (e.Keyword == keyword) return NewStructureTerm(e.Kind, parent, formula);
  return nullptr;
}

}  // namespace vx
