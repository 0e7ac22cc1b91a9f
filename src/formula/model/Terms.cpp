#include "formula/model/Terms.h"

#include "formula/model/StructureTerms.h"
#include "platform/Errors.h"
#include "platform/Text.h"

namespace vx {

bool IsBlankText(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) > ' ') return false;
  return true;
}

// --- TTerm ----------------------------------------------------------------

TTerm::TTerm(TTerm* parent, TFormula* formula)
    : Parent(parent), Formula(formula), FDepth(parent ? parent->FDepth + 1 : 0) {
  if (FDepth > kMaxTermDepth) throw EConvertError(Cp("Формула вложена слишком глубоко"));
}

TTerm::~TTerm() = default;

TTerm* TTerm::Part(int i) const {
  return i >= 1 && i <= Count() ? Parts[static_cast<size_t>(i - 1)].get() : nullptr;
}

TTerm* TTerm::AddPart(std::unique_ptr<TTerm> part) {
  Parts.push_back(std::move(part));
  return Parts.back().get();
}

TTerm* TTerm::InsertPart(int i, std::unique_ptr<TTerm> part) {
  if (i < 1) i = 1;
  if (i > Count() + 1) i = Count() + 1;
  auto it = Parts.insert(Parts.begin() + (i - 1), std::move(part));
  return it->get();
}

std::unique_ptr<TTerm> TTerm::RemovePart(int i) {
  if (i < 1 || i > Count()) return nullptr;
  std::unique_ptr<TTerm> part = std::move(Parts[static_cast<size_t>(i - 1)]);
  Parts.erase(Parts.begin() + (i - 1));
  return part;
}

int TTerm::IndexOfPart(const TTerm* part) const {
  for (size_t i = 0; i < Parts.size(); ++i)
    if (Parts[i].get() == part) return static_cast<int>(i) + 1;
  return 0;
}

// --- elements of a sequence -----------------------------------------------

std::unique_ptr<TTerm> NewElement(std::string_view content, TTerm* parent, TFormula* formula) {
  std::unique_ptr<TTerm> term;
  std::string_view head = content.substr(0, 4);
  if (!content.empty() && content[0] == '[') {
    term = std::make_unique<TSostTerm>(parent, formula);
  } else if (IsBlankText(head)) {
    return nullptr;
  } else {
    term = NewStructureTerm(head, parent, formula);
    if (!term) term = std::make_unique<TSimpleTerm>(parent, formula);
  }
  term->Text = std::string(content);
  term->ParseMarkup();
  return term;
}

// --- TSostTerm ------------------------------------------------------------

void TSostTerm::ParseMarkup() {
  ClearParts();
  long depth = 0;
  std::string collected;
  for (char c : Text) {
    if (c == '[') {
      ++depth;
    } else if (c == ']') {
      if (depth == 0) continue;  // a stray closing bracket outside every group
      --depth;
    }
    if (depth != 0) {
      collected += c;
      continue;
    }
    // A group has ended (or a character stands outside every group).
    std::string_view content = collected;
    if (!content.empty()) content.remove_prefix(1);  // the group's opening bracket
    if (auto element = NewElement(content, this, Formula)) AddPart(std::move(element));
    collected.clear();
  }
}

namespace {

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

std::string TSostTerm::ExpressionText() const {
  std::string out;
  for (const auto& part : Parts) {
    const std::string piece = part->ExpressionText();
    // Written side by side, a name or number and a structure after it
    // ("a" and "DIVISION_((1),2)") would read as one name: the structure goes
    // into brackets, so that it multiplies the number or name before it, or
    // is the argument of the function it follows ("sin" and a fraction).
    // Typed texts side by side stay one run ("a" and "b" are the name ab).
    const bool joins = part->Kind() != TTermKind::Simple && !out.empty() && IsNameChar(out.back()) &&
                       !piece.empty() && IsNameChar(piece[0]) && !(piece[0] >= '0' && piece[0] <= '9');
    out += joins ? "(" + piece + ")" : piece;
  }
  return out;
}

std::string TSostTerm::Markup() {
  std::string out;
  for (const auto& part : Parts) {
    out += '[';
    out += part->Markup();
    out += ']';
  }
  if (IsBlankText(out)) out = "[]";
  Text = out;
  return out;
}

// --- TSimpleTerm ----------------------------------------------------------

std::string TSimpleTerm::ExpressionText() const {
  // ln, arcsin and arccos typed with a bracket name the checked functions
  // ln_, arcsin_ and arccos_ of the parser.
  static constexpr std::string_view kChecked[] = {"ln(", "arcsin(", "arccos("};
  std::string out;
  out.reserve(Text.size() + 4);
  std::string_view s = Text;
  for (size_t i = 0; i < s.size(); ++i) {
    bool done = false;
    for (std::string_view f : kChecked) {
      if (s.compare(i, f.size(), f) == 0) {
        out.append(f.substr(0, f.size() - 1));
        out += "_(";
        i += f.size() - 1;
        done = true;
        break;
      }
    }
    if (!done) out += s[i] == ',' ? '.' : s[i];
  }
  return out;
}

}  // namespace vx
