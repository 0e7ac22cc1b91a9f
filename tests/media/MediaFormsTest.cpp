// The animation and spreadsheet forms over players of the test's own: what
// the forms ask of the movie, how they take its reports, and the spreadsheet
// notice. The real players are tried in MoviePlayerTest / SheetViewTest.
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/widgets/Mess.h"
#include "media/MediaCourse.h"
#include "media/engine/WebMoviePlayer.h"
#include "media/form/CnsExl.h"
#include "media/form/CnsSwf.h"
#include "platform/Errors.h"
#include "platform/QtText.h"
#include "platform/Text.h"
#include "player/FormTable.h"
#include "player/Vexlo.h"

namespace {

using vx::media::TfmCnsExl;
using vx::media::TfmCnsSwf;

// Counts the mouse presses that reach it.
class TClickCounter : public QWidget {
 public:
  using QWidget::QWidget;
  // Public, so a test can read the count straight from the widget.
  int presses = 0;

 protected:
  // The base handler would ignore the press and let it travel on to the parent. This one leaves it
  // accepted, so a press is counted once and stops here.
  void mousePressEvent(QMouseEvent*) override { ++presses; }
};

// A movie player that records the calls made on it.
class TFakeMovie : public vx::media::TMoviePlayer {
 public:
  // The parent owns the widget by Qt's rules. The player keeps a plain pointer and does not delete
  // it.
  explicit TFakeMovie(QWidget* parent) : widget(new TClickCounter(parent)) {}
  QWidget* Widget() override { return widget; }
  // Each call becomes one string, so a test can compare names, arguments and order in a single
  // vector.
  void LoadMovie(int layer, const std::string& path) override {
    calls.push_back("LoadMovie " + std::to_string(layer) + " " + path);
  }
  void Stop() override { calls.push_back("Stop"); }
  void SetVariable(const std::string& name, const std::string& value) override {
    calls.push_back(name + "=" + value);
  }
  // Not recorded in calls. The prefix shows up in the value that the form passes on, which proves
  // the path went through the player first.
  std::string AddressOf(const std::string& path) override { return "addr:" + path; }
  bool Ready() const override { return ready; }

