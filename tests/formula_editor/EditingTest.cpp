// Editing the term tree: the caret walk, typing, deleting, inserting
// structures and clicking (on a canvas with exact metrics).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FakeCanvas.h"
#include "formula/model/Formula.h"
#include "platform/Errors.h"

namespace vx {
namespace {

using test::FakeCanvas;

// Where the caret is: in a text 'ab|c', in a sequence its groups with "|"
// at the gap, e.g. [x]|[y].
std::string Caret(const TFormula& f) {
  const TTerm* t = f.Current;
  if (!t) return "none";
  if (t->Kind() == TTermKind::Simple) {
    std::string s = t->Text;
    s.insert(static_cast<size_t>(std::max(0, t->Pos - 1)), "|");
    return "'" + s + "'";
  }
  std::string out;
  for (int i = 1; i <= t->Count(); ++i) {
    if (2 * i - 1 == t->Pos) out += "|";
    out += "[" + t->Part(i)->Markup() + "]";
  }
  if (t->Pos == 2 * t->Count() + 1) out += "|";
  return out;
}

// Every term above Current names the way down in its Pos; every other term
// has Pos 0.
void ExpectCaretPath(const TFormula& f) {
  std::vector<const TTerm*> path;
  for (const TTerm* t = f.Current; t; t = t->Parent) path.push_back(t);
  ASSERT_EQ(path.back(), f.Root.get()) << "Current lies in the tree";
  for (size_t i = 1; i < path.size(); ++i) {
    const TTerm* parent = path[i];
    int k = parent->IndexOfPart(path[i - 1]);
    EXPECT_EQ(parent->Pos, parent->Kind() == TTermKind::Sost ? 2 * k : k);
  }
  struct Walk {
    static void Others(const TTerm& t, const std::vector<const TTerm*>& path) {
      if (std::find(path.begin(), path.end(), &t) == path.end()) {
        EXPECT_EQ(t.Pos, 0) << t.Text;
      }
      for (const auto& p : t.Parts) Others(*p, path);
    }
  };
  Walk::Others(*f.Root, path);
}

void TypeText(TFormula& f, const std::string& s) {
  for (char c : s) f.Current->TypeChar(c);
}

TEST(CaretWalk, ThroughAFractionAndAroundBothEnds) {
  TFormula f;
  f.SetText("[x][drob[1][2]][y]");
  EXPECT_EQ(Caret(f), "'|x'");
  const std::vector<std::string> right = {
      "'x|'", "[x]|[drob[1][2]][y]", "'|1'", "'1|'", "'|2'", "'2|'", "[x][drob[1][2]]|[y]",
      "'|y'", "'y|'",
      "|[x][drob[1][2]][y]",  // the outer gap next to text: only by wrapping
      "'|x'"};
  for (const auto& expected : right) {
    f.Current->CaretRight();
    EXPECT_EQ(Caret(f), expected);
    ExpectCaretPath(f);
  }
  const std::vector<std::string> left = {
      "[x][drob[1][2]][y]|", "'y|'", "'|y'", "[x][drob[1][2]]|[y]", "'2|'",
      "'|2'", "'1|'", "'|1'", "[x]|[drob[1][2]][y]", "'x|'", "'|x'"};
  for (const auto& expected : left) {
    f.Current->CaretLeft();
    EXPECT_EQ(Caret(f), expected);
    ExpectCaretPath(f);
  }
}

TEST(CaretWalk, EmptyFormulaAndEmptyParts) {
  TFormula f;
  f.SetText("[]");
  f.Current->CaretRight();
  EXPECT_EQ(Caret(f), "|");
  f.Current->CaretLeft();
  EXPECT_EQ(Caret(f), "|");

  f.SetText("[drob[][]]");
  EXPECT_EQ(Caret(f), "|[drob[][]]");
  f.Current->CaretRight();
  EXPECT_EQ(f.Current, f.Root->Part(1)->Part(1)) << "the empty numerator";
  f.Current->CaretRight();
  EXPECT_EQ(f.Current, f.Root->Part(1)->Part(2)) << "the empty denominator";
  f.Current->CaretRight();
  EXPECT_EQ(Caret(f), "[drob[][]]|");
  ExpectCaretPath(f);
}

TEST(CaretWalk, AStructureWithoutPartsIsSteppedOver) {
  TFormula f;
  f.SetText("[x][syst][y]");
  f.Current->CaretRight();
  f.Current->CaretRight();
  EXPECT_EQ(Caret(f), "[x]|[syst][y]");
  f.Current->CaretRight();
  EXPECT_EQ(Caret(f), "[x][syst]|[y]");
  ExpectCaretPath(f);
  f.Current->CaretLeft();
  EXPECT_EQ(Caret(f), "[x]|[syst][y]");
  ExpectCaretPath(f);
}

TEST(Typing, TextGapsAndControlCharacters) {
  TFormula f;
  f.SetText("");
  TypeText(f, "12");
  EXPECT_EQ(f.Text, "[12]");
  EXPECT_EQ(Caret(f), "'12|'");
  f.Current->TypeChar('\t');
  f.Current->TypeChar('\x01');
  EXPECT_EQ(f.Text, "[12]") << "characters below 32 are ignored";
  f.Current->CaretLeft();
  TypeText(f, "+");
  EXPECT_EQ(f.Text, "[1+2]");

  // In a gap between two structures the character starts a new text.
  f.SetText("[drob[1][2]][drob[3][4]]");
  for (int i = 0; i < 5; ++i) f.Current->CaretRight();
  ASSERT_EQ(Caret(f), "[drob[1][2]]|[drob[3][4]]");
  TypeText(f, "+x");
  EXPECT_EQ(f.Text, "[drob[1][2]][+x][drob[3][4]]");
  EXPECT_EQ(Caret(f), "'+x|'");
  EXPECT_EQ(f.Names, std::vector<std::string>{"x"}) << "the names follow every edit";
  ExpectCaretPath(f);
}

TEST(Typing, TheEditedTextIsTheMarkupAlone) {
  TFormula f;
  f.SetText("[x]0.01");
  f.Current->CaretRight();
  TypeText(f, "1");
  EXPECT_EQ(f.Text, "[x1]");
}

TEST(Deleting, BackspaceAndDelete) {
  TFormula f;
  f.SetText("[ab]");
  f.Current->KeyDown(kKeyBackspace);
  EXPECT_EQ(f.Text, "[ab]") << "Backspace at the start of a text does nothing";
  f.Current->KeyDown(kKeyDelete);
  EXPECT_EQ(f.Text, "[b]");
  f.Current->KeyDown(kKeyDelete);
  EXPECT_EQ(f.Text, "[]") << "the emptied text is removed";
  EXPECT_EQ(Caret(f), "|");
  ExpectCaretPath(f);

  f.SetText("[ab]");
  f.Current->CaretRight();
  f.Current->CaretRight();
  f.Current->KeyDown(kKeyDelete);
  EXPECT_EQ(f.Text, "[ab]") << "Delete at the end of a text does nothing";
  f.Current->KeyDown(kKeyBackspace);
  EXPECT_EQ(f.Text, "[a]");
  f.Current->KeyDown(65);
  EXPECT_EQ(f.Text, "[a]") << "other keys do nothing";

  // Backspace in the gap after a fraction deletes the whole fraction.
  f.SetText("[x][drob[1][2]]");
  f.Current->CaretLeft();  // wraps to the end
  ASSERT_EQ(Caret(f), "[x][drob[1][2]]|");
  f.Current->KeyDown(kKeyBackspace);
  EXPECT_EQ(f.Text, "[x]");
  EXPECT_EQ(Caret(f), "[x]|");
  ExpectCaretPath(f);

  // Delete in the gap before a fraction deletes it too.
  f.SetText("[drob[1][2]][y]");
  ASSERT_EQ(Caret(f), "|[drob[1][2]][y]");
  f.Current->KeyDown(kKeyDelete);
  EXPECT_EQ(f.Text, "[y]");

  // The text between two structures: deleting its last character leaves the gap.
  f.SetText("[drob[1][2]][z][drob[3][4]]");
  for (int i = 0; i < 7; ++i) f.Current->CaretRight();
  ASSERT_EQ(Caret(f), "'z|'");
  f.Current->KeyDown(kKeyBackspace);
  EXPECT_EQ(f.Text, "[drob[1][2]][drob[3][4]]");
  EXPECT_EQ(Caret(f), "[drob[1][2]]|[drob[3][4]]");
  ExpectCaretPath(f);
}

// Backspace in a structure whose parts are all empty takes it away; a
// structure with something in it stays.
TEST(DeleteKeys, BackspaceInAnEmptyStructureRemovesIt) {
  for (int kind : {kInsertDrob, kInsertSkob, kInsertModul, kInsertSqrt, kInsertPower}) {
    SCOPED_TRACE(kind);
    TFormula f;
    f.SetText("");
    TypeText(f, "a+");
    f.InsertStructure(kind);
    ASSERT_NE(f.Text, "[a+]");
    f.Current->KeyDown(kKeyBackspace);
    EXPECT_EQ(Caret(f), "[a+]|");
    ExpectCaretPath(f);
    TypeText(f, "b");
    EXPECT_EQ(f.Text.find("[a+]"), 1u) << f.Text;
    EXPECT_NE(f.Text.find("b"), std::string::npos) << f.Text;
  }
  TFormula f;
  f.SetText("[drob[][2]]");
  f.Current->CaretRight();
  ASSERT_EQ(f.Current, f.Root->Part(1)->Part(1));
  f.Current->KeyDown(kKeyBackspace);  // the caret at the start of the empty numerator
  EXPECT_EQ(f.Text, "[drob[][2]]") << "a denominator is kept";
  f.SetText("");
  f.InsertStructure(kInsertDrob);
  f.Current->KeyDown(kKeyBackspace);
  EXPECT_EQ(f.Text, "[]");
  EXPECT_EQ(f.Current, f.Root.get());
}

TEST(InsertStructure, TheOperandsNextToTheCaretMoveIn) {
  struct InsertCase {
    std::string typed;
    int caretLeft;  // arrow presses to the left after typing
    int kind;
    std::string markup;
    int caretPart;  // the part of the new structure that gets the caret, 0: the gap after it
  };
  const std::vector<InsertCase> cases = {
      {"12", 0, kInsertDrob, "[[drob[12][]]]", 2},
      {"a+b", 0, kInsertDrob, "[[a+][drob[b][]]]", 2},  // only the run b
      {"x", 0, kInsertPower, "[[powr[x][]]]", 2},
      {"2x", 0, kInsertSqrt, "[[sqrt[2x][]]]", 2},      // the run before the caret is the degree
      {"x+1", 3, kInsertSqrt, "[[sqrt[][x]][+1]]", 0},  // the run after the caret is the radicand
      {"2x", 0, kInsertSkob, "[[skob[2x]]]", 0},
      {"ab+c", 3, kInsertModul, "[[modl[a]][b+c]]", 0},  // the right run goes back to the text
      {"12+34", 1, kInsertDrob, "[[12+][drob[3][4]]]", 0},
      {"x+1", 3, kInsertPower, "[[powr[][x]][+1]]", 1},  // at the start: no left text
      {"AB", 0, kInsertDrob, "[[AB][drob[][]]]", 1},     // capitals are no operand
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed + " " + std::to_string(c.kind));
    TFormula f;
    f.SetText("");
    TypeText(f, c.typed);
    for (int i = 0; i < c.caretLeft; ++i) f.Current->CaretLeft();
    f.InsertStructure(c.kind);
    EXPECT_EQ(f.Text, c.markup);
    ExpectCaretPath(f);
    // The row is one nested sequence holding the new structure.
    const TTerm* row = f.Root->Part(1);
    ASSERT_EQ(f.Root->Count(), 1);
    int at = 1;
    while (at <= row->Count() && row->Part(at)->Kind() == TTermKind::Simple) ++at;
    ASSERT_LE(at, row->Count());
    const TTerm* structure = row->Part(at);
    if (c.caretPart > 0) {
      EXPECT_EQ(f.Current, structure->Part(c.caretPart));
    } else {
      EXPECT_EQ(f.Current, row);
      EXPECT_EQ(row->Pos, 2 * at + 1);
    }
    // The markup reads back into the same tree.
    TFormula g;
    g.SetText(f.Text);
    EXPECT_EQ(g.Root->Markup(), f.Root->Markup());
  }
}

TEST(InsertStructure, TypingGoesOnWhereThePupilExpects) {
  struct TypedCase {
    std::string before, after;
    int kind;
    std::string markup;
  };
  const std::vector<TypedCase> cases = {
      {"x", "2", kInsertPower, "[[powr[x][2]]]"},
      {"12", "3", kInsertDrob, "[[drob[12][3]]]"},
      {"", "3", kInsertSqrt, "[sqrt[][3]]"},  // typing 3 after the root makes no cube root
      {"3", "8", kInsertSqrt, "[[sqrt[3][8]]]"},  // typing 3 before it does
      {"2+3", "8", kInsertSqrt, "[[2+][sqrt[3][8]]]"},
      {"a+b", "c", kInsertDrob, "[[a+][drob[b][c]]]"},
      {"2x", "+1", kInsertSkob, "[[skob[2x]][+1]]"},
  };
  for (const auto& c : cases) {
    TFormula f;
    f.SetText("");
    TypeText(f, c.before);
    f.InsertStructure(c.kind);
    TypeText(f, c.after);
    EXPECT_EQ(f.Text, c.markup) << c.before << " " << c.after;
  }
}

TEST(InsertStructure, InAGapTheCaretGoesIntoTheFirstPart) {
  TFormula f;
  f.SetText("");
  f.InsertStructure(kInsertDrob);
  EXPECT_EQ(f.Text, "[drob[][]]");
  EXPECT_EQ(f.Current, f.Root->Part(1)->Part(1));
  TypeText(f, "1");
  f.Current->CaretRight();  // out of the numerator into the denominator
  TypeText(f, "2");
  EXPECT_EQ(f.Text, "[drob[1][2]]");
  EXPECT_DOUBLE_EQ(f.Evaluate(), 0.5);

  for (int kind : {kInsertSkob, kInsertModul, kInsertPower}) {
    f.SetText("");
    f.InsertStructure(kind);
    EXPECT_EQ(f.Current, f.Root->Part(1)->Part(1)) << kind;
  }
  // A root: the caret waits in the radicand; the degree is reached by moving there.
  f.SetText("");
  f.InsertStructure(kInsertSqrt);
  EXPECT_EQ(f.Current, f.Root->Part(1)->Part(2));
  ExpectCaretPath(f);
  TypeText(f, "9");
  EXPECT_EQ(f.Text, "[sqrt[][9]]");
  EXPECT_DOUBLE_EQ(f.Evaluate(), 3);
  f.Current->CaretLeft();
  f.Current->CaretLeft();  // out of the radicand into the degree
  TypeText(f, "3");
  EXPECT_EQ(f.Text, "[sqrt[3][9]]");
  f.SetText("[x]");
  f.InsertStructure(1);
  f.InsertStructure(6);
  f.InsertStructure(-1);
  EXPECT_EQ(f.Text, "[x]") << "kinds the editor never asks for do nothing";
}

TEST(InsertStructure, TooDeepIsRefusedAndChangesNothing) {
  TFormula f;
  f.SetText("");
  std::string before;
  bool refused = false;
  for (int i = 0; i < 200 && !refused; ++i) {
    before = f.Text;
    try {
      f.InsertStructure(kInsertDrob);
    } catch (const EConvertError&) {
      refused = true;
    }
  }
  ASSERT_TRUE(refused);
  EXPECT_EQ(f.Root->Markup(), before);
  ExpectCaretPath(f);
  EXPECT_THROW(TypeText(f, "1"), EConvertError) << "too deep for a text as well";
  EXPECT_EQ(f.Root->Markup(), before);

  // Rebuilding a row around a text deep down.
  std::string deep;
  for (int i = 0; i < 99; ++i) deep += "[skob";
  deep += "[x]";
  for (int i = 0; i < 99; ++i) deep += "]";
  f.SetText(deep);
  TTerm* x = f.Root.get();
  while (x->Count() > 0) x = x->Part(1);
  ASSERT_EQ(x->Text, "x");
  x->EnterCaret(false);
  f.SyncCaretPath();
  const std::string markup = f.Root->Markup();
  EXPECT_THROW(f.InsertStructure(kInsertDrob), EConvertError);
  EXPECT_EQ(f.Root->Markup(), markup);
  EXPECT_EQ(f.Current, x);
  TypeText(f, "y");
  EXPECT_EQ(x->Text, "xy") << "the text is still there and editable";
}

TEST(Clicking, CaretLandsAfterTheCharacterUnderTheMouse) {
  TFormula f;
  f.SetText("[a*b-c]");
  FakeCanvas canvas;
  f.Root->Measure(canvas);
  f.Root->Paint(canvas, 0, 0);
  // Widths: a 13, "*" 12, b 13, "-" 12 (as "+"), c 13.
  struct ClickCase {
    int x;
    std::string caret;
  };
  const std::vector<ClickCase> clicks = {
      {1, "'a|*b-c'"},   {13, "'a|*b-c'"},  {20, "'a*|b-c'"},  // right of the dot
      {45, "'a*b-|c'"},  // right of the minus
      {62, "'a*b-c|'"},
  };
  for (const auto& c : clicks) {
    f.Root->ClickAt(c.x, 12, canvas);
    f.SyncCaretPath();
    EXPECT_EQ(Caret(f), c.caret) << c.x;
    ExpectCaretPath(f);
  }
  EXPECT_EQ(canvas.Font(), FakeCanvas().Font());
}

TEST(Clicking, IntoPartsAndOutside) {
  TFormula f;
  f.SetText("[x][drob[1][22]]");
  FakeCanvas canvas;
  f.Root->Measure(canvas);
  f.Root->Paint(canvas, 10, 10);
  // The denominator "22" stands at (10 + 13 + 2, 10 + 25).
  f.Root->ClickAt(10 + 13 + 2 + 13, 10 + 30, canvas);
  f.SyncCaretPath();
  EXPECT_EQ(Caret(f), "'22|'");
  ExpectCaretPath(f);
  EXPECT_EQ(f.Root->Pos, 4);

  // Outside everything: the start of the formula.
  f.Root->ClickAt(500, 500, canvas);
  f.SyncCaretPath();
  EXPECT_EQ(Caret(f), "'|x'");
  ExpectCaretPath(f);

  // A click beyond a text's end stays inside it.
  f.SetText("[x]");
  f.Root->Measure(canvas);
  f.Root->Paint(canvas, 0, 0);
  f.Root->Part(1)->ClickAt(1000, 5, canvas);
  EXPECT_EQ(f.Current->Pos, 2);
}

}  // namespace
}  // namespace vx

