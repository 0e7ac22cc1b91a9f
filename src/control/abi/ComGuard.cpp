/*
 * Builds the HRESULT, and for Invoke the EXCEPINFO texts, that Guarded hands back for a caught
 * std::exception.
 */
#include "control/abi/ComGuard.h"

#include <string>

#include "platform/Text.h"

namespace vx {

HRESULT FailureResult(const char* cpMessage, TGuardFor kind, EXCEPINFO* excep) noexcept {
  if (kind == TGuardFor::Method) return E_FAIL;
  if (excep) {
    *excep = EXCEPINFO{};
    excep->scode = E_FAIL;
    // The function is noexcept, so a bad_alloc from these strings would end the process if it left
    // here.
    try {
      const std::u16string source = u"VexloX", text = ToUnicode(cpMessage ? cpMessage : "");
      excep->bstrSource = SysAllocStringLen(source.data(), UINT(source.size()));
      excep->bstrDescription = SysAllocStringLen(text.data(), UINT(text.size()));
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
  }
  return DISP_E_EXCEPTION;
}

}  // namespace vx
