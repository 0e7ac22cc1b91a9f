// What the host's windows (vexlo open, vexlo demo) take from a course page
// and do around the player, as a browser showing the page would:
//   - the page's task text and the buttons its script puts under the player;
//   - the pupil's work watched since it was last loaded or saved, so that
//     closing the window or changing the exercise asks «Сохранить работу?»
//     instead of dropping it.
#pragma once
#include <QString>
#include <QStringList>

#include <functional>
#include <string>

class QWidget;

namespace vx {

struct TPageTexts {
  QString task;         // the text of the element id="task", tags taken out; "" when none
  QStringList buttons;  // exercisePage({buttons: [...]}) or every button by default
};

// Reads a local page (a native path); a page that cannot be read gives the
// defaults.
TPageTexts ReadPageTexts(const std::string& nativePath);

// The pupil's work as the form would save it, compared with how it was at
// the last Reset. `panel` gives the player's panel (the control's window),
// asked for its WorkSnapshot; `save` saves as the page's Save does.
class TWorkWatch {
 public:
  TWorkWatch(std::function<QWidget*()> panel, std::function<void()> save)
      : FPanel(std::move(panel)), FSave(std::move(save)) {}
  // The work as it is now becomes the saved state.
  void Reset();
  // Whether the work differs from the saved state (never in web mode, where
  // nothing is saved, nor for a form that cannot save).
  bool Changed() const;
  // When the work changed, asks «Сохранить работу?» (Да / Нет / Отмена) and
  // saves on Да. False when the pupil chose Отмена: the caller keeps the
  // exercise open.
  bool AskToSave(QWidget* parent);

 private:
  std::string Current() const;  // "" when the form cannot save
  std::function<QWidget*()> FPanel;
  std::function<void()> FSave;
  std::string FSaved;
};

// Closing `window` first asks the watch (the window stays open on Отмена).
void AskBeforeClosing(QWidget* window, TWorkWatch* watch);

}  // namespace vx
