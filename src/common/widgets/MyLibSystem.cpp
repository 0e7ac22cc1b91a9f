/*
 * Looks up a control's file and download address in the registry, keeps the control's place in one
 * record for the whole process, and does the start-up work. Readers of the place get empty strings
 * until SetControlPlace has run. The registry lookups answer a missing key with an empty string.
 */
#include "common/widgets/MyLibSystem.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "platform/Cursors.h"
#include "platform/Download.h"
#include "platform/QtText.h"
#include "platform/Random.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "platform/Translations.h"

namespace vx {

std::string GetServerPath(const std::string& classId) {
  TRegistry reg(TRegistry::Root::ClassesRoot);
  const std::string key = "CLSID\\{" + classId + "}";
  if (!reg.OpenKey(key, false)) return {};
  reg.CloseKey();
  if (!reg.OpenKey(key + "\\InprocServer32", false)) return {};
  return reg.ReadString("");
}

std::string GetCodeBase(const std::string& classId) {
  TRegistry reg(TRegistry::Root::LocalMachine);
  const std::string key = "SOFTWARE\\Microsoft\\Code Store Database\\Distribution Units\\{" + classId + "}";
  if (!reg.OpenKey(key, false)) return {};
  reg.CloseKey();
  if (!reg.OpenKey(key + "\\DownloadInformation", false)) return {};
  return ReplaceAll(reg.ReadString("CODEBASE"), "\\", "/");
}

namespace {
TControlPlace& Place() {
  static TControlPlace place;
  return place;
}
}  // namespace

void SetControlPlace(const TControlPlace& place) { Place() = place; }

const TControlPlace& ControlPlace() { return Place(); }

std::string CompanionFilesDir(const std::string& libraryPath) {
  if (libraryPath.empty()) return {};
  const std::size_t slash = libraryPath.find_last_of("/\\");
  const std::size_t dot = libraryPath.rfind('.');
  // A dot counts as an extension only after the last slash: "D:/x/ctl.ocx" gives "D:/x/ctl.files",
  // while "D:/a.b/ctl" keeps its whole path and gives "D:/a.b/ctl.files".
  const std::size_t stem = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? dot
                                                                                                    : libraryPath.size();
  return libraryPath.substr(0, stem) + ".files";
}

void InitMyLib() {
  // Only the seeding is guarded. The steps below run on each call, so a call made once the Qt
  // application exists does what an earlier one had to skip.
  static bool seeded = false;
  if (!seeded) {
    Randomize();
    seeded = true;
  }
  RegisterCursors();
  if (QCoreApplication::instance()) {
    // The standard dialogs (colour, font, naming) in Russian, also where the
    // control starts in a host that made the application itself.
    InstallQtRussian();
    QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (!program.isEmpty()) SetUserAgent(FromQString(program));
  }
}

}  // namespace vx
