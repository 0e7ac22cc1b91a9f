// The term tree of a formula: TTerm, the base of every term, the sequence
// TSostTerm and the typed text TSimpleTerm. The structures (fraction, root,
// power...) are in StructureTerms.h.
//
// A term is made with its parent and its formula and owns its parts, numbered
// from 1 as in the markup. Every part of a structure is a TSostTerm; the
// elements of a TSostTerm are nested TSostTerms, TSimpleTerms or structures.
//
// Operations by concern: markup reading and writing and the expression text
// are here and in StructureTerms.*. Layout and painting (Measure, Paint,
// DrawCaret) and editing (EnterCaret, CaretRight, CaretLeft, ClickAt,
// TypeChar, KeyDown, InsertStructure) belong to the same classes as further
// virtual operations, each concern in files of its own in this library; the
// structures share the caret walking through TStructureTerm.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class TFormula;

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

  // Parts, numbered 1 to Count().
  int Count() const { return static_cast<int>(Parts.size()); }
  TTerm* Part(int i) const;  // none outside 1..Count()
  TTerm* AddPart(std::unique_ptr<TTerm> part);
  TTerm* InsertPart(int i, std::unique_ptr<TTerm> part);  // becomes part i
  std::unique_ptr<TTerm> RemovePart(int i);
  void ClearParts() { Parts.clear(); }
  int IndexOfPart(const TTerm* part) const;  // 1..Count(), 0 when absent
  int Depth() const { return Depth_; }       // 0 for a term without parent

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
  int Depth_ = 0;
};

// A sequence: its elements laid out in a row. Markup "[M1][M2]...", "[]" when empty.
class TSostTerm : public TTerm {
 public:
  using TTerm::TTerm;
  TTermKind Kind() const override { return TTermKind::Sost; }
  void ParseMarkup() override;
  std::string ExpressionText() const override;
  std::string Markup() override;
};

// A run of typed characters; Text is the text itself.
class TSimpleTerm : public TTerm {
 public:
  using TTerm::TTerm;
  TTermKind Kind() const override { return TTermKind::Simple; }
  std::string ExpressionText() const override;
  std::string Markup() override { return Text; }
};

// The element that the content of a markup group stands for: a nested
// sequence (content beginning with "["), a structure (content beginning with
// a keyword), nothing (first four characters blank, empty content included)
// or a simple term. The element gets Text = content and reads itself.
std::unique_ptr<TTerm> NewElement(std::string_view content, TTerm* parent, TFormula* formula);

// Blank in the sense of the markup: characters up to and including ' '.
bool IsBlankText(std::string_view s);

}  // namespace vx
