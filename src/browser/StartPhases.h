// How long the browser takes to come up, told phase by phase when the
// environment asks for it (VEXLO_PHASES=1): each phase goes to stderr as
//   vexlo phase NAME MS
// MS being the milliseconds since the process was started (the kernel's own
// start time of the process, so the loading of the program and its libraries
// counts too). Nothing is printed otherwise.
//
// The phases of `vexlo browse PAGE`, in the order they come:
//   start     the program's command runs (libraries loaded, main reached)
//   window    the window is on the screen (its frame, tool bar and the
//             course's contents drawn; the page's place blank)
//   engine    the web engine has started, the page's view exists
//   page      the page has loaded (its scripts ran up to the load event)
//   control   the page's first control has been created
//   exercise  the page says its controls are placed and drawn and every
//             control shows its exercise
#pragma once

namespace vx {

class TBrowserWindow;

// True when VEXLO_PHASES is set to anything but "" or "0".
bool PhasesWanted();
// Milliseconds since the process was started.
double MsSinceProcessStart();
// Prints one phase (only when wanted); each name is printed once.
void MarkPhase(const char* name);
// Watches the window for the phases from "page" on (only when wanted).
void WatchStartPhases(TBrowserWindow& window);

}  // namespace vx
