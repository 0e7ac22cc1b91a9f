// The shared utilities that ask the system: where our control was installed
// or downloaded from (the registry, read by the control itself and by the
// installer's checks), the control's place as the control tells it, and the
// work done once when the player starts in a process.
#pragma once
#include <string>

namespace vx {

// The full path of the registered control file: the default value of
// HKEY_CLASSES_ROOT\CLSID\{ClassId}\InprocServer32, or "" when the class is
// not registered. ClassId is the 36-character form without braces.
std::string GetServerPath(const std::string& classId);

// The address the browser downloaded the control from: the value CODEBASE of
// HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Code Store Database\Distribution
// Units\{ClassId}\DownloadInformation, every "\" turned into "/"; "" when
// there is no such record.
std::string GetCodeBase(const std::string& classId);

// Where the control lives, as the control tells the player once when it
// starts in a process: the folder of its own files beside the library
// ("DIR/VexloXControl1.files": help pages, the movie player's files) and the
// address the browser downloaded it from ("" when it came from the disk).
// Both stay "" in a program that uses the player without the control.
struct TControlPlace {
  std::string FilesDir;  // in the code page, native separators
  std::string CodeBase;  // "http://site/dir/VexloXControl1.cab" or ""
};
void SetControlPlace(const TControlPlace& place);
const TControlPlace& ControlPlace();
// The companion folder of a control library: "DIR/NAME.ocx" gives
// "DIR/NAME.files"; "" for "".
std::string CompanionFilesDir(const std::string& libraryPath);

// Start-up, once per process (safe to call again): seeds the random
// generator from the clock, registers the cursors 11 to 27 in the cursor
// table (with a Qt application) and makes downloads introduce themselves
// with the name of the running program.
void InitMyLib();

}  // namespace vx
