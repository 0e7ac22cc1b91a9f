// vexlo demo [--course DIR] [--user USER] [--screenshot DIR]: opens the
// sample course (examples/course/, found from the current folder or beside
// the program): a window with the list of the course's exercise pages and the
// player panel with the page's buttons; choosing a page loads its exercise as
// the page would.
//
// The list: every page ROOT/content/SECTION/TOPIC/PAGE.htm that names its
// exercise in a tag <meta name="vexlo-exercise" content="FILE"> (FILE in the
// page's PAGE.files/ folder).
//
// With --screenshot it loads each exercise offscreen, saves one picture per
// exercise (SECTION_TOPIC_PAGE.png) and a picture of the whole window
// (course.png) into DIR, and prints what it did. Exercises of a type whose
// form is not available yet are listed as such; they are not a failure.
#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>

#include "Commands.h"
#include "common/model/CourseScan.h"
#include "HostPage.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "player/FormTable.h"
#include "HostPlayer.h"
#include "control/host/ControlSite.h"
#include "browser/Automation.h"
#include "HostBar.h"

namespace fs = std::filesystem;

namespace {

struct DemoPage {
  std::string rel;       // SECTION/TOPIC/PAGE
  QString title;         // the page's <title>
  std::string exercise;  // the exercise file name the page loads
  std::string type;      // its lower-case extension
  fs::path file;         // the page
};

// The exercise pages of a course, as the course scan lists them: those
// that name their exercise.
std::vector<DemoPage> ScanCourse(const fs::path& root) {
  std::vector<DemoPage> pages;
  for (const vx::TScannedSection& s : vx::ScanCourse(root).Sections)
    for (const vx::TScannedTopic& t : s.Topics)
      for (const vx::TScannedPage& p : t.Pages) {
        if (!p.Head.Exercise || vx::Trim(p.Head.ExerciseFile).empty()) continue;
        DemoPage page;
        page.rel = vx::ToUtf8(s.Name + "/" + t.Name + "/" + vx::ChangeFileExt(p.Name, ""));
        page.title = QString::fromStdString(vx::ToUtf8(p.Title));
        page.exercise = vx::Trim(p.Head.ExerciseFile);
        const std::string ext = vx::ExtractFileExt(page.exercise);
        page.type = vx::AnsiLowerCase(ext.empty() ? ext : ext.substr(1));
        page.file = p.File;
        pages.push_back(std::move(page));
      }
  return pages;
}

// examples/course from the current folder or the program's folder upward.
fs::path FindCourse() {
  std::vector<fs::path> starts = {fs::current_path(),
                                  fs::path(QCoreApplication::applicationDirPath().toStdString())};
  for (fs::path dir : starts) {
    for (; !dir.empty(); dir = dir.parent_path()) {
      fs::path c = dir / "examples" / "course";
      if (fs::is_directory(c / "content")) return c;
      if (dir == dir.parent_path()) break;
    }
  }
  return {};
}

std::string PageUrl(const DemoPage& p) { return "file://" + p.file.generic_string(); }

bool IsExerciseType(const std::string& type) {
  const auto& all = vx::ExerciseTypes();
  return std::find(all.begin(), all.end(), type) != all.end();
}

// Why a page's exercise cannot be shown ("" when it can).
QString TypeNote(const DemoPage& p) {
  if (vx::FormTypeAvailable(p.type)) return {};
  QString type = QString::fromStdString(vx::ToUtf8(p.type));
  return IsExerciseType(p.type) ? QString::fromUtf8("тип «%1» пока не поддерживается").arg(type)
                                : QString::fromUtf8("неизвестный тип упражнения «%1»").arg(type);
}

int RunDemo(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  std::string shotDir, courseArg, user = "demo";
  bool shot = vx::TakeOption(args, "--screenshot", shotDir);
  vx::TakeOption(args, "--course", courseArg);
  vx::TakeOption(args, "--user", user);
  if (!args.empty()) {
    return vx::UsageError("demo");
  }
  fs::path course = courseArg.empty() ? FindCourse() : fs::absolute(courseArg);
  if (course.empty() || !fs::is_directory(course / "content")) {
    std::fprintf(stderr, "vexlo demo: курс не найден (examples/course/content); укажите его: --course ПАПКА\n");
    return 1;
  }
  course = course.lexically_normal();
  std::vector<DemoPage> pages = ScanCourse(course);

  QWidget window;
  window.setWindowTitle(QString::fromUtf8("Vexlo — пример курса"));
  auto* row = new QHBoxLayout(&window);
  row->setContentsMargins(0, 0, 0, 0);
  auto* list = new QListWidget(&window);
  list->setFixedWidth(300);
  list->setWordWrap(true);
  list->setSpacing(3);  // the entries apart, each its own box
  list->setAlternatingRowColors(true);
  row->addWidget(list);
  auto* column = new QVBoxLayout;
  row->addLayout(column, 1);
  // The player as a page has it: created by its class identifier.
  vx::THostPlayer player;
  player = vx::AddHostPlayer(&window, column, [] { return false; });
  vx::THostBar* bar = player.Bar;

  for (const DemoPage& p : pages) {
    QString text = (p.title.isEmpty() ? QString::fromStdString(p.rel) : p.title) + "\n" +
                   QString::fromStdString(p.rel + " · " + vx::ToUtf8(p.exercise));
    auto* item = new QListWidgetItem(text, list);
    if (!vx::FormTypeAvailable(p.type)) {
      item->setText(text + "\n" + TypeNote(p));
      item->setForeground(Qt::gray);
    }
  }
  vx::TWorkWatch watch([&player] { return player.Site().Host(); });
  vx::AskBeforeClosing(&window, &watch);
  auto load = [&](int row) {
    if (row < 0 || row >= int(pages.size())) return;
    const DemoPage& p = pages[size_t(row)];
    player.Load(vx::ToUtf8(p.exercise), PageUrl(p), user);
    bar->ShowOnly(vx::ReadPageTexts(p.file.string()).Buttons);
    bar->ShowStatus(p.title);
  };
  int shown = -1;  // the row whose exercise the player shows
  QObject::connect(list, &QListWidget::currentRowChanged, &window, [&](int row) {
    if (row == shown) return;
    if (!watch.AskToSave(&window)) {  // Отмена: the exercise stays
      QSignalBlocker quiet(list);
      list->setCurrentRow(shown);
      return;
    }
    shown = row;
    try {
      load(row);
    } catch (const std::exception& e) {
      bar->ShowStatus(QString::fromStdString(vx::ToUtf8(e.what())), true);
    }
  });
  window.resize(1180, 660);
  window.show();

  if (!shot) {
    for (size_t i = 0; i < pages.size(); ++i)
      if (vx::FormTypeAvailable(pages[i].type)) {
        list->setCurrentRow(int(i));
        break;
      }
    if (pages.empty()) bar->ShowStatus(QString::fromUtf8("В курсе нет страниц с упражнениями."), true);
    return QApplication::exec();
  }

  QDir dir(QString::fromStdString(shotDir));
  dir.mkpath(".");
  std::printf("vexlo demo: курс %s, страниц с упражнениями: %zu\n", course.string().c_str(), pages.size());
  int saved = 0, waiting = 0, failed = 0;
  for (size_t i = 0; i < pages.size(); ++i) {
    const DemoPage& p = pages[i];
    std::string label = p.rel + " (" + vx::ToUtf8(p.exercise) + ")";
    if (!vx::FormTypeAvailable(p.type)) {
      // A type still to come is not a failure; an unknown one is the page's mistake.
      bool known = IsExerciseType(p.type);
      std::printf("  %s: %s%s\n", label.c_str(), known ? "" : "ОШИБКА: ", TypeNote(p).toStdString().c_str());
      ++(known ? waiting : failed);
      continue;
    }
    try {
      QSignalBlocker quiet(list);
      list->setCurrentRow(int(i));
      load(int(i));
      QApplication::processEvents();
      // An animation's or a sheet's engine takes its time.
      vx::WaitContentShown([&player] { return std::vector{player.Site().Host()}; }, 90000);
      std::string name = p.rel;
      std::replace(name.begin(), name.end(), '/', '_');
      QString file = dir.filePath(QString::fromStdString(name + ".png"));
      if (!player.Window()->grab().save(file, "PNG")) throw std::runtime_error("не удалось сохранить " + file.toStdString());
      std::printf("  %s: загружено, сохранено в %s\n", label.c_str(), file.toStdString().c_str());
      ++saved;
    } catch (const std::exception& e) {
      std::printf("  %s: ОШИБКА: %s\n", label.c_str(), vx::ToUtf8(e.what()).c_str());
      ++failed;
    }
  }
  QApplication::processEvents();
  QString overview = dir.filePath("course.png");
  if (window.grab().save(overview, "PNG")) std::printf("  окно примера: сохранено в %s\n", overview.toStdString().c_str());
  std::printf("vexlo demo: показано и сохранено упражнений: %d, ждут своего типа: %d, с ошибками: %d\n", saved,
              waiting, failed);
  return failed ? 1 : 0;
}

const vx::TCommandRegistration reg{
    "demo", "[--course ПАПКА] [--user УЧЕНИК] [--screenshot ПАПКА]",
    "открывает пример курса: список страниц с упражнениями и проигрыватель (с --screenshot загружает "
    "каждое упражнение без окна, сохраняет рисунки в ПАПКУ и завершается)",
    vx::TCommandGroup::Pupils, &RunDemo, true};

}  // namespace
