// THostBar: a row of the buttons a course page usually has under the player
// (Проверить, Сохранить, Отменить, Вернуть, Подсказка, Решение), for the
// host program's windows. It drives a TVexlo as a page's script would and
// shows the outcome (the result code or the error text) beside the buttons.
#pragma once
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace vx {

class TVexlo;

class THostBar : public QWidget {
  Q_OBJECT
 public:
  // The page's requests the buttons make; each may throw with a message.
  struct TRequests {
    std::function<int()> check;
    std::function<void()> save;
    std::function<bool()> isWeb;  // nothing is saved in web mode
    std::function<bool()> undo;
    std::function<bool()> redo;
    std::function<void()> prompt;
    std::function<void(bool)> showed;
  };
  // Drives a player panel directly.
  THostBar(TVexlo* player, QWidget* parent = nullptr);
  // Drives whatever the requests reach (a control through its dispatch interface).
  THostBar(TRequests requests, QWidget* parent = nullptr);

  // Shows a message (UTF-8) in the status text, on one line (a long text is
  // cut short; the whole of it is the tool tip); error texts in red.
  void ShowStatus(const QString& text, bool error = false);
  // Shows only the buttons a page has, by their names in the course's
  // script: "check", "save", "undo", "redo", "prompt", "solution".
  void ShowOnly(const QStringList& names);

 signals:
  // The work was saved (Сохранить, or Проверить, which saves it too).
  void WorkSaved();

 public:
  QPushButton* CheckButton = nullptr;
  QPushButton* SaveButton = nullptr;
  QPushButton* UndoButton = nullptr;
  QPushButton* RedoButton = nullptr;
  QPushButton* PromptButton = nullptr;
  QPushButton* ShowedButton = nullptr;  // checkable: Showed 1 / 0
  QLabel* StatusLabel = nullptr;

 private:
  // Runs a request; an error is shown, not thrown (false then).
  template <class F>
  bool Run(F request);
  TRequests FDo;
};

}  // namespace vx
