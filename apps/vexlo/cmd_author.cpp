// vexlo author PAGE EXERCISE [--screenshot FILE]: the course author's window
// on a plane-geometry exercise: the player shows the exercise itself (not a
// pupil's copy) and the «Автор» panel beside it saves the board as the
// exercise or its companions, edits the ".2" formulas with their values on
// the board, checks the board as the pupil's Проверить does and keeps it as
// a course test (geometry/form/GeoAuthorPanel.h). Nothing is recorded for
// any pupil. With --screenshot the window is drawn once (after the panel's
// «Проверить как ученик» with --check), saved as FILE (PNG) and closed.
// Closing the window with a board that differs from the saved exercise asks
// whether to save it.
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QWidget>

#include <cstdio>

#include "Commands.h"
#include "Grading.h"
#include "geometry/form/CnsGeo.h"
#include "geometry/form/GeoAuthorPanel.h"
#include "geometry/model/GeoFile.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "player/Vexlo.h"

namespace {

const char kUsage[] = "СТРАНИЦА УПРАЖНЕНИЕ [--screenshot РИСУНОК.png [--check]]";

class TAuthorWindow : public QWidget {
 public:
  vx::geo::TfmCnsGeo* Form = nullptr;
  vx::geo::TGeoAuthorPanel* Panel = nullptr;

 protected:
  void closeEvent(QCloseEvent* e) override {
    if (Form && Panel && BoardUnsaved()) {
      const auto answer = QMessageBox::question(
          this, QString::fromUtf8("Автор"), QString::fromUtf8("Чертёж изменён. Сохранить его как упражнение?"),
          QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
      if (answer == QMessageBox::Cancel || (answer == QMessageBox::Save &&
                                            !Panel->SaveAs(vx::geo::TGeoAuthorPanel::TTarget::Exercise))) {
        e->ignore();
        return;
      }
    }
    e->accept();
  }

 private:
  bool BoardUnsaved() const {
    try {
      return vx::geo::SaveToText(Form->Geo->Document()) != vx::ReadFileBytes(Form->CnsFile);
    } catch (const EVexloError&) {
      return true;
    }
  }
};

int RunAuthor(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  std::string shot;
  const bool screenshot = vx::TakeOption(args, "--screenshot", shot);
  const bool check = vx::TakeFlag(args, "--check");
  if (args.size() != 2) {
    vx::PrintUsage("author", kUsage);
    return 2;
  }
  const std::string page = vx::PageAddress(args[0]);
  if (!vx::CommandPage(args[0]).Local()) {
    vx::PrintFailure("author", vx::Cp("автор правит упражнения на диске: укажите страницу курса путём к её файлу."));
    return 1;
  }
  vx::InitPlayer();
  TAuthorWindow window;
  window.setWindowTitle(QString::fromUtf8("Vexlo — автор: ") + QString::fromStdString(args[1]));
  auto* row = new QHBoxLayout(&window);
  auto* player = new vx::TVexlo(&window);
  player->setFixedSize(862, 602);
  row->addWidget(player, 0, Qt::AlignTop);
  player->Load(vx::FromUtf8(args[1]), vx::FromUtf8(page), "");
  auto* form = dynamic_cast<vx::geo::TfmCnsGeo*>(player->Form.data());
  if (!form)
    throw EVexloError(vx::Cp("панель автора работает с упражнениями на плоскости: нужен файл упражнения .geo."));
  vx::AsDelivered(*form);
  form->PlaySounds = false;
  window.Form = form;
  window.Panel = new vx::geo::TGeoAuthorPanel(*form, &window);
  window.Panel->setFixedWidth(360);
  row->addWidget(window.Panel);
  window.show();
  if (screenshot) {
    window.Panel->RefreshValues();
    if (check) window.Panel->CheckAsPupil();
    QApplication::processEvents();
    if (!window.grab().save(QString::fromStdString(shot), "PNG")) {
      vx::PrintFailure("author", vx::Cp("не удалось сохранить ") + vx::FromUtf8(shot));
      return 1;
    }
    window.Form = nullptr;  // the picture taken, the window closes without asking
    return 0;
  }
  return QApplication::exec();
}

const vx::TCommandRegistration reg{
    "author", kUsage,
    "открывает упражнение на плоскости для его автора: само упражнение, а не копию ученика, и панель «Автор» — "
    "сохранить чертёж как упражнение, подсказку, образец решения или эталон, править формулы проверки и видеть их "
    "значения на чертеже, проверить чертёж как ученик и сохранить его как пример для проверки курса; с --screenshot "
    "сохраняет рисунок окна (с --check — после проверки) и закрывается",
    vx::TCommandGroup::Authors, &RunAuthor, true};

}  // namespace
