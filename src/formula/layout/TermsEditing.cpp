// Editing the term tree: walking the caret, clicks, typing, deleting and
// inserting structures.
//
// The caret lives in one term, the formula's Current: a sequence (between
// elements) or a typed text (inside it). Every term on the way from the root
// down to Current has a Pos naming the way down; every other term has Pos 0.
//   sequence with n elements: 1 to 2n + 1; odd 2k + 1 is the gap after
//     element k, even 2k means inside element k;
//   typed text of length L: 1 to L + 1, the caret before character Pos;
//   structure: the number of the part that holds the caret.
//
// An edit that cannot be made (a tree that would nest too deep raises
// EConvertError) leaves the tree and the caret as they were.
#include <algorithm>
#include <memory>
#include <string>

#include "formula/model/Formula.h"
#include "formula/model/StructureTerms.h"
#include "formula/model/Terms.h"

namespace vx {

namespace {

bool IsSimple(const TTerm* t) { return t && t->Kind() == TTermKind::Simple; }

void BecomeCurrent(TTerm* t) {
  if (t->Formula) t->Formula->SetCurrent(t);
}

void NotifyChanged(TFormula* f) {
  if (f) f->Changed();
}

// The keyword of a structure that the editor inserts, empty for other kinds.
std::string_view InsertedKeyword(int kind) {
  switch (kind) {
    case kInsertDrob: return "drob";
    case kInsertSkob: return "skob";
    case kInsertModul: return "modl";
    case kInsertSqrt: return "sqrt";
    case kInsertPower: return "powr";
    default: return {};
  }
}

// The characters of an operand that a new structure takes next to the caret.
bool IsOperandChar(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); }

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// The part of a new structure that the caret goes to first: the radicand of
// a root (its degree stays empty, a square root, unless the pupil moves
// there), the first part of the others.
int FirstPartToFill(int kind) { return kind == kInsertSqrt ? 2 : 1; }

// Whether every part of a structure is an empty sequence.
bool AllPartsEmpty(const TTerm& structure) {
  for (const auto& part : structure.Parts)
    if (part->Count() > 0) return false;
  return true;
}

}  // namespace

// --- structures (the base walk) ----------------------------------------------

void TTerm::EnterCaret(bool atStart) {
  if (Count() == 0) {
    // A structure without parts (a system without rows) holds no caret: it
    // is stepped over, to the gap beyond it in the enclosing sequence.
    Pos = 0;
    if (Parent && Parent->Kind() == TTermKind::Sost) {
      const int k = Parent->IndexOfPart(this);
      Parent->Pos = atStart ? 2 * k + 1 : 2 * k - 1;
      BecomeCurrent(Parent);
    }
    return;
  }
  if (atStart) {
    Pos = 1;
    Part(1)->EnterCaret(true);
  } else {
    Pos = Count();
    Part(Count())->EnterCaret(false);
  }
}

void TTerm::CaretRight() {
  ++Pos;
  if (Pos > Count()) {
    Pos = 0;
    if (Parent) Parent->CaretRight();
    return;
  }
  Part(Pos)->EnterCaret(true);
}

void TTerm::CaretLeft() {
  --Pos;
  if (Pos < 1) {
    Pos = 0;
    if (Parent) Parent->CaretLeft();
    return;
  }
  Part(Pos)->EnterCaret(false);
}

void TTerm::ClickAt(int x, int y, TFormulaCanvas& canvas) {
  bool hit = false;
  for (int i = 1; i <= Count(); ++i) {
    TTerm* part = Part(i);
    if (part->StrictlyContains(x, y)) {
      part->ClickAt(x, y, canvas);
      hit = true;
    }
  }
  if (!hit) EnterCaret(true);
}

// --- TSostTerm ----------------------------------------------------------------

void TSostTerm::EnterCaret(bool atStart) {
  const int n = Count();
  if (atStart && n > 0 && IsSimple(Part(1))) {
    Pos = 2;
    Part(1)->EnterCaret(true);
  } else if (!atStart && n > 0 && IsSimple(Part(n))) {
    Pos = 2 * n;
    Part(n)->EnterCaret(false);
  } else {
    Pos = atStart ? 1 : 2 * n + 1;
    BecomeCurrent(this);
  }
}

void TSostTerm::CaretRight() {
  const int n = Count();
  ++Pos;
  // The gap after a last text is reached only by wrapping at the root.
  if (Pos > 2 * n + 1 || (Pos == 2 * n + 1 && n > 0 && IsSimple(Part(n)))) {
    if (Parent) {
      Pos = 0;
      Parent->CaretRight();
    } else {
      Pos = 1;
      BecomeCurrent(this);
    }
    return;
  }
  if (Pos % 2 == 1) BecomeCurrent(this);
  else Part(Pos / 2)->EnterCaret(true);
}

