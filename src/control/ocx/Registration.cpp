/*
 * Writes, verifies and removes the registry entries of the control. Values builds the full list of
 * rows from the library path, and RegisterServer writes them in order and reads the path back.
 * UnregisterServer works from the separate list in OwnKeys, which names the roots of those rows,
 * so a row added outside these roots must be added there as well. Exceptions derived from
 * std::exception become SELFREG_E_CLASS in both directions.
 */
#include "control/ocx/Registration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

#include <cstdio>
#include <exception>
#include <utility>
#include <vector>

#include "control/ocx/TypeLib.h"
#include "control/ocx/VexloX.h"
#include "platform/QtText.h"
#include "platform/Registry.h"

namespace vx::ocx {
namespace {

std::string Text(const GUID& g) {
  // 32 hexadecimal digits, four dashes, two braces and the terminating zero make 39.
  char b[39];
  GuidToString(&g, b);
  return b;
}

// One registry value: an empty name means the key's default value, and a row with name and value
// both empty stands for the bare key.
struct TValue {
  std::string key, name, value;
};

std::vector<TValue> Values(const std::string& path) {
  const std::string cls = "CLSID\\" + Text(CLSID_VexloX);
  const std::string lib = "TypeLib\\" + Text(LIBID_VexloXControl1) + "\\1.0";
  const std::string libId = Text(LIBID_VexloXControl1);
  const std::string dir = FromQString(QDir::toNativeSeparators(QFileInfo(ToQString(path)).absolutePath()));
  std::vector<TValue> v = {
      {cls, "", "VexloX Control"},
      {cls + "\\InprocServer32", "", path},
      {cls + "\\InprocServer32", "ThreadingModel", "Apartment"},
      {cls + "\\ProgID", "", kProgId},
      {cls + "\\TypeLib", "", libId},
      {cls + "\\Version", "", "1.0"},
      {cls + "\\Control", "", ""},
      {cls + "\\MiscStatus", "", "0"},
      {cls + "\\MiscStatus\\1", "", std::to_string(kMiscStatus)},
      {cls + "\\ToolboxBitmap32", "", path + ", 1"},
      // Safe for scripting and for initialisation: a course browser creates
      // only classes marked so from a page.
      {cls + "\\Implemented Categories\\" + std::string(kCatSafeForScripting), "", ""},
      {cls + "\\Implemented Categories\\" + std::string(kCatSafeForInitializing), "", ""},
      {kProgId, "", "VexloX Control"},
      {std::string(kProgId) + "\\CLSID", "", Text(CLSID_VexloX)},
      {lib, "", kLibraryName},
      {lib + "\\0\\win32", "", path},
      {lib + "\\FLAGS", "", "0"},
      {lib + "\\HELPDIR", "", dir},
  };
  // Both interfaces get the same four rows, each pointing back to the type library by its
  // identifier and version.
  for (const auto& [iid, name] : {std::pair{IID_IVexloX, "IVexloX"}, std::pair{DIID_IVexloXEvents, "IVexloXEvents"}}) {
    const std::string k = "Interface\\" + Text(iid);
    v.push_back({k, "", name});
    v.push_back({k + "\\ProxyStubClsid32", "", "{00020424-0000-0000-C000-000000000046}"});
    v.push_back({k + "\\TypeLib", "", libId});
    v.push_back({k + "\\TypeLib", "Version", "1.0"});
  }
  return v;
}

// The keys that unregistration removes (with their subkeys).
std::vector<std::string> OwnKeys() {
  // The type library is listed down to its version, not as a whole, so that other versions
  // registered under the same identifier survive.
  return {"CLSID\\" + Text(CLSID_VexloX), kProgId, "TypeLib\\" + Text(LIBID_VexloXControl1) + "\\1.0",
          "Interface\\" + Text(IID_IVexloX), "Interface\\" + Text(DIID_IVexloXEvents)};
}

}  // namespace

std::string LibraryPath() {
  Dl_info info{};
  // Looking up the address of this very function finds the module that contains it, the library
  // and not the program that loaded it. On failure the path is empty, which RegisterServer
  // refuses.
  if (!dladdr(reinterpret_cast<void*>(&LibraryPath), &info) || !info.dli_fname) return {};
  QString p = QFileInfo(QFile::decodeName(info.dli_fname)).absoluteFilePath();
  return FromQString(QDir::toNativeSeparators(p));
}

HRESULT RegisterServer(const std::string& path) {
  if (path.empty()) return SELFREG_E_CLASS;
  try {
    TRegistry reg(TRegistry::Root::ClassesRoot);
    for (const auto& v : Values(path)) {
      reg.OpenKey(v.key, true);
      // For a bare key, such as Control or the two categories, opening it with true is all that is
      // needed and no value is written.
      if (!v.name.empty() || !v.value.empty()) reg.WriteString(v.name, v.value);
      reg.CloseKey();
    }
    // A registry that cannot be written fails here; then read back what others rely on.
    if (!reg.Saved()) return SELFREG_E_CLASS;
    // Opened with false, so the check does not create the key it is looking for. The default value
    // must equal the path exactly, since containers load the library from it.
    if (!reg.OpenKey("CLSID\\" + Text(CLSID_VexloX) + "\\InprocServer32", false) || reg.ReadString("") != path)
      return SELFREG_E_CLASS;
  } catch (const std::exception&) {
    return SELFREG_E_CLASS;
  }
  return S_OK;
}

HRESULT UnregisterServer() {
  try {
    TRegistry reg(TRegistry::Root::ClassesRoot);
    // The result of each deletion is not looked at, so a key that is already gone does not by
    // itself stop the rest; Saved decides below.
    for (const auto& k : OwnKeys()) reg.DeleteKey(k);
    // The library's key goes when no other version is left in it.
    const std::string lib = "TypeLib\\" + Text(LIBID_VexloXControl1);
    if (reg.OpenKey(lib, false)) {
      bool empty = reg.SubKeys().empty();
      // The key is closed before it is deleted. With only 1.0 registered, it has no subkeys left
      // by now and goes; with a 2.0 beside it, it stays.
      reg.CloseKey();
      if (empty) reg.DeleteKey(lib);
    }
    if (!reg.Saved()) return SELFREG_E_CLASS;
  } catch (const std::exception&) {
    return SELFREG_E_CLASS;
  }
  return S_OK;
}

}  // namespace vx::ocx
