// The browser on the screens schools have. ScreenTest runs on its own, once
// on a 1024×600 screen and once on a 1366×768 one (CMakeLists.txt): the
// window fits the screen and comes back where it was closed, every page with
// the player fits (at 1280×720 and larger the task, the player and its
// buttons are in view without scrolling; never a sideways scroll), the wheel
// over a board scrolls the page while Ctrl+wheel zooms the board, full
// screen and back keeps the work and its history, and a long verdict is
// shown whole inside the board.
#include <QComboBox>
#include <QDockWidget>
#include <QJsonDocument>
#include <QLineEdit>
#include <QJsonObject>
#include <QLabel>
#include <QScreen>
#include <QSpontaneKeyEvent>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWheelEvent>

#include "BrowserFixture.h"
#include "browser/WindowPlace.h"
#include "platform/Registry.h"

using namespace vexlo_test;

namespace {

const char kPlaceKey[] = "Software\\Vexlo\\Browser";

// A widget's rectangle on the screen.
QRect OnScreen(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// The widget inside `root` of a class the test program does not link (the
// player's widgets live in the control's library), by its class name.
QWidget* Inside(QWidget* root, const char* className) {
  if (!root) return nullptr;
  for (QWidget* w : root->findChildren<QWidget*>())
    if (QByteArray(w->metaObject()->className()) == className && w->isVisible()) return w;
  return nullptr;
}

template <class T>
T* WithTip(QWidget* root, const char* tipUtf8) {
  if (!root) return nullptr;
  for (T* w : root->findChildren<T*>())
    if (w->toolTip() == QString::fromUtf8(tipUtf8)) return w;
  return nullptr;
}

// A wheel as the window system delivers it: it goes up to the parents that
// leave it.
void Wheel(QWidget* w, QPoint at, int delta, Qt::KeyboardModifiers mods) {
  QWheelEvent e(QPointF(at), w->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, delta), Qt::NoButton, mods,
                Qt::NoScrollPhase, false);
  QSpontaneKeyEvent::setSpontaneous(&e);
  qApp->notify(w, &e);  // sendEvent would make it one the program sent itself, which stays where it is sent
}

int Points(const std::string& geo) {
  int n = 0;
  for (size_t at = geo.find("TPoint:"); at != std::string::npos; at = geo.find("TPoint:", at + 1)) ++n;
  return n;
}

struct ScreenTest : BrowserTest {
  void SetUp() override {
    course = TSharedCourse::Fresh();
    ForgetWindowPlace();
    NewWindow();
  }
  void NewWindow() {
    window.reset();
    window = std::make_unique<vx::TBrowserWindow>();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  QRect Available() const { return window->screen()->availableGeometry(); }
  bool LargeScreen() const { return Available().width() >= 1280 && Available().height() >= 720; }
  QDockWidget* Panel() const { return qobject_cast<QDockWidget*>(window->tvContents->parentWidget()); }
  void ExpectFits(const char* what) {
    SCOPED_TRACE(what);
    EXPECT_TRUE(Available().contains(window->frameGeometry())) << window->frameGeometry().width() << "x"
                                                                << window->frameGeometry().height();
    for (QWidget* w : {static_cast<QWidget*>(window->cbPupil), static_cast<QWidget*>(window->lbPupil),
                       static_cast<QWidget*>(window->edAddress), static_cast<QWidget*>(window->statusBar())}) {
      EXPECT_TRUE(w->isVisible()) << w->metaObject()->className();
      EXPECT_TRUE(Available().contains(OnScreen(w))) << w->metaObject()->className();
    }
  }
};

TEST(WindowPlace, ARectangleIsFittedIntoTheScreen) {
  const QRect screen(0, 0, 1024, 600);
  const struct {
    QRect wanted, fitted;
  } cases[] = {
      {{100, 50, 800, 500}, {100, 50, 800, 500}},   // inside: kept
      {{0, 0, 1280, 860}, {0, 0, 1024, 600}},       // too large: cut
      {{600, 300, 800, 500}, {224, 100, 800, 500}},  // sticks out: moved in
      {{-300, -40, 500, 400}, {0, 0, 500, 400}},     // off the other side
      {{5000, 5000, 4000, 3000}, {0, 0, 1024, 600}},  // another screen's place
      {{}, {0, 0, 1024, 600}},                        // nothing remembered: the whole screen
  };
  for (const auto& c : cases) EXPECT_EQ(vx::FitInto(c.wanted, screen), c.fitted) << c.wanted.x() << "," << c.wanted.y();
  EXPECT_EQ(vx::FitInto({10, 10, 300, 200}, QRect(1920, 0, 1366, 768)), QRect(1920, 10, 300, 200));
}

TEST_F(ScreenTest, TheWindowFitsTheScreenAndComesBackWhereItWasClosed) {
  ExpectFits("the first start: the screen's available area");
  EXPECT_EQ(window->geometry(), Available());
  ASSERT_NE(Panel(), nullptr);
  EXPECT_LE(Panel()->width(), Available().width() / 3);

  // The pupil makes it smaller, moves it and widens the contents.
  window->setWindowState(Qt::WindowNoState);
  const QRect place(Available().x() + 30, Available().y() + 20, 900, 560);
  window->setGeometry(place);
  ASSERT_TRUE(WaitFor([&] { return window->geometry() == place; }));
  window->resizeDocks({Panel()}, {340}, Qt::Horizontal);
  ASSERT_TRUE(WaitFor([&] { return Panel()->width() == 340; })) << Panel()->width();
  ASSERT_TRUE(window->close());
  NewWindow();
  EXPECT_EQ(window->geometry(), place);
  EXPECT_FALSE(window->isMaximized());
  EXPECT_TRUE(WaitFor([&] { return Panel()->width() == 340; })) << Panel()->width();
  ExpectFits("as it was closed");

  // A place remembered on a larger screen is fitted to this one.
  {
    vx::TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kPlaceKey, true));
    reg.WriteString("Place", "-200,-100,4000,3000");
    reg.WriteString("ContentsWidth", "3000");
  }
  NewWindow();
  ExpectFits("remembered on a larger screen");
  EXPECT_LE(Panel()->width(), window->width() / 2);
}

