// IVexloXHost: what the control's container asks and tells, outside the
// members a page sees. Every failure becomes a failing HRESULT here: nothing
// of the player's crosses the component boundary as an exception.
#include "control/abi/ComGuard.h"
#include "control/ocx/VexloX.h"
#include "platform/Errors.h"
#include "platform/Text.h"
#include "player/Vexlo.h"

namespace vx::ocx {
namespace {

BSTR NewBstr(const std::string& cpText) {
  const std::u16string w = ToUnicode(cpText);
  return SysAllocStringLen(w.data(), UINT(w.size()));
}

VARIANT_BOOL Bool(bool v) { return v ? VARIANT_TRUE : VARIANT_FALSE; }

// Runs one method on the panel inside the component's guard; the text of a
// failure of the player goes where the method has a place for it.
template <class F>
HRESULT OnPanel(TVexloX& x, F&& f, BSTR* failure = nullptr) {
  if (failure) *failure = nullptr;
  return Guarded([&]() -> HRESULT {
    try {
      if (!x.Panel()) throw EVexloError(Cp("Окно проигрывателя закрыто."));
      f(*x.Panel());
      return S_OK;
    } catch (const EVexloError& e) {
      if (failure) *failure = NewBstr(e.what());
      throw;
    }
  });
}

}  // namespace

HRESULT TVexloX::SetPageAddress(BSTR address) {
  return OnPanel(*this, [&](TVexlo& p) { p.SetSitePage(FromUnicode(BstrText(address))); });
}

HRESULT TVexloX::GetPageAddress(BSTR* out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  return OnPanel(*this, [&](TVexlo& p) { *out = NewBstr(p.SitePage().Address()); });
}

HRESULT TVexloX::WorkChanged(VARIANT_BOOL* out) {
  if (!out) return E_POINTER;
  return OnPanel(*this, [&](TVexlo& p) { *out = Bool(p.WorkChanged()); });
}

HRESULT TVexloX::SaveWork(BSTR* failure) {
  return OnPanel(*this, [](TVexlo& p) { p.SaveWork(); }, failure);
}

HRESULT TVexloX::ContentShown(VARIANT_BOOL* out) {
  if (!out) return E_POINTER;
  return OnPanel(*this, [&](TVexlo& p) { *out = Bool(p.ContentShown()); });
}

}  // namespace vx::ocx
