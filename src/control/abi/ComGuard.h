// The guard at the component boundary: no exception leaves an exported
// function or an interface method of ours. Every such body runs inside
// Guarded, which turns what it throws into a failing HRESULT:
//   std::bad_alloc                 E_OUTOFMEMORY
//   any other std::exception       E_FAIL; for IDispatch::Invoke
//                                  DISP_E_EXCEPTION with the message (a
//                                  code-page text, as every message of ours)
//                                  in EXCEPINFO
#pragma once
#include <new>
#include <stdexcept>

#include "control/abi/VexloCom.h"

namespace vx {

enum class TGuardFor { Method, Invoke };

// The HRESULT of a failure with its message (Invoke: the EXCEPINFO filled in
// when the caller gave one). Never throws.
HRESULT FailureResult(const char* cpMessage, TGuardFor kind, EXCEPINFO* excep) noexcept;

// Runs body (which returns an HRESULT) with the guard.
template <class F>
HRESULT Guarded(F&& body, TGuardFor kind = TGuardFor::Method, EXCEPINFO* excep = nullptr) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (const std::exception& e) {
    return FailureResult(e.what(), kind, excep);
  }
}

}  // namespace vx