TEST_F(ScreenTest, EveryPageWithThePlayerFitsWithoutASidewaysScroll) {
  window->SetPupil("scratch");
  OpenPage("index.htm");
  std::vector<QUrl> pages;
  for (QTreeWidgetItemIterator it(window->tvContents); *it; ++it)
    if ((*it)->data(0, Qt::UserRole).isValid()) pages.push_back((*it)->data(0, Qt::UserRole).toUrl());
  int checked = 0;
  for (const QUrl& page : pages) {
    SCOPED_TRACE(page.toLocalFile().toStdString());
    window->Navigate(page);
    QString why;
    ASSERT_TRUE(vx::WaitPageReady(*window, 30000, &why)) << why.toStdString();
    const QJsonObject m = QJsonDocument::fromJson(Value(R"((function () {
      function box(e) { if (!e) return null; var r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; }
      var check = null, buttons = document.querySelectorAll("button");
      for (var i = 0; i < buttons.length; i++) if (buttons[i].innerText == "Проверить") check = buttons[i];
      var player = document.querySelector("body > object");
      return JSON.stringify({check: box(check), player: player && player.offsetHeight > 1 ? box(player) : null,
                             task: box(document.getElementById("task") || document.querySelector(".task")),
                             width: document.documentElement.scrollWidth,
                             view: [document.documentElement.clientWidth, innerHeight]});
    })())").toUtf8()).object();
    const int viewWidth = m["view"][0].toInt(), viewHeight = m["view"][1].toInt();
    EXPECT_LE(m["width"].toInt(), viewWidth) << "a sideways scroll";
    if (m["check"].isNull()) continue;
    ++checked;
    if (!m["player"].isNull()) {
      EXPECT_GE(m["player"][2].toDouble() - m["player"][0].toDouble(), 640 - 0.5);
    }
    if (!LargeScreen()) continue;
    // In view together, without scrolling: the task, the player, «Проверить».
    for (const char* part : {"check", "player", "task"}) {
      if (m[part].isNull()) continue;
      EXPECT_GE(m[part][1].toDouble(), 0) << part;
      EXPECT_LE(m[part][3].toDouble(), viewHeight) << part;
      EXPECT_LE(m[part][2].toDouble(), viewWidth) << part;
    }
  }
  EXPECT_GE(checked, 12);  // every exercise and answers page of the sample course
}