  TClickCounter* widget;
  std::vector<std::string> calls;
  bool ready = true;  // the movie there, drawn and told everything
};

// A sheet view that opens nothing: it only keeps the paths it was asked to show, in order.
class TFakeSheet : public vx::media::TSheetView {
 public:
  explicit TFakeSheet(QWidget* parent) : widget(new QWidget(parent)) {}
  QWidget* Widget() override { return widget; }
  void ShowPage(const std::string& path) override { shown.push_back(path); }
  QWidget* widget;
  std::vector<std::string> shown;
};

// A parentless form over a fake movie. The factory hands the player over to the form and keeps a
// plain pointer in movie, so movie may be used only while the form holds its player. The factory
// captures this, so an SwfForm has to stay where it was made.
struct SwfForm {
  TFakeMovie* movie = nullptr;
  std::unique_ptr<TfmCnsSwf> form;
  SwfForm() {
    form = std::make_unique<TfmCnsSwf>(nullptr, [this](QWidget* parent) {
      auto m = std::make_unique<TFakeMovie>(parent);
      movie = m.get();
      return m;
    });
  }
};

// Gives null for no popup and also for more than one, so a non-null answer proves there is exactly
// one. It does not ask whether the popup is visible.
vx::TffMess* Popup(QWidget* form) {
  auto popups = form->findChildren<vx::TffMess*>();
  return popups.size() == 1 ? popups.front() : nullptr;
}

TEST(SwfForm, LoadTellsTheStoppedMovieItsTaskAndCheckAsksTheMovie) {
  vexlo_test::MediaCourse course;
  // A compressed movie begins with CWS, an uncompressed one with FWS. The fake never opens the
  // file, so only the form's own look at it needs these bytes.
  course.Write("task.swf", "CWS\x0a compressed");
  const std::string movie = vx::FromUtf8((course.Root() / "task.swf").string());
  SwfForm f;
  EXPECT_EQ(f.form->windowTitle().toStdString(), "Анимация");
  f.form->LoadFile(movie);
  // The order matters as much as the values: the movie is stopped before it gets its variables,
  // and READY comes after the task's address. The task's path is the movie's with the last three
  // letters changed, so task.swf gives task.XML.
  EXPECT_EQ(f.movie->calls, (std::vector<std::string>{"LoadMovie 0 " + movie, "Stop",
                                                       "FILEINPUT=addr:" + movie.substr(0, movie.size() - 3) + "XML",
                                                       "READY=1"}));
  // Zero is no verdict here: the movie answers later through OnFSCommand.
  EXPECT_EQ(f.form->Check(), 0);
  EXPECT_EQ(f.movie->calls.back(), "CHECK=1");
  // The base part is not run: the save dialog keeps no name.
  EXPECT_EQ(f.form->SaveDlg.FileName, "");
}

TEST(SwfForm, LoadingStandsOverThePlayerUntilTheMovieIsThere) {
  vexlo_test::MediaCourse course;
  course.Write("task.swf", "FWS\x08 movie");
  SwfForm f;
  f.form->resize(500, 400);
  f.form->show();
  // Set before LoadFile, since the fake is ready from the start and the label might otherwise have
  // no reason to stay.
  f.movie->ready = false;
  f.form->LoadFile(vx::FromUtf8((course.Root() / "task.swf").string()));
  QLabel* loading = f.form->lbLoading;
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->text().toStdString(), "Загрузка…");
  EXPECT_TRUE(loading->isVisible());
  EXPECT_EQ(loading->geometry(), f.form->Panel1->rect());  // over the whole player
  // A few rounds of events give the form the chance to take the label away too early.
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_TRUE(loading->isVisible()) << "gone before the movie is there";
  f.movie->ready = true;
  // Setting the field signals nothing, so the form has to notice the change by asking Ready()
  // again while events run.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !loading->isVisible(); }, 5000));
}

TEST(SwfForm, ReportsShowTheVerdictAndStoreNotForced) {
  vexlo_test::MediaCourse course;
  const std::string dir = vx::FromUtf8(course.Root().string()) + "/";
  // In the rows without text the colour is not compared. A report of 0 stores 1 and any other
  // whole number stores 2. Russian endings follow the number: 21 takes the singular, 3 the form
  // for two to four.
  struct Case {
    const char* command;
    const char* args;
    const char* text;  // "" : nothing shown
    TColor color;
    const char* stored;
  } cases[] = {
      {"WRITERESULT", "0", "Все абсолютно верно!", clBlue, "p=1\r\n"},
      {"WRITERESULT", "21", "Вы сделали 21 ошибку", clMaroon, "p=2\r\n"},
      {"WriteResult", " 3 ", "Вы сделали 3 ошибки", clMaroon, "p=2\r\n"},
      {"writeresult", "x1", "", 0, ""},        // not an integer: nothing happens
      {"WRITERESULT", "", "", 0, ""},
      {"WRITERESULT", "99999999999", "", 0, ""},
      {"QUIT", "0", "", 0, ""},                // another command
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.args);
    // Each row starts without a file; otherwise a 2 from an earlier row would remain and spoil the
    // next comparison.
    std::filesystem::remove(course.Root() / "results.txt");
    SwfForm f;
    f.form->UserDir = dir;
    f.form->ResultName = "p";
    f.movie->OnFSCommand(c.command, vx::FromUtf8(c.args));
    vx::TffMess* m = Popup(f.form.get());
    if (!*c.text) {
      EXPECT_EQ(m, nullptr);
    } else {
      ASSERT_NE(m, nullptr);
      EXPECT_EQ(m->Label1->text().toStdString(), c.text);
      EXPECT_EQ(vx::FromQColor(m->Label1->palette().color(QPalette::WindowText)), c.color);
    }
    // Read gives an empty string for a missing file too, so the quiet rows also pass when no file
    // was made.
    EXPECT_EQ(course.Read("results.txt"), c.stored);
  }
}

