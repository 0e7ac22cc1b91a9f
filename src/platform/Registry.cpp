/*
 * Keeps registry keys and values in QSettings, either the native store or an INI file. The
 * constructor chooses the main store and may add a machine-wide one that is only read: look-ups
 * ask `settings` first and `machine` for what it lacks, while writes and deletions go to
 * `settings` alone. OpenKey sets the group that the value calls and SubKeys work in; with no key
 * open they do nothing or return an empty result. KeyExists and DeleteKey take their key from the
 * root, whichever key is open.
 */
#include "platform/Registry.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <cstdlib>

#include "platform/QtText.h"

namespace vx {
namespace {

const char* RootName(TRegistry::Root r) {
  switch (r) {
    case TRegistry::Root::ClassesRoot: return "HKEY_CLASSES_ROOT";
    case TRegistry::Root::LocalMachine: return "HKEY_LOCAL_MACHINE";
    default: return "HKEY_CURRENT_USER";
  }
}

// A key as a settings group: "A\B\C" -> "HKEY_X/A/B/C". Value names are kept
// in a group of their own ("values"), so a value and a subkey of one name never clash.
QString GroupOf(TRegistry::Root root, const std::string& key) {
  QString k = ToQString(key);
  k.replace('\\', '/');
  while (k.startsWith('/')) k.remove(0, 1);
  while (k.endsWith('/')) k.chop(1);
  return QString(RootName(root)) + (k.isEmpty() ? QString() : "/" + k);
}

QString ValueKey(const QString& group, const std::string& name) {
  QString n = name.empty() ? QString("@") : ToQString(name);
  n.replace('/', QChar(0x2215));  // a value name may hold "/", a group path may not
  return group + "/@values/" + n;
}

}  // namespace

struct TRegistry::Impl {
  Root root;
  QString group;  // the open key, or empty
  std::unique_ptr<QSettings> settings;
  std::unique_ptr<QSettings> machine;  // read where `settings` lacks a key or value; may be null

  bool Has(const QString& key) const { return settings->contains(key) || (machine && machine->contains(key)); }
  QVariant Value(const QString& key) const {
    // Presence decides, not content: an empty string in `settings` still hides the machine's
    // value.
    if (settings->contains(key) || !machine) return settings->value(key);
    return machine->value(key);
  }
  QStringList ChildGroups(const QString& group) const {
    QStringList out;
    for (QSettings* s : {settings.get(), machine.get()}) {
      if (!s) continue;
      // Each beginGroup needs its endGroup, or later keys on the same store would be read below
      // this group.
      s->beginGroup(group);
      for (const QString& g : s->childGroups())
        if (!out.contains(g)) out << g;
      s->endGroup();
    }
    return out;
  }
};

std::string TRegistry::Location() {
#ifdef _WIN32
  if (!std::getenv("VEXLO_REGISTRY")) return "native";
#endif
  // A variable that is set but empty counts as unset here.
  if (const char* f = std::getenv("VEXLO_REGISTRY"); f && *f) return f;
  QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (dir.isEmpty()) dir = QDir::homePath() + "/.config";
  return (dir + "/vexlo/registry.ini").toStdString();
}

std::string TRegistry::SystemLocation() {
  // A store named by the variable stands alone, with no machine-wide values behind it.
  if (const char* f = std::getenv("VEXLO_REGISTRY"); f && *f) return {};
  if (Location() == "native") return {};
  if (const char* f = std::getenv("VEXLO_SYSTEM_REGISTRY"); f && *f) return f;
  return "/etc/vexlo/registry.ini";
}

TRegistry::TRegistry(Root root) : FImpl(std::make_unique<Impl>()) {
  FImpl->root = root;
  std::string loc = Location();
  if (loc == "native")
    FImpl->settings = std::make_unique<QSettings>("HKEY_LOCAL_MACHINE", QSettings::NativeFormat);
  else
    FImpl->settings = std::make_unique<QSettings>(QString::fromStdString(loc), QSettings::IniFormat);
  const std::string machine = SystemLocation();
  // The file is looked for only now, so one that appears later is not used by this object.
  if (!machine.empty() && machine != loc && QFileInfo::exists(QString::fromStdString(machine)))
    FImpl->machine = std::make_unique<QSettings>(QString::fromStdString(machine), QSettings::IniFormat);
}

TRegistry::~TRegistry() = default;

bool TRegistry::KeyExists(const std::string& key) const {
  // Syncing first picks up what other processes have written since the last read.
  FImpl->settings->sync();
  if (FImpl->machine) FImpl->machine->sync();
  QString g = GroupOf(FImpl->root, key);
  // "HKEY_CURRENT_USER/A/B" splits into the parent "HKEY_CURRENT_USER/A" and the leaf "B", which
  // must be among the parent's child groups.
  QString parent = g.section('/', 0, -2);
  QString leaf = g.section('/', -1);
  return FImpl->ChildGroups(parent).contains(leaf);
}

bool TRegistry::OpenKey(const std::string& key, bool canCreate) {
  // A refused open returns before the group changes, so a key opened earlier stays open.
  if (!canCreate && !KeyExists(key)) return false;
  FImpl->group = GroupOf(FImpl->root, key);
  if (canCreate && !KeyExists(key)) {
    // QSettings keeps no empty groups, so a new key needs one stored entry to be found again by
    // KeyExists.
    FImpl->settings->setValue(FImpl->group + "/@values/@exists", "");
    FImpl->settings->sync();
  }
  return true;
}

void TRegistry::CloseKey() {
  FImpl->settings->sync();
  FImpl->group.clear();
}

bool TRegistry::ValueExists(const std::string& name) const {
  if (FImpl->group.isEmpty()) return false;
  return FImpl->Has(ValueKey(FImpl->group, name));
}

std::string TRegistry::ReadString(const std::string& name) const {
  if (FImpl->group.isEmpty()) return {};
  return FromQString(FImpl->Value(ValueKey(FImpl->group, name)).toString());
}

void TRegistry::WriteString(const std::string& name, const std::string& value) {
  if (FImpl->group.isEmpty()) return;
  FImpl->settings->setValue(ValueKey(FImpl->group, name), ToQString(value));
  FImpl->settings->sync();
}

void TRegistry::DeleteValue(const std::string& name) {
  if (FImpl->group.isEmpty()) return;
  // A value of the same name in `machine` is not touched and shows through again after this.
  FImpl->settings->remove(ValueKey(FImpl->group, name));
  FImpl->settings->sync();
}

bool TRegistry::DeleteKey(const std::string& key) {
  if (!KeyExists(key)) return false;
  // Removing a group takes its values and all its subkeys with it.
  FImpl->settings->remove(GroupOf(FImpl->root, key));
  FImpl->settings->sync();
  return true;
}

std::vector<std::string> TRegistry::SubKeys() const {
  std::vector<std::string> out;
  if (FImpl->group.isEmpty()) return out;
  // "@values" is the group that holds the key's own values, not a subkey.
  for (const QString& g : FImpl->ChildGroups(FImpl->group))
    if (g != "@values") out.push_back(FromQString(g));
  return out;
}

bool TRegistry::Saved() const {
  // The sync writes out pending changes, so the status read after it covers them too.
  FImpl->settings->sync();
  return FImpl->settings->status() == QSettings::NoError;
}

}  // namespace vx
