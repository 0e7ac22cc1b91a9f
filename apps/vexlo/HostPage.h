// What the host's windows (vexlo open, vexlo demo) take from a course page
// and do around the player, as a browser showing the page would:
//   - the page's task text and the buttons its script puts under the player;
//   - the pupil's work changed since it was last loaded or saved, so that
//     closing the window or changing the exercise asks «Сохранить работу?»
//     instead of dropping it.
#pragma once
#include <QString>
#include <QStringList>

#include <functional>
#include <string>

#include "control/abi/ComPtr.h"
#include "control/abi/IVexloX.h"

class QWidget;

namespace vx {

struct TPageTexts {
  QString Task;         // the text of the element id="task", tags taken out; "" when none
  QStringList Buttons;  // exercisePage({buttons: [...]}) or every button by default
};

// Reads a local page (a native path); a page that cannot be read gives the
// defaults.
TPageTexts ReadPageTexts(const std::string& nativePath);

// The pupil's unsaved work, as the control tells its container (its host
// interface: whether the work changed since it was last loaded or saved).
class TWorkWatch {
 public:
  explicit TWorkWatch(std::function<TComPtr<IVexloXHost>()> host) : FHost(std::move(host)) {}
  // Whether the work differs from what was last loaded or saved (never in
  // web mode, where nothing is saved; always when the control cannot tell).
  bool Changed() const;
  // When the work changed, asks «Сохранить работу?» (Да / Нет / Отмена) and
  // saves on Да. False when the pupil chose Отмена, or when saving failed
  // (he is told why): the caller keeps the exercise open.
  bool AskToSave(QWidget* parent);

 private:
  std::function<TComPtr<IVexloXHost>()> FHost;
};

// Closing `window` first asks the watch (the window stays open on Отмена).
void AskBeforeClosing(QWidget* window, TWorkWatch* watch);

}  // namespace vx