void TSostTerm::CaretLeft() {
  const int n = Count();
  --Pos;
  if (Pos < 1 || (Pos == 1 && n > 0 && IsSimple(Part(1)))) {
    if (Parent) {
      Pos = 0;
      Parent->CaretLeft();
    } else {
      Pos = 2 * n + 1;
      BecomeCurrent(this);
    }
    return;
  }
  if (Pos % 2 == 1) BecomeCurrent(this);
  else Part(Pos / 2)->EnterCaret(false);
}

void TSostTerm::TypeChar(char ch) {
  if (static_cast<unsigned char>(ch) < 32 || Pos < 1 || Pos % 2 == 0) return;
  const int k = (Pos - 1) / 2;
  auto text = std::make_unique<TSimpleTerm>(this, Formula);
  text->Text = std::string(1, ch);
  TTerm* added = InsertPart(k + 1, std::move(text));
  Pos = 2 * k + 2;
  added->Pos = 2;
  BecomeCurrent(added);
  NotifyChanged(Formula);
}

void TSostTerm::KeyDown(int key) {
  if (Pos < 1 || Pos % 2 == 0) return;
  const int k = (Pos - 1) / 2;
  if (key == kKeyBackspace) {
    if (k < 1) {
      RemoveEmptyStructure();
      return;
    }
    RemovePart(k);
    Pos -= 2;
  } else if (key == kKeyDelete) {
    if (k + 1 > Count()) return;
    RemovePart(k + 1);
  } else {
    return;
  }
  NotifyChanged(Formula);
}

// Backspace at the start of a part of a structure whose parts are all empty
// takes the structure away; the caret goes to the gap where it stood.
void TSostTerm::RemoveEmptyStructure() {
  TTerm* structure = Parent;
  if (!structure || structure->Kind() == TTermKind::Sost || !AllPartsEmpty(*structure)) return;
  TTerm* row = structure->Parent;
  if (!row || row->Kind() != TTermKind::Sost) return;
  TFormula* formula = Formula;
  const int k = row->IndexOfPart(structure);
  std::unique_ptr<TTerm> gone = row->RemovePart(k);
  row->Pos = 2 * k - 1;
  BecomeCurrent(row);
  NotifyChanged(formula);
  // `gone` (the structure and this part of it) is destroyed on return.
}

void TSostTerm::InsertStructure(int kind) {
  const std::string_view keyword = InsertedKeyword(kind);
  if (keyword.empty() || Pos < 1 || Pos % 2 == 0) return;
  // Made and read before it joins the tree: a structure too deep to make
  // changes nothing.
  std::unique_ptr<TStructureTerm> structure = NewStructureTerm(keyword, this, Formula);
  structure->Text = std::string(keyword);
  structure->ParseMarkup();
  const int k = (Pos - 1) / 2;
  TTerm* added = InsertPart(k + 1, std::move(structure));
  const int first = std::min(FirstPartToFill(kind), added->Count());
  if (first < 1) {
    CaretRight();
  } else {
    Pos = 2 * k + 2;
    added->Pos = first;
    added->Part(first)->EnterCaret(true);
  }
  NotifyChanged(Formula);
}

// --- TSimpleTerm --------------------------------------------------------------

void TSimpleTerm::EnterCaret(bool atStart) {
  Pos = atStart ? 1 : static_cast<int>(Text.size()) + 1;
  BecomeCurrent(this);
}

void TSimpleTerm::CaretRight() {
  ++Pos;
  if (Pos <= static_cast<int>(Text.size()) + 1) {
    BecomeCurrent(this);
    return;
  }
  Pos = 0;
  if (Parent) Parent->CaretRight();
}

void TSimpleTerm::CaretLeft() {
  if (Pos == 0) Pos = static_cast<int>(Text.size()) + 2;  // coming from outside
  --Pos;
  if (Pos >= 1) {
    BecomeCurrent(this);
    return;
  }
  Pos = 0;
  if (Parent) Parent->CaretLeft();
}

void TSimpleTerm::ClickAt(int x, int, TFormulaCanvas& canvas) {
  // The caret lands after the character under the mouse.
  const std::vector<int> widths = GlyphWidths(canvas);
  const int length = static_cast<int>(Text.size());
  Pos = 1;
  int sum = 0;
  while (Left + sum < x && Pos <= length) {
    sum += widths[static_cast<size_t>(Pos - 1)];
    ++Pos;
  }
  BecomeCurrent(this);
}

void TSimpleTerm::TypeChar(char ch) {
  if (static_cast<unsigned char>(ch) < 32) return;
  const int length = static_cast<int>(Text.size());
  Pos = Clamp(Pos, 1, length + 1);
  Text.insert(static_cast<size_t>(Pos - 1), 1, ch);
  ++Pos;
  NotifyChanged(Formula);
}

