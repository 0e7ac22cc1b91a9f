#include "player/HostBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include <exception>

#include "platform/Errors.h"
#include "platform/Text.h"
#include "player/Vexlo.h"

namespace vx {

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

THostBar::THostBar(TVexlo* player, QWidget* parent) : QWidget(parent), player_(player) {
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
  lbStatus->setWordWrap(true);
  row->addWidget(lbStatus, 1);

  connect(btCheck, &QPushButton::clicked, this, [this] {
    Run([this] {
      int code = player_->Check();
      static const char* const kMeaning[] = {"нечего проверять", "верно", "есть ошибки"};
      QString meaning = code >= 0 && code <= 2 ? QString::fromUtf8(kMeaning[code]) : QString();
      ShowStatus(QString::fromUtf8("Код проверки: %1 (%2)").arg(code).arg(meaning));
    });
  });
  connect(btSave, &QPushButton::clicked, this, [this] {
    Run([this] {
      player_->Save();
      ShowStatus(player_->IsWeb ? QString::fromUtf8("В режиме сети работа не сохраняется.")
                                : QString::fromUtf8("Работа сохранена."));
    });
  });
  connect(btUndo, &QPushButton::clicked, this, [this] {
    Run([this] { ShowStatus(player_->UnDo() ? QString::fromUtf8("Шаг отменён.") : QString::fromUtf8("Отменять нечего.")); });
  });
  connect(btRedo, &QPushButton::clicked, this, [this] {
    Run([this] { ShowStatus(player_->ReDo() ? QString::fromUtf8("Шаг возвращён.") : QString::fromUtf8("Возвращать нечего.")); });
  });
  connect(btPrompt, &QPushButton::clicked, this, [this] {
    Run([this] {
      player_->Prompt();
      ShowStatus(QString());
    });
  });
  connect(btShowed, &QPushButton::toggled, this, [this](bool on) {
    bool done = Run([this, on] {
      player_->SetShowed(on ? 1 : 0);
      ShowStatus(on ? QString::fromUtf8("Показано решение.") : QString());
    });
    if (!done) {
      QSignalBlocker block(btShowed);
      btShowed->setChecked(!on);
    }
  });
}

void THostBar::ShowStatus(const QString& text, bool error) {
  lbStatus->setStyleSheet(error ? QStringLiteral("color: #b00000") : QString());
  lbStatus->setText(text);
}

}  // namespace vx
