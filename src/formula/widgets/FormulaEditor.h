// TfmFormulaEditor: the pupil's formula editor, a small modal window
// "Редактор формул" with its own formula painted with a caret. Keys, the
// buttons and mouse clicks become edits of the term tree:
//   digits, signs and letters are typed where the caret is ("e" is the
//   constant e, "[" "]" are kept as "{" "}", "<" ">" as their signs);
//   "/" a fraction, "^" a power, "\" a root, and the buttons for fraction,
//   power, root, modulus, brackets and pi;
//   arrows move the caret, Backspace deletes to the left and Delete to the
//   right, a click puts the caret under the mouse; Ctrl+A selects the whole
//   formula (typing or a structure replaces it, Delete or Backspace takes
//   it away, other keys and clicks drop the selection); Enter closes with
//   OK, Escape cancels;
//   Ctrl+Z takes the last edit back, Ctrl+Y (or Ctrl+Shift+Z) makes it again;
//   Ctrl+C shows the markup.
// A host adds letter buttons to the letter bar TBar (the points of a drawing).
//
//   vx::TfmFormulaEditor editor;
//   editor.TBar->AddLetter("AB");
//   if (editor.Edit(answer) == vx::kFormulaOk) answer.SetText(editor.Formula->Text);
//
// Letters typed with the Russian keyboard layout are taken as the Latin
// characters of the same keys, as if the window had switched the layout.
#pragma once
#include <QDialog>
#include <QToolBar>

#include <memory>
#include <string>
#include <vector>

#include "formula/model/Formula.h"
#include "platform/Canvas.h"

class QFrame;
class QTextEdit;
class QToolButton;

namespace vx {

class TfmFormulaEditor;

// Results of Edit.
inline constexpr int kFormulaOk = 1;
inline constexpr int kFormulaCancel = 2;

// The bar of letter buttons; each button types its caption.
class TBar : public QToolBar {
  Q_OBJECT
 public:
  TBar(TfmFormulaEditor* editor, QWidget* parent);
  QToolButton* AddLetter(const std::string& caption);  // caption in the code page

 private:
  TfmFormulaEditor* FEditor;
};

class TfmFormulaEditor : public QDialog, public TFormulaView {
  Q_OBJECT
 public:
  explicit TfmFormulaEditor(QWidget* parent = nullptr);
  ~TfmFormulaEditor() override;

  // Copies the formula's text into the editor's own formula and shows the
  // window modally. Gives kFormulaOk, kFormulaCancel, or 0 when the window
  // was closed otherwise. The caller reads Formula->Text after kFormulaOk.
  int Edit(const TFormula& formula);

  // Where the formula is painted on the window.
  int FormulaLeft() const { return 10; }
  int FormulaTop() const;

  // Handlers, also for tests and hosts.
  void FormKeyPress(char ch);  // a typed character (code page)
  void FormKeyDown(int key, bool ctrl);  // a key (Windows key code: 37 to 40 arrows, 8, 46...)
  void FormMouseDown(int x, int y);
  // Takes back the last edit / makes the last edit taken back again, with the
  // caret where it was; false when there is none.
  bool Undo();
  bool Redo();
  void bt0Click(const QToolButton* sender);  // types the button's caption
  void btDrobClick();
  void btPowerClick();
  void btSqrtClick();
  void btAbsClick();
  void btSkobClick();
  void btPiClick();
  void btHelpClick();
  void btOKClick();
  void Memo1MouseDown();
  // Whether Ctrl+A has selected the whole formula.
  bool AllSelected() const { return FAllSelected; }

  // TFormulaView: measure again / repaint.
  void FormulaChanged(TFormula& formula) override;
  void CaretMoved(TFormula& formula) override;

  std::unique_ptr<TFormula> Formula;  // the formula being edited (Editing set)
  TFont FormulaFont;                  // "Times New Roman", 23 pixels high

  QFrame* Panel1 = nullptr;
  QToolBar* ToolBar1 = nullptr;
  QToolBar* ToolBar2 = nullptr;
  vx::TBar* TBar = nullptr;
  QToolButton* ToolButton1 = nullptr;  // "0" ... ToolButton10 "9"
  QToolButton* ToolButton2 = nullptr;
  QToolButton* ToolButton3 = nullptr;
  QToolButton* ToolButton4 = nullptr;
  QToolButton* ToolButton5 = nullptr;
  QToolButton* ToolButton6 = nullptr;
  QToolButton* ToolButton7 = nullptr;
  QToolButton* ToolButton8 = nullptr;
  QToolButton* ToolButton9 = nullptr;
  QToolButton* ToolButton10 = nullptr;
  QToolButton* ToolButton12 = nullptr;  // "  ,  "
  QToolButton* ToolButton11 = nullptr;  // "+"
  QToolButton* ToolButton13 = nullptr;  // "-"
  QToolButton* ToolButton14 = nullptr;  // "*"
  QToolButton* btDrob = nullptr;
  QToolButton* btPower = nullptr;
  QToolButton* btSqrt = nullptr;
  QToolButton* btAbs = nullptr;
  QToolButton* btSkob = nullptr;
  QToolButton* btPi = nullptr;
  QToolButton* btHelp = nullptr;
  QToolButton* btOK = nullptr;
  QTextEdit* Memo1 = nullptr;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  QToolButton* TypingButton(QToolBar* bar, const char* name, const QString& caption);
  QToolButton* IconButton(const char* name, const char* icon, const QString& caption,
                          const QString& hint);
  void LayOut();
  // Runs an edit; an edit that fails (a formula nested too deep) only beeps.
  template <class F>
  void Guarded(F&& edit);
  // Makes the window large enough for the formula (never smaller).
  void FitFormula();
  void InsertStructure(int kind);
  // Ends a selection of the whole formula, taking the formula away when
  // remove is set; false when nothing was selected.
  bool DropSelection(bool remove);
  bool FAllSelected = false;

  TBitmap FMeasureBitmap;  // a canvas with the formula font for measuring between paints

  // The edit history since the editor opened: the formula as it was before each edit.
  struct TSnapshot {
    std::string Text;
    std::vector<int> Caret;  // the way down to the caret's term, then its Pos
  };
  TSnapshot Snapshot() const;
  void Restore(const TSnapshot& s);
  bool StepHistory(std::vector<TSnapshot>& from, std::vector<TSnapshot>& to);
  std::vector<TSnapshot> FUndoStack, FRedoStack;
  bool FHistoryMoved = false;  // the edit under way was an undo or a redo
};

// The Latin character on the key that gives a Cyrillic letter in the Russian
// layout (й -> q, Х -> {, ...); other characters are given back unchanged.
char16_t LatinOfRussianKey(char16_t ch);

}  // namespace vx
