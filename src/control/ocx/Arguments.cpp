/*
 * Reads the arguments of one dispatch call as numbers, booleans, texts or objects, and writes
 * results into the caller's VARIANT. The typed readers fetch through At, which checks the index,
 * turns the order round and unwraps references to a VARIANT. Long is the common numeric path:
 * Ranged and Bool rely on it, and Text falls back to it for types it has no case for. TArgs keeps
 * only the caller's pointer, so the DISPPARAMS must outlive it.
 */
#include "control/ocx/Arguments.h"

#include <cmath>

#include "platform/Errors.h"
#include "platform/Text.h"
#include "platform/TypedSigns.h"

namespace vx::ocx {
namespace {

const VARIANT& Deref(const VARIANT& v) {
  // A null inner pointer is returned as it stands, and the typed readers then reject it by its
  // type.
  if (v.vt == (VT_VARIANT | VT_BYREF) && v.pvarVal) return Deref(*v.pvarVal);
  return v;
}

}  // namespace

void TArgs::Expect(UINT n) const {
  if (FP->cArgs != n) throw EDispError{DISP_E_BADPARAMCOUNT};
}

const VARIANT& TArgs::At(UINT i) const {
  // The check comes first because the index below is unsigned and would wrap. The error carries i
  // in the caller's order.
  if (i >= FP->cArgs) throw EDispError{DISP_E_PARAMNOTOPTIONAL, i};
  // rgvarg holds the arguments last to first: of three, argument 0 is rgvarg[2].
  return Deref(FP->rgvarg[FP->cArgs - 1 - i]);
}

LONG TArgs::Long(UINT i) const {
  const VARIANT& v = At(i);
  bool ref = (v.vt & VT_BYREF) != 0;
  if (ref && !v.byref) throw EDispError{E_POINTER, i};
  double d = 0;
  // With the by-reference bit masked off, one case serves both forms of a type.
  switch (v.vt & ~VT_BYREF) {
    case VT_EMPTY: return 0;
    case VT_I1: return ref ? *reinterpret_cast<const int8_t*>(v.byref) : v.cVal;
    case VT_UI1: return ref ? *v.pbVal : v.bVal;
    case VT_I2: return ref ? *v.piVal : v.iVal;
    case VT_UI2: return ref ? *v.puiVal : v.uiVal;
    case VT_I4: case VT_INT: return ref ? *v.plVal : v.lVal;
    case VT_UI4: case VT_UINT: d = ref ? *v.pulVal : v.ulVal; break;
    // VARIANT_TRUE is -1, so a true boolean reads as -1, not 1.
    case VT_BOOL: return ref ? *v.pboolVal : v.boolVal;
    case VT_R4: d = v.fltVal; break;
    case VT_R8: d = ref ? *v.pdblVal : v.dblVal; break;
    case VT_BSTR: {
      long long n = 0;
      if (!TryParseInt(FromUnicode(BstrText(ref ? *v.pbstrVal : v.bstrVal)), n)) throw EDispError{DISP_E_TYPEMISMATCH, i};
      d = double(n);
      break;
    }
    default: throw EDispError{DISP_E_TYPEMISMATCH, i};
  }
  // In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
  d = std::nearbyint(d);
  // Written as a negated range test so that NaN, which fails every comparison, is refused too. The
  // cast below is defined only for values that fit.
  if (!(d >= -2147483648.0 && d <= 2147483647.0)) throw EDispError{DISP_E_OVERFLOW, i};
  return LONG(d);
}

LONG TArgs::Ranged(UINT i, LONG lo, LONG hi) const {
  LONG v = Long(i);
  if (v < lo || v > hi) throw EDispError{DISP_E_OVERFLOW, i};
  return v;
}

bool TArgs::Bool(UINT i) const {
  const VARIANT& v = At(i);
  if ((v.vt & ~VT_BYREF) == VT_BSTR) {
    std::string t = AnsiLowerCase(FromUnicode(BstrText((v.vt & VT_BYREF) ? *v.pbstrVal : v.bstrVal)));
    if (t == "true") return true;
    if (t == "false") return false;
  }
  // Texts other than true and false must parse as a number here: "0" is false, "5" is true, "yes"
  // is a type mismatch.
  return Long(i) != 0;
}

// A text from the page: NUL and the other control characters would let a
// name mean one thing to our checks and another to the system; only line
// breaks and tabs (answer lists, page lists) pass.
static std::string PageText(std::u16string_view text) {
  for (char16_t c : text)
    if ((c < 0x20 && c != u'\r' && c != u'\n' && c != u'\t') || c == 0x7F)
      throw EVexloError(Cp("Текст со страницы содержит недопустимый управляющий знак (код ") +
                        std::to_string(unsigned(c)) + Cp("): такой текст не принимается."));
  // The signs a pupil types that the code page lacks (×, √, the true minus)
  // as the formula editor writes them, not as "?".
  return FromUnicodeTyped(text);
}

std::string TArgs::Text(UINT i) const {
  const VARIANT& v = At(i);
  switch (v.vt) {
    case VT_BSTR: return PageText(BstrText(v.bstrVal));
    case VT_BSTR | VT_BYREF: return v.pbstrVal ? PageText(BstrText(*v.pbstrVal)) : std::string();
    case VT_EMPTY: case VT_NULL: return {};
    case VT_BOOL: return v.boolVal ? "True" : "False";
    case VT_R4: case VT_R8: {
      double d = v.vt == VT_R4 ? v.fltVal : v.dblVal;
      // Whole numbers lose their fraction: 3.0 becomes "3". The bound keeps the cast within long
      // long and sends infinity to FormatReal.
      if (d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
      return FormatReal(d);
    }
    default: return std::to_string(Long(i));
  }
}

IDispatch* TArgs::Object(UINT i) const {
  const VARIANT& v = At(i);
  if (v.vt == VT_DISPATCH || v.vt == VT_UNKNOWN) return v.pdispVal;
  if (v.vt == (VT_DISPATCH | VT_BYREF)) return v.ppdispVal ? *v.ppdispVal : nullptr;
  if (v.vt == VT_EMPTY || v.vt == VT_NULL) return nullptr;
  throw EDispError{DISP_E_TYPEMISMATCH, i};
}

void SetResult(VARIANT* r, LONG v, VARTYPE vt) {
  if (!r) return;
  // Releases what the result held before it is overwritten, so r must already be an initialised
  // VARIANT.
  VariantClear(r);
  r->vt = vt;
  switch (vt) {
    // Narrowing keeps the low bits: 300 as VT_UI1 is stored as 44.
    case VT_UI1: r->bVal = BYTE(v); break;
    case VT_I2: r->iVal = SHORT(v); break;
    case VT_UI4: r->ulVal = ULONG(v); break;
    default: r->lVal = v; break;
  }
}

void SetBool(VARIANT* r, bool v) {
  if (!r) return;
  VariantClear(r);
  r->vt = VT_BOOL;
  r->boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
}

void SetText(VARIANT* r, const std::string& cpText) {
  if (!r) return;
  VariantClear(r);
  std::u16string w = ToUnicode(cpText);
  r->vt = VT_BSTR;
  r->bstrVal = SysAllocStringLen(w.data(), UINT(w.size()));
}

void SetObject(VARIANT* r, IDispatch* d) {
  if (!r) return;
  VariantClear(r);
  r->vt = VT_DISPATCH;
  r->pdispVal = d;
  // The result owns a reference of its own, which the caller's VariantClear releases.
  if (d) d->AddRef();
}

}  // namespace vx::ocx
