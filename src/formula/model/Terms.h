// The term tree of a formula: TTerm, the base of every term, the sequence
// TSostTerm and the typed text TSimpleTerm. The structures (fraction, root,
// power...) are in StructureTerms.h.
//
// A term is made with its parent and its formula and owns its parts, numbered
// from 1 as in the markup. Every part of a structure is a TSostTerm; the
// elements of a TSostTerm are nested TSostTerms, TSimpleTerms or structures.
//
// Operations by concern: markup reading and writing and the expression text
// are in Terms.cpp and StructureTerms.cpp; layout and painting (Measure,
// Paint, DrawCaret) on the abstract TFormulaCanvas in TermsLayout.cpp and
// StructureLayout.cpp; editing (EnterCaret, CaretRight, CaretLeft, ClickAt,
// TypeChar, KeyDown, InsertStructure) in TermsEditing.cpp. The structures
// walk the caret with the base operations of TTerm.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formula/model/FormulaCanvas.h"

namespace vx {

class TFormula;

// Keys that KeyDown acts on.
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyDelete = 46;

// The structures the editor inserts (InsertStructure); no other kind is ever
// requested, and any other number does nothing.
inline constexpr int kInsertDrob = 0;   // fraction
inline constexpr int kInsertSkob = 2;   // round brackets
inline constexpr int kInsertModul = 3;  // absolute value
inline constexpr int kInsertSqrt = 4;   // root
inline constexpr int kInsertPower = 5;  // power

// Which class a term is (also the markup keyword of a structure).
enum class TTermKind : uint8_t {
  Sost,      // a sequence, no keyword
  Simple,    // typed text, no keyword
  Drob,      // "drob": 1 numerator, 2 denominator
  Skob,      // "skob": 1 content in round brackets
  Modul,     // "modl": 1 content between absolute-value bars
  Vector,    // "vect": 1 content with a bar over it
  Sqrt,      // "sqrt": 1 degree, 2 radicand
  Power,     // "powr": 1 base, 2 exponent
  Index,     // "indx": 1 base, 2 subscript
  Log,       // "loga": 1 base, 2 argument
  Integral,  // "intg": 1 and 2 the limits, 3 the integrand
  System,    // "syst": one part per row
};

// Terms nested deeper than this are refused (SetText raises EConvertError):
// every operation on the tree walks it recursively.
inline constexpr int kMaxTermDepth = 200;

class TTerm {
 public:
  // Raises EConvertError when the term would lie deeper than kMaxTermDepth.
  TTerm(TTerm* parent, TFormula* formula);
  virtual ~TTerm();
  TTerm(const TTerm&) = delete;
  TTerm& operator=(const TTerm&) = delete;

  virtual TTermKind Kind() const = 0;
  // Builds the parts from Text (the base does nothing).
  virtual void ParseMarkup() {}
  // The text for the expression parser (the base gives nothing).
  virtual std::string ExpressionText() const { return {}; }
  // The markup of the term; sequences and structures also store it in Text.
  virtual std::string Markup() { return {}; }

  // Layout and painting (TermsLayout.cpp, StructureLayout.cpp).
  // Computes Width, Height and Center for the canvas font; the base records
  // the font size in FontSize.
  virtual void Measure(TFormulaCanvas& canvas);
  // Draws the term with its top left corner at (x, y); the base records Left
  // and Top.
  virtual void Paint(TFormulaCanvas& canvas, int x, int y);
  // Draws the caret mark of the term that holds the caret (blue).
  virtual void DrawCaret(TFormulaCanvas&) {}

  // Editing (TermsEditing.cpp). The base gives the caret walk of the
  // structures: their Pos is the number of the part that holds the caret.
  // Puts the caret at the start or at the end of the term.
  virtual void EnterCaret(bool atStart);
  // One step right / left; a term that the caret leaves passes it to its parent.
  virtual void CaretRight();
  virtual void CaretLeft();
  // Puts the caret where the mouse is: the parts whose last painted
  // rectangle strictly holds the point get the click; when none does, the
  // term is entered at its start. TFormula::SyncCaretPath follows.
  virtual void ClickAt(int x, int y, TFormulaCanvas& canvas);
  // Inserts a typed character at the caret (below 32: ignored).
  virtual void TypeChar(char) {}
  // kKeyBackspace and kKeyDelete; other keys do nothing.
  virtual void KeyDown(int) {}
  // Inserts a structure (kInsertDrob...) at the caret.
  virtual void InsertStructure(int) {}

