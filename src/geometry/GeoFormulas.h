// The formulas a construction carries ("TFormula:" lines): values computed
// from the construction and listed beside the board.
//
// The document keeps them as TGeoFormula. Until the formula layer's TFormula
// is in the tree this is a small holder of the formula's markup text with the
// same SetText and Text members, so the reader and the writer do not change
// when the alias is switched to TFormula.
#pragma once
#include <string>
#include <string_view>

namespace vx::geo {

class TFormulaText {
 public:
  void SetText(std::string_view text) { Text = text; }
  std::string Text;  // the markup
};

using TGeoFormula = TFormulaText;

}  // namespace vx::geo