TEST(SwfForm, LaterReportsReplaceThePopupAndNeverLowerAStoredTwo) {
  vexlo_test::MediaCourse course;
  SwfForm f;
  f.form->UserDir = vx::FromUtf8(course.Root().string()) + "/";
  f.form->ResultName = "sec\\top\\p";
  f.movie->OnFSCommand("WRITERESULT", "2");
  f.movie->OnFSCommand("WRITERESULT", "0");
  // Non-null means one popup, so the second report did not leave the first one standing beside its
  // own.
  ASSERT_NE(Popup(f.form.get()), nullptr);
  EXPECT_EQ(Popup(f.form.get())->Label1->text().toStdString(), "Все абсолютно верно!");
  EXPECT_EQ(course.Read("results.txt"), "sec\\top\\p=2\r\n");
}

TEST(SwfForm, AResultsFileThatCannotBeWrittenIsShownOnTheForm) {
  vexlo_test::MediaCourse course;
  SwfForm f;
  f.form->UserDir = vx::FromUtf8((course.Root() / "removed").string()) + "/";  // the pupil's folder is gone
  f.form->ResultName = "sec\\top\\p";
  f.movie->OnFSCommand("WRITERESULT", "0");
  ASSERT_NE(Popup(f.form.get()), nullptr);  // the verdict still comes
  // The form is never shown, so isVisible would be false whatever happened. isVisibleTo asks
  // whether the panel would appear along with the form.
  EXPECT_TRUE(f.form->pnResult->isVisibleTo(f.form.get()));
  EXPECT_TRUE(f.form->pnResult->text().startsWith(QString::fromUtf8("Работа не сохранена: ")))
      << f.form->pnResult->text().toStdString();
}

TEST(SwfForm, WithoutAPupilsFolderNothingIsStored) {
  SwfForm f;  // web mode or a page outside a course
  f.movie->OnFSCommand("WRITERESULT", "1");
  EXPECT_NE(Popup(f.form.get()), nullptr);
}

TEST(SwfForm, RightClicksNeverReachTheMovie) {
  SwfForm f;
  f.form->resize(400, 300);
  f.form->show();
  QWidget* w = f.movie->widget;
  // The left press is the control: a count of 1 shows that the counter works and that the right
  // press was held back. Were both let through, it would be 2.
  for (Qt::MouseButton b : {Qt::RightButton, Qt::LeftButton}) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), w->mapToGlobal(QPointF(10, 10)), b, b,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &press);
  }
  EXPECT_EQ(f.movie->widget->presses, 1);  // the left one
  EXPECT_EQ(w->geometry(), f.form->Panel1->rect());
}

// A file that is no movie fails the page's Load at once: the player is never
// asked to wait for a movie that cannot start.
TEST(SwfForm, AFileThatIsNoMovieFailsLoadAtOnce) {
  vexlo_test::MediaCourse course;
  TFakeMovie* movie = nullptr;
  // The registration is global and the factory refers to locals of this test, so the real forms
  // must be registered again before it returns.
  vx::RegisterFormType("swf", [&](QWidget* owner) -> vx::TfmCns* {
    return new TfmCnsSwf(owner, [&](QWidget* parent) {
      auto m = std::make_unique<TFakeMovie>(parent);
      movie = m.get();
      return m;
    });
  });
  // Wrong first bytes, a file shorter than the three-letter signature, and an empty file.
  for (const char* bytes : {"<html>not a movie</html>", "FW", ""}) {
    course.Write("content/media/anim/p.files/task.swf", bytes);
    QWidget window;
    // Declared after its parent window, so it is destroyed first and the window does not delete it
    // a second time.
    vx::TVexlo player(&window);
    try {
      player.Load("task.swf", vx::FromUtf8(course.PagePath("p").string()), "ivanova");
      ADD_FAILURE() << "a file holding \"" << bytes << "\" was loaded";
    } catch (const EVexloError& e) {
      EXPECT_NE(vx::ToUtf8(e.what()).find("Файл не является анимацией: «task.swf»."), std::string::npos) << e.what();
    }
    ASSERT_NE(movie, nullptr);
    // The form and its player were made, yet not even LoadMovie was called.
    EXPECT_TRUE(movie->calls.empty());
  }
  vx::RegisterExerciseForms();  // the real forms again
}

