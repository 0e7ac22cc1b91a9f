// The formulas a construction carries ("TFormula:" lines): values computed
// from the construction and listed beside the board. The document holds them
// as TGeoFormula, the formula layer's TFormula (markup, tree, names).
#pragma once
#include "formula/model/Formula.h"

namespace vx::geo {

using TGeoFormula = vx::TFormula;

}  // namespace vx::geo
