// Reading the arguments of a dispatch call with the conversions a script
// expects (numbers, texts and booleans turn into each other), and writing
// results. Every conversion failure is an EDispError.
#pragma once
#include <string>

#include "control/ocx/VexloX.h"

namespace vx::ocx {

class TArgs {
 public:
  explicit TArgs(DISPPARAMS* p) : FP(p) {}
  UINT Count() const { return FP->cArgs; }
  // Requires exactly n arguments (a put: its one value).
  void Expect(UINT n) const;
  // Argument i in the caller's order.
  const VARIANT& At(UINT i) const;
  LONG Long(UINT i) const;
  LONG Ranged(UINT i, LONG lo, LONG hi) const;  // DISP_E_OVERFLOW outside
  bool Bool(UINT i) const;
  std::string Text(UINT i) const;      // in the code page; EVexloError for NUL or a control character other than CR, LF, tab
  IDispatch* Object(UINT i) const;     // not referenced; nullptr for none

 private:
  DISPPARAMS* FP;
};

// Results; a null result pointer (the caller wants none) is allowed.
void SetResult(VARIANT* r, LONG v, VARTYPE vt = VT_I4);
void SetBool(VARIANT* r, bool v);
void SetText(VARIANT* r, const std::string& cpText);
void SetObject(VARIANT* r, IDispatch* d);

}  // namespace vx::ocx
