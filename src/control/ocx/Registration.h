// Registration of the control in the registry (HKEY_CLASSES_ROOT):
//   CLSID\{class}                 "VexloX Control"
//     InprocServer32              the library's full path; ThreadingModel = Apartment
//     ProgID                      VexloX.VexloX
//     TypeLib, Version, Control, MiscStatus\1, ToolboxBitmap32 ("PATH, 1")
//   VexloX.VexloX                 "VexloX Control", CLSID = {class}
//   TypeLib\{library}\1.0         "VexloXControl1 Library", 0\win32 = PATH, FLAGS, HELPDIR
//   Interface\{IVexloX}, Interface\{IVexloXEvents}   name, TypeLib, ProxyStubClsid32
// Unregistration removes exactly these keys.
#pragma once
#include <string>

#include "control/abi/VexloCom.h"

namespace vx::ocx {

inline constexpr const char kProgId[] = "VexloX.VexloX";

// The full path of this library (in the code page, as registry values are).
std::string LibraryPath();
HRESULT RegisterServer(const std::string& libraryPath);
HRESULT UnregisterServer();

}  // namespace vx::ocx