  // Whether the point lies strictly inside the last painted rectangle.
  bool StrictlyContains(int x, int y) const {
    return x > Left && x < Left + Width && y > Top && y < Top + Height;
  }

  // Parts, numbered 1 to Count().
  int Count() const { return static_cast<int>(Parts.size()); }
  TTerm* Part(int i) const;  // none outside 1..Count()
  TTerm* AddPart(std::unique_ptr<TTerm> part);
  TTerm* InsertPart(int i, std::unique_ptr<TTerm> part);  // becomes part i
  std::unique_ptr<TTerm> RemovePart(int i);
  void ClearParts() { Parts.clear(); }
  int IndexOfPart(const TTerm* part) const;  // 1..Count(), 0 when absent
  int Depth() const { return FDepth; }       // 0 for a term without parent

  std::string Text;  // the term's markup (a simple term: its typed text)
  int Left = 0, Top = 0;       // where the term was last painted
  int Width = 0, Height = 0;   // size from the last measuring
  int Center = 0;              // from Top to the line neighbours align on
  TTerm* Parent = nullptr;
  TFormula* Formula = nullptr;
  std::vector<std::unique_ptr<TTerm>> Parts;
  int Pos = 0;       // caret position inside the term, 0 when not in it
  int FontSize = 0;  // font size recorded by measuring, used by painting

 private:
  int FDepth = 0;
};

// A sequence: its elements laid out in a row. Markup "[M1][M2]...", "[]" when empty.
class TSostTerm : public TTerm {
 public:
  using TTerm::TTerm;
  TTermKind Kind() const override { return TTermKind::Sost; }
  void ParseMarkup() override;
  std::string ExpressionText() const override;
  std::string Markup() override;

  void Measure(TFormulaCanvas& canvas) override;
  void Paint(TFormulaCanvas& canvas, int x, int y) override;
  void DrawCaret(TFormulaCanvas& canvas) override;
  // Pos 2k + 1 is the gap after element k; 2k means inside element k.
  void EnterCaret(bool atStart) override;
  void CaretRight() override;
  void CaretLeft() override;
  void TypeChar(char ch) override;
  void KeyDown(int key) override;
  void InsertStructure(int kind) override;

 private:
  void RemoveEmptyStructure();
};

// A run of typed characters; Text is the text itself.
class TSimpleTerm : public TTerm {
 public:
  using TTerm::TTerm;
  TTermKind Kind() const override { return TTermKind::Simple; }
  std::string ExpressionText() const override;
  std::string Markup() override { return Text; }

  void Measure(TFormulaCanvas& canvas) override;
  void Paint(TFormulaCanvas& canvas, int x, int y) override;
  void DrawCaret(TFormulaCanvas& canvas) override;
  // Pos p: the caret stands before character p (1 to length + 1).
  void EnterCaret(bool atStart) override;
  void CaretRight() override;
  void CaretLeft() override;
  void ClickAt(int x, int y, TFormulaCanvas& canvas) override;
  void TypeChar(char ch) override;
  void KeyDown(int key) override;
  // Rebuilds the row around the caret: the operands next to it move into
  // the new structure (see TermsEditing.cpp).
  void InsertStructure(int kind) override;

  // The width of each character as drawn at FontSize (the same widths for
  // measuring, painting, the caret and clicks).
  std::vector<int> GlyphWidths(TFormulaCanvas& canvas) const;
};

// The element that the content of a markup group stands for: a nested
// sequence (content beginning with "["), a structure (content beginning with
// a keyword), nothing (first four characters blank, empty content included)
// or a simple term. The element gets Text = content and reads itself.
std::unique_ptr<TTerm> NewElement(std::string_view content, TTerm* parent, TFormula* formula);

// Blank in the sense of the markup: characters up to and including ' '.
bool IsBlankText(std::string_view s);

}  // namespace vx
