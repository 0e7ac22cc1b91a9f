// TFormula: a formula answer held as markup text, term tree and variable list.
//
//   vx::TFormula f;
//   f.SetText("[drob[x][2]]0.001");   // markup, then an optional tolerance
//   f.Names;                          // {"x"}, sorted, lower case
//   f.Tolerance;                      // "0.001"
//   f.SetValue("x", 3);               // or f.Values[i] for f.Names[i]
//   double v = f.Evaluate();          // 1.5; errors are exceptions
//
// The markup: a sequence is "[E1][E2]..." ("[]" when empty); an element is a
// nested sequence, typed text, or a structure "drob[num][den]", "sqrt[deg][x]",
// "powr[base][exp]", "indx[base][sub]", "loga[base][arg]", "skob[x]",
// "modl[x]", "vect[x]", "intg[low][high][f]", "syst[[row1]][[row2]]". Texts
// are bytes of the Cyrillic code page; 0xE6 is the constant e, 0xE8 is pi.
//
// A formula refers to itself from its terms: it can be neither copied nor
// moved (hold it by unique_ptr; copy one with SetText(other.Text)).
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formula/model/StructureTerms.h"
#include "formula/model/Terms.h"

namespace vx {

// The window that shows a formula while it is being edited (the formula
// editor). Edits and caret moves tell it, so that it measures again and
// repaints; a formula that no editor shows has none.
class TFormulaView {
 public:
  virtual ~TFormulaView() = default;
  // After an edit: measure the tree again on the view's canvas and repaint.
  virtual void FormulaChanged(TFormula& formula) = 0;
  // The caret moved: repaint.
  virtual void CaretMoved(TFormula& formula) = 0;
};

class TFormula {
 public:
  TFormula();  // empty Names, no tree
  ~TFormula();
  TFormula(const TFormula&) = delete;
  TFormula& operator=(const TFormula&) = delete;

  // Replaces the tree: Tolerance := the characters after the last "]" (the
  // whole text when it has none); Text := text; Root reads the text; the names
  // are collected (every value 1); the caret goes to the start of Root
  // (its holder becomes Current). Markup nested deeper than kMaxTermDepth
  // raises EConvertError and leaves the formula empty. Unbalanced brackets
  // raise nothing: groups that never close are left out.
  void SetText(std::string_view text);
  // After an edit of the tree: Text := Root's markup alone (Tolerance keeps
  // what SetText found), names collected again; the view, if any, measures
  // again and repaints.
  void Changed();
  // Current := term; the view, if any, repaints.
  void SetCurrent(TTerm* term);
  // Current.InsertStructure(kind) (kInsertDrob...).
  void InsertStructure(int kind);
  // After a click put the caret in Current: every other term gets Pos 0,
  // and each term above Current gets the number of the part on the way down
  // (doubled in a sequence).
  void SyncCaretPath();
  // Draws the caret of Current.
  void DrawCaret(TFormulaCanvas& canvas);
  // Root measured on the canvas: its width and height.
  void GetSize(TFormulaCanvas& canvas, int& width, int& height);
  // Names := the variable names found in Text (sorted, without regard to
  // case; Cyrillic look-alikes read as their Latin letters; the digits before
  // a name are a number, "4a" names a), Values := 1 for each.
  void CollectNames();
  // Root's expression text with e and pi written out. Raises EVexloError for
  // integrals and systems.
  std::string GetExpression() const;
  // Parses the expression text with TvxParser on Names and Values and gives
  // its value rounded to double. Every error of the parser and of
  // GetExpression passes to the caller.
  double Evaluate() const;

  // Index in Names of a name (without regard to case), -1 when absent.
  int IndexOfName(std::string_view name) const;
  // Sets the value of a name; false when the formula has no such name.
  bool SetValue(std::string_view name, long double value);

  TTerm* Current = nullptr;  // the term that holds the caret
  std::string Text;          // the markup of the whole formula
  bool Editing = false;      // set by the formula editor's own formula only
  std::unique_ptr<TSostTerm> Root;
  std::vector<std::string> Names;
  std::vector<long double> Values;
  std::string Tolerance;
  TFormulaView* View = nullptr;  // the editor showing this formula, if any
};

// Whether the formula's tree holds the whole markup of `text`, the text it
// was just set from: its markup read back equals the text up to the last
// "]" (a blank markup reads whole). A group that never closes or a structure
// without its parts is dropped by SetText: "[sqrt(2)]" reads back as
// "[sqrt[][]]", not whole.
bool ReadsWhole(TFormula& formula, std::string_view text);

// The words that CollectNames never takes as names (functions and keywords).
bool IsReservedWord(std::string_view word);

}  // namespace vx
