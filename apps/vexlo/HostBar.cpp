/*
 * Builds the row of exercise buttons and turns each press into one of the request functions held
 * in FDo. Both constructors end in the same wiring, so the bar does not know whether a player
 * panel or a control answers. Each handler goes through Run, which shows a thrown error in the
 * status label instead of letting it leave the Qt slot.
 */
#include "HostBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/Errors.h"
#include "platform/Text.h"
#include "player/Vexlo.h"

namespace vx {

// Only EVexloError is caught; other exceptions pass through. Whatever follows the throwing call
// inside the request is skipped, so handlers put their success message and signal after the call.
template <class F>
bool THostBar::Run(F request) {
  try {
    request();
    return true;
  } catch (const EVexloError& e) {
    ShowStatus(QString::fromStdString(ToUtf8(e.what())), true);
    return false;
  }
}

// The lambdas keep the bare player pointer, so the player must live as long as the buttons can be
// pressed.
THostBar::THostBar(TVexlo* player, QWidget* parent)
    : THostBar(TRequests{[player] { return int(player->Check()); }, [player] { player->Save(); },
                         [player] { return player->IsWeb != 0; }, [player] { return player->UnDo(); },
                         [player] { return player->ReDo(); }, [player] { player->Prompt(); },
                         [player](bool on) { player->SetShowed(on ? 1 : 0); }},
               parent) {}

THostBar::THostBar(TRequests requests, QWidget* parent) : QWidget(parent), FDo(std::move(requests)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 4, 4, 4);
  auto add = [&](const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    row->addWidget(b);
    return b;
  };
  CheckButton = add("Проверить");
  SaveButton = add("Сохранить");
  UndoButton = add("Отменить");
  RedoButton = add("Вернуть");
  PromptButton = add("Подсказка");
  ShowedButton = add("Решение");
  ShowedButton->setCheckable(true);
  StatusLabel = new QLabel(this);
  StatusLabel->setWordWrap(false);  // a long message must not push the buttons about
  StatusLabel->setMinimumWidth(1);
  row->addWidget(StatusLabel, 1);

  connect(CheckButton, &QPushButton::clicked, this, [this] {
    Run([this] {
      int code = FDo.check();
      static const char* const kMeaning[] = {"нечего проверять", "верно", "есть ошибки"};
      // The range check guards the array: code 1 shows "верно", while a code outside 0 to 2 is
      // shown with empty brackets.
      QString meaning = code >= 0 && code <= 2 ? QString::fromUtf8(kMeaning[code]) : QString();
      ShowStatus(QString::fromUtf8("Код проверки: %1 (%2)").arg(code).arg(meaning));
      // Emitted for whatever code the check returned, but not when it threw.
      emit WorkSaved();
    });
  });
  connect(SaveButton, &QPushButton::clicked, this, [this] {
    Run([this] {
      FDo.save();
      ShowStatus(FDo.isWeb() ? QString::fromUtf8("В режиме сети работа не сохраняется.")
                                : QString::fromUtf8("Работа сохранена."));
      emit WorkSaved();
    });
  });
  // The form's answer tells what is left, not whether a step was made: undo
  // is false once the board is empty, redo once nothing more can be
  // redone, also right after redoing the last step.
  connect(UndoButton, &QPushButton::clicked, this, [this] {
    Run([this] {
      ShowStatus(FDo.undo() ? QString::fromUtf8("Шаг отменён.") : QString::fromUtf8("Больше отменять нечего."));
    });
  });
  connect(RedoButton, &QPushButton::clicked, this, [this] {
    Run([this] {
      ShowStatus(FDo.redo() ? QString::fromUtf8("Шаг возвращён.") : QString::fromUtf8("Больше возвращать нечего."));
    });
  });
  connect(PromptButton, &QPushButton::clicked, this, [this] {
    Run([this] {
      FDo.prompt();
      ShowStatus(QString());
    });
  });
  // Listens to toggled, not clicked, because the request needs the new state; a setChecked from
  // code therefore runs it too.
  connect(ShowedButton, &QPushButton::toggled, this, [this](bool on) {
    bool done = Run([this, on] {
      FDo.showed(on);
      ShowStatus(on ? QString::fromUtf8("Показано решение.") : QString());
    });
    if (!done) {
      // The request failed, so the button returns to its former state. Without the blocker,
      // setChecked would fire toggled again, send the opposite request and replace the error text
      // in the status label.
      QSignalBlocker block(ShowedButton);
      ShowedButton->setChecked(!on);
    }
  });
}

void THostBar::ShowStatus(const QString& text, bool error) {
  StatusLabel->setStyleSheet(error ? QStringLiteral("color: #b00000") : QString());
  // The label may have almost no width before the layout has run, or in a narrow window; the floor
  // of 80 pixels keeps some of the text readable.
  const int room = std::max(80, StatusLabel->width());
  StatusLabel->setText(StatusLabel->fontMetrics().elidedText(text, Qt::ElideRight, room));
  StatusLabel->setToolTip(text);
}

void THostBar::ShowOnly(const QStringList& names) {
  const std::pair<const char*, QPushButton*> buttons[] = {{"check", CheckButton}, {"save", SaveButton},
                                                          {"undo", UndoButton},   {"redo", RedoButton},
                                                          {"prompt", PromptButton}, {"solution", ShowedButton}};
  // Every button is set on each call, so a later list fully replaces an earlier one. Unknown names
  // are ignored, and an empty list hides all six.
  for (const auto& [name, button] : buttons) button->setVisible(names.contains(QLatin1String(name)));
}

}  // namespace vx
