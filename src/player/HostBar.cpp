/*
 * A row of buttons and a status line that drive a player through a set of callbacks. A click
 * passes through Run, which calls the request and turns an EVexloError into a red status text. A
 * handler writes its own message after the request returns, so a failed request never shows a
 * success text.
 */
#include "player/HostBar.h"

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

// Other exceptions pass through. The result lets a caller undo its own change, as the solution
// button does.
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

// The callbacks keep the bare player pointer, so the player must outlive any click on the bar.
// Their order must match the fields of TRequests.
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
  btCheck = add("Проверить");
  btSave = add("Сохранить");
  btUndo = add("Отменить");
  btRedo = add("Вернуть");
  btPrompt = add("Подсказка");
  btShowed = add("Решение");
  btShowed->setCheckable(true);
  lbStatus = new QLabel(this);
  lbStatus->setWordWrap(false);  // a long message must not push the buttons about
  // Lets the layout shrink the label below the width of its text.
  lbStatus->setMinimumWidth(1);
  row->addWidget(lbStatus, 1);

  connect(btCheck, &QPushButton::clicked, this, [this] {
    Run([this] {
      int code = FDo.check();
      static const char* const kMeaning[] = {"нечего проверять", "верно", "есть ошибки"};
      // A code outside 0 to 2 has no meaning text: 3 shows as "3 ()".
      QString meaning = code >= 0 && code <= 2 ? QString::fromUtf8(kMeaning[code]) : QString();
      ShowStatus(QString::fromUtf8("Код проверки: %1 (%2)").arg(code).arg(meaning));
      // Sent after a check too, because TVexlo::Check can save the work on its way. A request that
      // throws skips it.
      emit WorkSaved();
    });
  });
  connect(btSave, &QPushButton::clicked, this, [this] {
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
  connect(btUndo, &QPushButton::clicked, this, [this] {
    Run([this] {
      ShowStatus(FDo.undo() ? QString::fromUtf8("Шаг отменён.") : QString::fromUtf8("Больше отменять нечего."));
    });
  });
  connect(btRedo, &QPushButton::clicked, this, [this] {
    Run([this] {
      ShowStatus(FDo.redo() ? QString::fromUtf8("Шаг возвращён.") : QString::fromUtf8("Больше возвращать нечего."));
    });
  });
  connect(btPrompt, &QPushButton::clicked, this, [this] {
    Run([this] {
      FDo.prompt();
      ShowStatus(QString());
    });
  });
  connect(btShowed, &QPushButton::toggled, this, [this](bool on) {
    bool done = Run([this, on] {
      FDo.showed(on);
      ShowStatus(on ? QString::fromUtf8("Показано решение.") : QString());
    });
    if (!done) {
      // The request failed, for instance with no exercise loaded, so the button returns to its
      // former state. Without the blocker, setChecked would fire toggled again, send a second
      // request and could overwrite the error text.
      QSignalBlocker block(btShowed);
      btShowed->setChecked(!on);
    }
  });
}

void THostBar::ShowStatus(const QString& text, bool error) {
  lbStatus->setStyleSheet(error ? QStringLiteral("color: #b00000") : QString());
  // The text is cut to the label's width at this moment and is not fitted again on a resize; the
  // tooltip keeps it whole. The floor of 80 pixels leaves something readable while the label is
  // still very narrow.
  const int room = std::max(80, lbStatus->width());
  lbStatus->setText(lbStatus->fontMetrics().elidedText(text, Qt::ElideRight, room));
  lbStatus->setToolTip(text);
}

// With {"check", "undo"} only those two buttons stay visible. An empty list hides all the buttons
// but not the status line, and unknown names are ignored.
void THostBar::ShowOnly(const QStringList& names) {
  const std::pair<const char*, QPushButton*> buttons[] = {{"check", btCheck}, {"save", btSave},
                                                          {"undo", btUndo},   {"redo", btRedo},
                                                          {"prompt", btPrompt}, {"solution", btShowed}};
  for (const auto& [name, button] : buttons) button->setVisible(names.contains(QLatin1String(name)));
}

}  // namespace vx
