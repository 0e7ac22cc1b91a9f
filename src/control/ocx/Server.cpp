// The library's entry points: the class factory of VexloX (no aggregation,
// apartment threading: only the thread of the Qt application creates
// controls), DllCanUnloadNow from the count of live objects and server locks,
// and start-up of the player in the process.
//
// No exception leaves an entry point or the factory (control/abi/ComGuard.h).
//
// A process without a Qt application (a container written in C) gets one
// when it first asks for the class object; without a display it runs
// offscreen, and the controls run windowless.
#include <QApplication>
#include <QThread>

#include <cstdlib>

#include "control/abi/ControlClassId.h"
#include "common/widgets/MyLibSystem.h"
#include "control/abi/ComGuard.h"
#include "control/ocx/Registration.h"
#include "control/ocx/VexloX.h"
#include "player/Vexlo.h"

#define VX_EXPORT extern "C" __attribute__((visibility("default")))

namespace vx::ocx {
namespace {

HRESULT EnsureApplication() {
  if (!QCoreApplication::instance()) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "VexloXControl1";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // lives as long as the process
  }
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return E_UNEXPECTED;  // no widgets
  if (QThread::currentThread() != QCoreApplication::instance()->thread()) return RPC_E_WRONG_THREAD;
  static bool started = false;
  if (!started) {
    // The control tells the player where it lives: its own files beside
    // the library (also when it runs unregistered) and the address it was
    // downloaded from.
    InitPlayer({CompanionFilesDir(LibraryPath()), GetCodeBase(kVexloXClassId)});
    started = true;
  }
  return S_OK;
}

class TClassFactory final : public IClassFactory {
 public:
  HRESULT QueryInterface(REFIID iid, void** out) override {
    return QueryFor<IClassFactory>(this, iid, out, {&IID_IUnknown, &IID_IClassFactory});
  }
  // The factory is one static object; while a container holds it, it
  // counts as a lock of the server.
  ULONG AddRef() override {
    ++g_locks;
    return 2;
  }
  ULONG Release() override {
    --g_locks;
    return 1;
  }
  HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    return Guarded([&] {
      if (HRESULT hr = EnsureApplication(); FAILED(hr)) return hr;
      auto* x = new TVexloX();
      x->AddRef();
      HRESULT hr = x->QueryInterface(iid, out);
      x->Release();
      return hr;
    });
  }
  HRESULT LockServer(BOOL lock) override {
    if (lock)
      ++g_locks;
    else
      --g_locks;
    return S_OK;
  }
};

TClassFactory g_factory;

}  // namespace
}  // namespace vx::ocx

VX_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!IsEqualGUID(clsid, CLSID_VexloX)) return CLASS_E_CLASSNOTAVAILABLE;
  // The player's start-up may fail (a temporary folder that cannot be made).
  return vx::Guarded([&] {
    if (HRESULT hr = vx::ocx::EnsureApplication(); FAILED(hr)) return hr;
    return vx::ocx::g_factory.QueryInterface(iid, out);
  });
}

VX_EXPORT HRESULT DllCanUnloadNow() {
  return vx::ocx::g_objects == 0 && vx::ocx::g_locks == 0 ? S_OK : S_FALSE;
}

VX_EXPORT HRESULT DllRegisterServer() {
  return vx::Guarded([] { return vx::ocx::RegisterServer(vx::ocx::LibraryPath()); });
}

VX_EXPORT HRESULT DllUnregisterServer() {
  return vx::Guarded([] { return vx::ocx::UnregisterServer(); });
}
