// The system registry: keys with named string values. On Windows it is the
// native registry; elsewhere an INI file (~/.config/vexlo/registry.ini, or the
// file that VEXLO_REGISTRY names). Keys are written as on Windows
// ("CLSID\{...}\InprocServer32"); the empty value name is the key's default value.
//
// Like the machine-wide part of the Windows registry, a machine-wide file
// (/etc/vexlo/registry.ini, or the file VEXLO_SYSTEM_REGISTRY names) is read
// where the user's file lacks a key or value: a package installed by root
// registers the control there for everybody. It is only read, never written,
// and not consulted at all while VEXLO_REGISTRY names the file.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace vx {

class TRegistry {
 public:
  enum class Root { ClassesRoot, CurrentUser, LocalMachine };

  explicit TRegistry(Root root = Root::CurrentUser);
  ~TRegistry();
  TRegistry(const TRegistry&) = delete;
  TRegistry& operator=(const TRegistry&) = delete;

  // Opens a key; with canCreate false a missing key is not opened (false).
  bool OpenKey(const std::string& key, bool canCreate);
  void CloseKey();
  bool KeyExists(const std::string& key) const;
  bool ValueExists(const std::string& name) const;
  std::string ReadString(const std::string& name) const;  // "" when missing
  void WriteString(const std::string& name, const std::string& value);
  void DeleteValue(const std::string& name);
  bool DeleteKey(const std::string& key);  // with its subkeys
  std::vector<std::string> SubKeys() const;
  // Whether everything written so far reached the registry (false when its
  // file cannot be written).
  bool Saved() const;

  // Where the registry lives (the INI file's native path, or "native").
  static std::string Location();
  // The machine-wide file read behind it; "" when there is none to read.
  static std::string SystemLocation();

 private:
  struct Impl;
  std::unique_ptr<Impl> FImpl;
};

}  // namespace vx