namespace vx {
namespace {

// Long runs of mixed edits from several formulas (a fixed seed): the caret
// path stays consistent, the text follows the tree and reads back into it.
TEST(EditingRuns, MixedEditsKeepTheTreeConsistent) {
  const char* const starts[] = {"", "[x][drob[1][2]][y]", "[syst[[x=1]][[y]]][intg[0][1][x]]",
                                "[drob[1]", "[[powr[x][2]][+1]]0.01", "[loga[2][x]][vect[AB]][indx[a][1]]"};
  const char typed[] = "ab1+-*=x ";
  const int kinds[] = {kInsertDrob, kInsertSkob, kInsertModul, kInsertSqrt, kInsertPower};
  unsigned seed = 12345;
  auto next = [&seed](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (const char* start : starts) {
    SCOPED_TRACE(start);
    TFormula f;
    f.SetText(start);
    FakeCanvas canvas;
    for (int step = 0; step < 400; ++step) {
      switch (next(7)) {
        case 0: f.Current->CaretRight(); break;
        case 1: f.Current->CaretLeft(); break;
        case 2: f.Current->TypeChar(typed[next(sizeof typed - 1)]); break;
        case 3: f.Current->KeyDown(next(2) ? kKeyBackspace : kKeyDelete); break;
        case 4: f.InsertStructure(kinds[next(5)]); break;
        case 5: {
          f.Root->Measure(canvas);
          f.Root->Paint(canvas, 0, 0);
          f.Root->ClickAt(static_cast<int>(next(static_cast<unsigned>(f.Root->Width + 10))),
                          static_cast<int>(next(static_cast<unsigned>(f.Root->Height + 10))), canvas);
          f.SyncCaretPath();
          break;
        }
        default: f.Current->TypeChar(typed[next(3)]); break;
      }
      ASSERT_NO_FATAL_FAILURE(ExpectCaretPath(f)) << "step " << step;
      const TTerm* c = f.Current;
      if (c->Kind() == TTermKind::Sost) {
        ASSERT_EQ(c->Pos % 2, 1);
      } else {
        ASSERT_EQ(c->Kind(), TTermKind::Simple);
        ASSERT_LE(c->Pos, static_cast<int>(c->Text.size()) + 1);
      }
    }
    f.Changed();
    EXPECT_EQ(f.Text, f.Root->Markup());
    TFormula g;
    g.SetText(f.Text);
    EXPECT_EQ(g.Text, f.Text);
  }
}

}  // namespace
}  // namespace vx