TEST_F(ScreenTest, TheWheelOverABoardScrollsThePageAndCtrlWheelZoomsTheBoard) {
  window->SetPupil("scratch");
  OpenPage("geometry/constructions/median.htm");
  // Whatever the screen, the page is longer than the window (the player stays where it is).
  Value("document.body.insertAdjacentHTML('beforeend', "
        "'<div style=\"grid-column: 1 / -1; order: 2; height: 2000px\"></div>'); 1");
  ASSERT_TRUE(WaitFor([&] { return Value("document.documentElement.scrollHeight - innerHeight").toInt() > 1000; }));
  QWidget* board = Inside(ControlWindow(), "vx::geo::TBulGeo");
  ASSERT_NE(board, nullptr);
  // The board's view (its scale and centre) is the saved construction's first line.
  const fs::path saved = course / "users/scratch/geometry/constructions/median.files/median.geo";
  auto view = [&] {
    Value("Vexlo.Save(); 1");
    const std::string geo = ReadFile(saved);
    return geo.substr(0, geo.find('\r'));
  };
  const std::string before = view();
  const QPoint middle(board->width() / 2, board->height() / 2);
  Wheel(board, middle, -120, Qt::NoModifier);
  ASSERT_TRUE(WaitFor([&] { return Value("window.scrollY").toDouble() > 0; }, 5000)) << "the page did not scroll";
  EXPECT_EQ(view(), before) << "the wheel alone zoomed the board";

  // Ctrl+wheel: the board zooms, the page stays.
  const QString scrolled = Value("window.scrollY");
  Wheel(board, middle, 120, Qt::ControlModifier);
  EXPECT_NE(view(), before);
  EXPECT_EQ(Value("window.scrollY"), scrolled);
  EXPECT_DOUBLE_EQ(window->Page()->zoomFactor(), 1.0);

  // Ctrl+wheel over the control where it does not use it zooms the page.
  Wheel(ControlWindow(), QPoint(2, 2), 120, Qt::ControlModifier);
  EXPECT_TRUE(WaitFor([&] { return window->Page()->zoomFactor() > 1.0; }, 5000));
}

TEST_F(ScreenTest, FullScreenAndBackKeepsTheWorkAndItsOneHistory) {
  window->SetPupil("scratch");
  OpenPage("geometry/constructions/median.htm");
  QWidget* control = ControlWindow();
  QWidget* board = Inside(control, "vx::geo::TBulGeo");
  auto* full = WithTip<QLabel>(control, "Развернуть на весь экран");
  auto* point = WithTip<QToolButton>(control, "Точка (Ctrl+P)");
  ASSERT_TRUE(board && full && point);
  point->click();
  Click(board, QPoint(board->width() - 60, 60));  // a point on the page

  Click(full, QPoint(5, 5));
  QWidget* form = full->window();
  ASSERT_NE(form, window.get());
  const QRect screen = window->screen()->geometry();
  ASSERT_TRUE(WaitFor([&] { return form->isVisible() && form->geometry() == screen; }))
      << form->width() << "x" << form->height();
  EXPECT_TRUE(form->isFullScreen());
  Click(board, QPoint(board->width() - 60, board->height() - 80));  // a point in full screen

  ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == form; }, 5000));  // Esc reaches it
  QWidget* focus = QApplication::focusWidget();
  QTest::keyClick(focus && form->isAncestorOf(focus) ? focus : form, Qt::Key_Escape);
  ASSERT_TRUE(WaitFor([&] { return full->window() == window.get(); }));
  EXPECT_TRUE(form->isVisible());

  const fs::path saved = course / "users/scratch/geometry/constructions/median.files/median.geo";
  Value("Vexlo.Save(); 1");
  EXPECT_EQ(Points(ReadFile(saved)), 5);  // A, B, C and the pupil's two
  Value("Vexlo.UnDo(); Vexlo.UnDo(); Vexlo.Save(); 1");
  EXPECT_EQ(Points(ReadFile(saved)), 3);  // both steps, one history
}

TEST_F(ScreenTest, ALongVerdictIsShownWholeInsideTheBoard) {
  window->SetPupil("scratch");
  OpenPage("space/solids/solids.htm");
  EXPECT_EQ(Value("Vexlo.Check()"), "2");
  QLabel* verdict = nullptr;
  for (QLabel* l : ControlWindow()->findChildren<QLabel*>())
    if (l->isVisible() && l->text().startsWith(QString::fromUtf8("Не найдено: призма 6"))) verdict = l;
  ASSERT_NE(verdict, nullptr);
  QWidget* board = verdict->parentWidget();
  EXPECT_TRUE(board->rect().contains(verdict->geometry()))
      << verdict->geometry().width() << " in " << board->width();
  const QRect text = QFontMetrics(verdict->font()).boundingRect(verdict->contentsRect(),
                                                               Qt::AlignCenter | Qt::TextWordWrap, verdict->text());
  EXPECT_TRUE(verdict->contentsRect().contains(text)) << text.width() << "x" << text.height() << " in "
                                                      << verdict->contentsRect().width() << "x"
                                                      << verdict->contentsRect().height();
}

}  // namespace