void TSimpleTerm::KeyDown(int key) {
  const int length = static_cast<int>(Text.size());
  Pos = Clamp(Pos, 1, length + 1);
  if (key == kKeyBackspace) {
    if (Pos < 2) return;  // never into the element before
    Text.erase(static_cast<size_t>(Pos - 2), 1);
    --Pos;
  } else if (key == kKeyDelete) {
    if (Pos > length) return;  // never into the element after
    Text.erase(static_cast<size_t>(Pos - 1), 1);
  } else {
    return;
  }
  TFormula* formula = Formula;
  TTerm* parent = Parent;
  if (!Text.empty() || !parent) {
    NotifyChanged(formula);
    return;
  }
  // The text is gone: so is the term; the caret stays in the gap where it was.
  const int k = parent->IndexOfPart(this);
  std::unique_ptr<TTerm> self = parent->RemovePart(k);
  parent->Pos = 2 * k - 1;
  BecomeCurrent(parent);
  NotifyChanged(formula);
  // `self` (this term) is destroyed on return; nothing of it is used after here.
}

// The sequence that holds the text is rebuilt from markup: the run of digits
// and small Latin letters before the caret becomes the structure's first
// operand (the numerator, the base of a power, the degree of a root, the
// content of brackets or modulus: 3 and "\" begin a cube root), the run after
// the caret its second (the denominator, the radicand, the exponent). The
// whole row becomes one
// nested sequence, so that every part of the structure stays a single group
// in the markup. The caret goes where the pupil goes on typing: into the
// first empty part of the new structure (after 12 and "/" the denominator;
// the radicand of a root, never its degree), or just after the structure when
// those parts are filled.
void TSimpleTerm::InsertStructure(int kind) {
  const std::string_view keyword = InsertedKeyword(kind);
  TTerm* parent = Parent;
  if (keyword.empty() || !parent || parent->Kind() != TTermKind::Sost) return;
  TFormula* formula = Formula;
  const int k = parent->IndexOfPart(this), n = parent->Count();

  std::string before, after;
  for (int i = 1; i < k; ++i) before += "[" + parent->Part(i)->Markup() + "]";
  for (int i = k + 1; i <= n; ++i) after += "[" + parent->Part(i)->Markup() + "]";

  const int p = Clamp(Pos, 1, static_cast<int>(Text.size()) + 1);
  std::string left = Text.substr(0, static_cast<size_t>(p - 1));
  std::string right = Text.substr(static_cast<size_t>(p - 1));
  size_t a = left.size();
  while (a > 0 && IsOperandChar(left[a - 1])) --a;
  const std::string lo = left.substr(a);
  left.erase(a);
  size_t b = 0;
  while (b < right.size() && IsOperandChar(right[b])) ++b;
  const std::string ro = right.substr(0, b);
  right.erase(0, b);

  std::string group;
  if (kind == kInsertSkob || kind == kInsertModul) {
    group = "[" + std::string(keyword) + "[" + lo + "]]";
    right = ro + right;
  } else {
    group = "[" + std::string(keyword) + "[" + lo + "][" + ro + "]]";
  }
  const std::string leading = before + (p == 1 ? std::string() : "[" + left + "]");
  const std::string row = "[" + leading + group + "[" + right + "]" + after + "]";

  // Read once aside, at the same depth: a row too deep to read changes
  // nothing. The elements before the structure tell where it will stand.
  int index = 0;
  {
    TSostTerm trial(parent->Parent, formula);
    trial.Text = row;
    trial.ParseMarkup();
    TSostTerm elementsBefore(parent, formula);
    elementsBefore.Text = leading;
    elementsBefore.ParseMarkup();
    index = elementsBefore.Count() + 1;
  }
  parent->Text = row;
  parent->ParseMarkup();  // destroys this term: nothing of it is used below
  TTerm* nested = parent->Part(1);
  if (!nested) {
    parent->EnterCaret(true);
    NotifyChanged(formula);
    return;
  }
  parent->Pos = 2;
  TTerm* structure = nested->Part(index);
  if (!structure || structure->Text.compare(0, keyword.size(), keyword) != 0) {
    nested->EnterCaret(true);
  } else {
    int empty = FirstPartToFill(kind);
    while (empty <= structure->Count() && structure->Part(empty)->Count() > 0) ++empty;
    if (empty <= structure->Count()) {
      nested->Pos = 2 * index;
      structure->Pos = empty;
      structure->Part(empty)->EnterCaret(true);
    } else {
      nested->Pos = 2 * index + 1;
      BecomeCurrent(nested);
    }
  }
  NotifyChanged(formula);
}

}  // namespace vx
