// C++ helpers over the component model: an owning interface pointer, an
// owning BSTR and VARIANT, and BSTR <-> text conversions.
#pragma once
#include <initializer_list>
#include <string>
#include <utility>

#include "control/abi/VexloCom.h"

namespace vx {

// Holds one reference to an interface.
template <class T>
class TComPtr {
 public:
  TComPtr() = default;
  TComPtr(std::nullptr_t) {}
  // Takes over a reference the caller already holds.
  static TComPtr Attach(T* p) {
    TComPtr r;
    r.FP = p;
    return r;
  }
  TComPtr(const TComPtr& o) : FP(o.FP) {
    if (FP) FP->AddRef();
  }
  TComPtr(TComPtr&& o) noexcept : FP(std::exchange(o.FP, nullptr)) {}
  TComPtr& operator=(TComPtr o) noexcept {
    std::swap(FP, o.FP);
    return *this;
  }
  ~TComPtr() { Reset(); }
  void Reset() {
    if (FP) std::exchange(FP, nullptr)->Release();
  }
  T* Get() const { return FP; }
  T* operator->() const { return FP; }
  explicit operator bool() const { return FP != nullptr; }
  // For out arguments: releases what is held and gives the slot.
  T** Put() {
    Reset();
    return &FP;
  }
  void** PutVoid() { return reinterpret_cast<void**>(Put()); }
  // Asks the object for another interface; empty when it has none.
  template <class U>
  TComPtr<U> As(const IID& iid) const {
    TComPtr<U> r;
    if (FP) FP->QueryInterface(iid, r.PutVoid());
    return r;
  }

 private:
  T* FP = nullptr;
};

// An owned BSTR.
class TBstr {
 public:
  TBstr() = default;
  explicit TBstr(const std::u16string& s) : FB(SysAllocStringLen(s.data(), UINT(s.size()))) {}
  TBstr(const TBstr&) = delete;
  TBstr& operator=(const TBstr&) = delete;
  ~TBstr() { SysFreeString(FB); }
  BSTR Get() const { return FB; }
  BSTR* Put() {
    SysFreeString(FB);
    FB = nullptr;
    return &FB;
  }
  BSTR Detach() { return std::exchange(FB, nullptr); }
  std::u16string Str() const { return FB ? std::u16string(FB, SysStringLen(FB)) : std::u16string(); }

 private:
  BSTR FB = nullptr;
};

// An owned VARIANT: cleared on destruction.
struct TVariant : VARIANT {
  TVariant() { VariantInit(this); }
  TVariant(const TVariant& o) {
    VariantInit(this);
    VariantCopy(this, &o);
  }
  TVariant& operator=(const TVariant& o) {
    VariantCopy(this, &o);
    return *this;
  }
  ~TVariant() { VariantClear(this); }
};

// QueryInterface of an object with one interface table: `self` for any of
// the identifiers it answers to (IID_IUnknown among them), counted.
template <class I>
HRESULT QueryFor(I* self, REFIID iid, void** out, std::initializer_list<const IID*> answers) {
  if (!out) return E_POINTER;
  for (const IID* a : answers)
    if (IsEqualGUID(iid, *a)) {
      *out = self;
      self->AddRef();
      return S_OK;
    }
  *out = nullptr;
  return E_NOINTERFACE;
}

inline std::u16string BstrText(BSTR b) { return b ? std::u16string(b, SysStringLen(b)) : std::u16string(); }

}  // namespace vx