TEST(SwfForm, SaveWritesNothing) {
  vexlo_test::MediaCourse course;
  SwfForm f;
  f.form->SaveFile(vx::FromUtf8((course.Root() / "w.swf").string()));
  EXPECT_FALSE(course.Exists("w.swf"));
}

TEST(SwfForm, NoPlayerMeansNoFormAndLoadFailsWithTheMessage) {
  vexlo_test::MediaCourse course;
  // The signature is right, so the failure expected below concerns the player and not the file.
  course.Write("content/media/anim/p.files/task.swf", "FWS");
  // The real player with an empty companion folder.
  vx::RegisterFormType("swf", [&](QWidget* owner) -> vx::TfmCns* {
    return new TfmCnsSwf(owner, [&](QWidget* parent) {
      return vx::media::CreateWebMoviePlayerIn(parent, course.Root() / "nothing");
    });
  });
  QWidget window;
  vx::TVexlo player(&window);
  try {
    player.Load("task.swf", vx::FromUtf8(course.PagePath("p").string()), "ivanova");
    ADD_FAILURE() << "Load went through without a player";
  } catch (const EVexloError& e) {
    EXPECT_NE(vx::ToUtf8(e.what()).find("Проигрыватель анимаций не установлен"), std::string::npos) << e.what();
  }
  // The failed Load leaves no half-made form behind.
  EXPECT_EQ(player.Form.data(), nullptr);
  vx::RegisterExerciseForms();  // the real forms again
}

TEST(ExlForm, ShowsThePageInItsViewOrTheNotice) {
  TFakeSheet* sheet = nullptr;
  TfmCnsExl withView(nullptr, [&](QWidget* parent) {
    auto s = std::make_unique<TFakeSheet>(parent);
    sheet = s.get();
    return s;
  });
  EXPECT_EQ(withView.windowTitle().toStdString(), "Таблица");
  // No such file exists; the fake only records the path, which must arrive unchanged.
  withView.LoadFile("c:\\k\\p.files\\table.htm");
  EXPECT_EQ(sheet->shown, std::vector<std::string>{"c:\\k\\p.files\\table.htm"});
  EXPECT_EQ(withView.SaveDlg.FileName, "c:\\k\\p.files\\table.htm");  // the base part ran
  EXPECT_EQ(withView.Check(), 0);

  // A view can be lacking in two ways, a null from the factory or an exception. The constructor
  // must survive both, and the form must then behave the same.
  for (bool raises : {false, true}) {
    TfmCnsExl noView(nullptr, [&](QWidget*) -> std::unique_ptr<vx::media::TSheetView> {
      if (raises) throw EVexloError("no engine");
      return nullptr;
    });
    EXPECT_EQ(noView.Sheet, nullptr);
    // Hidden first, so that finding it visible afterwards proves LoadFile brought it up.
    noView.Panel1->hide();
    noView.LoadFile("c:\\k\\p.files\\table.htm");
    EXPECT_TRUE(noView.Panel1->isVisibleTo(&noView));
    EXPECT_EQ(noView.Memo1->toPlainText().toStdString(),
              "Для просмотра электронных таблиц\nв документе требуется установка\n"
              "MS Office версии XP или более поздей.\n\nТаблицу можно просмотреть,\n"
              "развернув окно лаборатории кнопкой");
  }
}

TEST(ExlForm, SaveWritesNothing) {
  vexlo_test::MediaCourse course;
  // Built without a view, as saving must leave no file in that case either.
  TfmCnsExl form(nullptr, [](QWidget*) { return std::unique_ptr<vx::media::TSheetView>(); });
  form.SaveFile(vx::FromUtf8((course.Root() / "w.htm").string()));
  EXPECT_FALSE(course.Exists("w.htm"));
}

}  // namespace
