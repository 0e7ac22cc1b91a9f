// C++ helpers over the component model: an owning interface pointer, an
// owning BSTR and VARIANT, and BSTR <-> text conversions.
#pragma once
#include <string>
#include <utility>

#include "control/abi/VexloCom.h"

namespace vx {

// Holds one reference to an interface.
template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}
  // Takes over a reference the caller already holds.
  static ComPtr Attach(T* p) {
    ComPtr r;
    r.p_ = p;
    return r;
  }
  ComPtr(const ComPtr& o) : p_(o.p_) {
    if (p_) p_->AddRef();
  }
  ComPtr(ComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  ComPtr& operator=(ComPtr o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  ~ComPtr() { Reset(); }
  void Reset() {
    if (p_) std::exchange(p_, nullptr)->Release();
  }
  T* Get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  // For out arguments: releases what is held and gives the slot.
  T** Put() {
    Reset();
    return &p_;
  }
  void** PutVoid() { return reinterpret_cast<void**>(Put()); }
  // Asks the object for another interface; empty when it has none.
  template <class U>
  ComPtr<U> As(const IID& iid) const {
    ComPtr<U> r;
    if (p_) p_->QueryInterface(iid, r.PutVoid());
    return r;
  }

 private:
  T* p_ = nullptr;
};

// An owned BSTR.
class TBstr {
 public:
  TBstr() = default;
  explicit TBstr(const std::u16string& s) : b_(SysAllocStringLen(s.data(), UINT(s.size()))) {}
  TBstr(const TBstr&) = delete;
  TBstr& operator=(const TBstr&) = delete;
  ~TBstr() { SysFreeString(b_); }
  BSTR Get() const { return b_; }
  BSTR* Put() {
    SysFreeString(b_);
    b_ = nullptr;
    return &b_;
  }
  BSTR Detach() { return std::exchange(b_, nullptr); }
  std::u16string Str() const { return b_ ? std::u16string(b_, SysStringLen(b_)) : std::u16string(); }

 private:
  BSTR b_ = nullptr;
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

inline std::u16string BstrText(BSTR b) { return b ? std::u16string(b, SysStringLen(b)) : std::u16string(); }

}  // namespace vx
