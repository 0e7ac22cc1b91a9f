// The structures of a formula: terms with a markup keyword and parts that are
// sequences (TSostTerm). Their markup is the keyword followed by the parts'
// markups, e.g. "drob[1][2]" for one half. Their layout and painting are in
// StructureLayout.cpp; they walk the caret with the base operations of TTerm.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "formula/model/Terms.h"

namespace vx {

class TStructureTerm : public TTerm {
 public:
  using TTerm::TTerm;
  // The four-letter markup keyword.
  virtual std::string_view Keyword() const = 0;
  // Parts of a complete structure (a system: 0, it has any number of rows).
  virtual int PartCount() const = 0;

  // Reads Text: the keyword, then PartCount() - 1 balanced groups, each one
  // part, and the rest as the last part. Parts that the text lacks (a group
  // that never closes, a text shorter than the keyword) are left empty.
  void ParseMarkup() override;
  // The keyword and the parts' markups; a part other than the last that holds
  // several elements is wrapped into one group, so that it reads back whole.
  std::string Markup() override;

 protected:
  // The expression text of part i ("" for a part that is missing).
  std::string PartExpression(int i) const;
};

class TDrobTerm : public TStructureTerm {  // fraction: 1 numerator, 2 denominator
 public:
  using TStructureTerm::TStructureTerm;
  TTermKind Kind() const override { return TTermKind::Drob; }
  std::string_view Keyword() const override { return "drob"; }
  int PartCount() const override { return 2; }
  std::string ExpressionText() const override;
  void Measure(TFormulaCanvas& canvas) override;
  void Paint(TFormulaCanvas& canvas, int x, int y) override;
};

class TSkobTerm : public TStructureTerm {  // round brackets around part 1
 public:
  using TStructureTerm::TStructureTerm;
  TTermKind Kind() const override { return TTermKind::Skob; }
  std::string_view Keyword() const override { return "skob"; }
  int PartCount() const override { return 1; }
  std::string ExpressionText() const override;
  void Measure(TFormulaCanvas& canvas) override;
  void Paint(TFormulaCanvas& canvas, int x, int y) override;
};

class TModulTerm : public TStructureTerm {  // absolute value of part 1
 public:
  using TStructureTerm::TStructureTerm;
  TTermKind Kind() const override { return TTermKind::Modul; }
  std::string_view Keyword() const override { return "modl"; }
  int PartCount() const override { return 1; }
  std::string ExpressionText() const override;
  void Measure(TFormulaCanvas& canvas) override;
  void Paint(TFormulaCanvas& canvas, int x, int y) override;
};

class TVectorTerm : public TStructureTerm {  // part 1 with a bar over it; no value
 public:
  using TStructureTerm::TStructureTerm;
  TTermKind Kind() const override { return TTermKind::Vector; }
  std::string_view Keyword() const override { return "vect"; }
  int PartCount() const override { return 1; }
  std::string ExpressionText() const override { return {}; }
  void Measure(TFormulaCanvas& canvas) override;
  void Paint(TFormulaCanvas& canvas, int x, int y) override;
};

class TSqrtTerm : public TStructureTerm {  // root: 1 degree (blank is 2), 2 radicand
 public:
  using TStructureTerm::TStructureTerm;
  TTermKind Kind() const override { return TTermKind::Sqrt; }
  std::string_view Keyword() const override { return "sqrt"; }
  int PartCount() const override { return 2; }
  std::string ExpressionText() const override;
  void Measure(TFormulaCanvas& canvas) override;
  void Paint(TFormulaCanvas& canvas, int x, int y) override;
};

class TPowerTerm : public TStructureTerm {  // 1 base, 2 exponent
 public:
  using TStructureTerm::TStructureTerm;
  TTermKind Kind() const override { return TTermKind::Power; }
  std::string_view Keyword() const override { return "powr"; }
  int PartCount() const override { return 2; }
  std::string ExpressionText() const override;
  void Measure(TFormulaCanvas& canvas) override;
  void Paint(TFormulaCanvas& canvas, int x, int y) override;
};

class TIndexTerm : public TStructureTerm {  // 1 base, 2 subscript; no value
 public:
  using TStructureTerm::TStructureTerm;
  TTermKind Kind() const override { return TTermKind::Index; }
  std::string_view Keyword() const override { return "indx"; }
  int PartCount() const override { return 2; }
  std::string ExpressionText() const override { return {}; }
  void Measure(TFormulaCanvas& canvas) override;
  void Paint(TFormulaCanvas& canvas, int x, int y) override;
};

class TLogTerm : public TStructureTerm {  // logarithm: 1 base, 2 argument
 public:
  using TStructureTerm::TStructureTerm;
  TTermKind Kind() const override { return TTermKind::Log; }
  std::string_view Keyword() const override { return "loga"; }
  int PartCount() const override { return 2; }
  std::string ExpressionText() const override;
  void Measure(TFormulaCanvas& canvas) override;
  void Paint(TFormulaCanvas& canvas, int x, int y) override;
};

class TIntegralTerm : public TStructureTerm {  // 1 and 2 the limits, 3 the integrand
 public:
  using TStructureTerm::TStructureTerm;
  TTermKind Kind() const override { return TTermKind::Integral; }
  std::string_view Keyword() const override { return "intg"; }
  int PartCount() const override { return 3; }
  // Raises EVexloError "Интегралы мы считать пока не умеем :(".
  std::string ExpressionText() const override;
  void Measure(TFormulaCanvas& canvas) override;
  void Paint(TFormulaCanvas& canvas, int x, int y) override;
};

class TSystemTerm : public TStructureTerm {  // one part per row
 public:
  using TStructureTerm::TStructureTerm;
  TTermKind Kind() const override { return TTermKind::System; }
  std::string_view Keyword() const override { return "syst"; }
  int PartCount() const override { return 0; }
  // Every balanced group after the keyword is a row (the group without its
  // outer brackets); characters between groups are ignored.
  void ParseMarkup() override;
  // "syst" and "[" + M(row) + "]" for each row.
  std::string Markup() override;
  // Raises EVexloError "Системы мы считать пока не умеем :(".
  std::string ExpressionText() const override;
  void Measure(TFormulaCanvas& canvas) override;
  void Paint(TFormulaCanvas& canvas, int x, int y) override;
};

// The structure for a four-letter keyword, none for any other text.
std::unique_ptr<TStructureTerm> NewStructureTerm(std::string_view keyword, TTerm* parent,
                                                 TFormula* formula);
// The structure of a kind (none for Sost and Simple).
std::unique_ptr<TStructureTerm> NewStructureTerm(TTermKind kind, TTerm* parent, TFormula* formula);

}  // namespace vx
