// The function table of IVexloX, made from its member table: every slot
// packs its arguments into VARIANTs, runs the member as IDispatch::Invoke
// does (the same conversions, the same failures) and hands the value to its
// out argument, which it writes only when the member succeeds (a BSTR out
// argument is set to NULL first).
#include <type_traits>
#include <utility>

#include "control/abi/ComGuard.h"
#include "control/abi/IVexloX.h"
#include "control/ocx/VexloX.h"

namespace vx::ocx {
namespace {

// A slot's argument as a VARIANT; borrowed: nothing is copied or freed.
template <class T>
VARIANT In(VARTYPE vt, T value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = vt == VT_USERDEFINED ? VARTYPE(VT_I4) : vt;
  if constexpr (std::is_same_v<T, BSTR>) {
    v.bstrVal = value;
  } else if constexpr (std::is_same_v<T, IDispatch*>) {
    v.pdispVal = value;
  } else {
    switch (v.vt) {
      case VT_UI1: v.bVal = BYTE(value); break;
      case VT_UI2: v.uiVal = USHORT(value); break;
      case VT_I2: v.iVal = SHORT(value); break;
      case VT_BOOL: v.boolVal = VARIANT_BOOL(value); break;
      case VT_UI4: v.ulVal = ULONG(value); break;
      default: v.lVal = LONG(value); break;
    }
  }
  return v;
}

long long NumberOf(const VARIANT& v) {
  switch (v.vt) {
    case VT_UI1: return v.bVal;
    case VT_UI2: return v.uiVal;
    case VT_I2: return v.iVal;
    case VT_BOOL: return v.boolVal;
    case VT_UI4: return v.ulVal;
    case VT_I4: return v.lVal;
    default: return 0;
  }
}

// Hands a member's value to the out argument (taking over a BSTR or object).
void Out(VARIANT& r, BSTR* out) { *out = r.vt == VT_BSTR ? std::exchange(r.bstrVal, nullptr) : nullptr; }
void Out(VARIANT& r, IDispatch** out) { *out = r.vt == VT_DISPATCH ? std::exchange(r.pdispVal, nullptr) : nullptr; }
template <class T>
void Out(VARIANT& r, T* out) {
  *out = T(NumberOf(r));
}

// Runs a member; out is nullptr (void*) for a member without a value.
template <class T>
HRESULT RunSlot(TVexloX& x, DISPID id, WORD flags, std::vector<VARIANT> args, T* out) {
  if constexpr (!std::is_void_v<T>) {
    if (!out) return E_POINTER;
    if constexpr (std::is_same_v<T, BSTR>) *out = nullptr;
  }
  TVariant r;
  HRESULT hr = x.RunMember(id, flags, std::move(args), &r, nullptr);
  if constexpr (!std::is_void_v<T>)
    if (SUCCEEDED(hr)) Out(r, out);
  return hr;
}

void* const kNoValue = nullptr;

}  // namespace

#define VX_IN_(t, n) In(VX_VT_##t, n),
#define VX_IN_A(...) __VA_OPT__(VX_IN_(__VA_ARGS__) VX_IN_B)
#define VX_IN_B(...) __VA_OPT__(VX_IN_(__VA_ARGS__) VX_IN_A)
#define VX_INS(args) std::vector<VARIANT>{VX_IN_A args()}
#define VX_VALUE_VOID kNoValue
#define VX_VALUE_UI1 Value
#define VX_VALUE_BOOL Value
#define VX_VALUE_I4 Value
#define VX_VALUE_BSTR Value

#define VX_DEF_M(id, Name, Result, Args)                                                     \
  HRESULT TVexloX::Name(VX_SLOT_PARAMS(Args, VX_OUT_##Result)) {                             \
    return Guarded([&] { return RunSlot(*this, id, DISPATCH_METHOD, VX_INS(Args), VX_VALUE_##Result); }); \
  }
#define VX_DEF_G(id, Name, Type)                                                             \
  HRESULT TVexloX::get_##Name(VX_CTYPE_##Type* Value) {                                      \
    return Guarded([&] { return RunSlot(*this, id, DISPATCH_PROPERTYGET, {}, Value); });     \
  }
#define VX_DEF_PUT(id, Name, Type, slot, flags)                                              \
  HRESULT TVexloX::slot##Name(VX_CTYPE_##Type Value) {                                       \
    return Guarded([&] { return RunSlot(*this, id, flags, {In(VX_VT_##Type, Value)}, kNoValue); }); \
  }
#define VX_DEF_P(id, Name, Type) VX_DEF_PUT(id, Name, Type, put_, DISPATCH_PROPERTYPUT)
#define VX_DEF_R(id, Name, Type) VX_DEF_PUT(id, Name, Type, putref_, DISPATCH_PROPERTYPUTREF)
#define VX_DEF_PROP(id, Name, Type) VX_DEF_G(id, Name, Type) VX_DEF_P(id, Name, Type)

VX_IVEXLOX_MEMBERS(VX_DEF_M, VX_DEF_PROP, VX_DEF_G, VX_DEF_P, VX_DEF_R)

}  // namespace vx::ocx
