// The browser window as a pupil meets it: its own menu of the page, the
// addresses it does not show, the one current pupil, the zoom keys and the
// player kept inside the page's viewport.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegion>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrlQuery>
#include <QWebEngineHistory>

#include "BrowserFixture.h"
#include "common/model/CourseSettings.h"

using namespace vexlo_test;

namespace {

QString UserOf(const QUrl& url) { return QUrlQuery(url).queryItemValue("user", QUrl::FullyDecoded); }

QString Address(const fs::path& file, const char* query = "") {
  return "file://" + QString::fromStdString(file.string()) + query;
}

// The part of a control's window that shows, in the view's coordinates.
QRect Shown(QWidget* control, QWidget* view) {
  const QRect part = control->mask().isEmpty() ? control->rect() : control->mask().boundingRect();
  return part.translated(control->mapTo(view, QPoint(0, 0)));
}

struct WindowTest : BrowserTest {
  // The address line's Enter, as the pupil types an address.
  void Type(const QString& address) {
    window->edAddress->setText(address);
    QTest::keyClick(window->edAddress, Qt::Key_Return);
  }
  QString Status() { return window->statusBar()->currentMessage(); }
  void Activate() {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  // A key as the pupil presses it where the focus is.
  void Key(Qt::Key key, Qt::KeyboardModifiers mods) { QTest::keyClick(QApplication::focusWidget(), key, mods); }
  // The current pupil as the box, the status bar and the address show him.
  void ExpectOnePupil(const QString& name) {
    EXPECT_EQ(window->Pupil(), name);
    EXPECT_EQ(window->cbPupil->currentText(), name);
    EXPECT_EQ(window->lbPupil->text(), QString::fromUtf8("Ученик: ") + name);
    EXPECT_EQ(UserOf(window->PageAddress()), name) << window->PageAddress().toString().toStdString();
    EXPECT_EQ(Value("userId()"), name);
  }
};

TEST_F(WindowTest, TheContextMenuOfThePageIsOursInRussian) {
  OpenPage("intro/start/welcome.htm");
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  QTest::mouseClick(window->View()->focusProxy(), Qt::RightButton, Qt::NoModifier, QPoint(30, 30));
  QMenu* menu = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }));
  QStringList texts;
  for (QAction* a : menu->actions())
    if (!a->isSeparator()) texts << a->text();
  EXPECT_EQ(texts.join('|'), QString::fromUtf8("Назад|Вперёд|Обновить|Копировать|Масштаб"));
  QStringList zoom;
  for (QAction* a : menu->actions().last()->menu()->actions()) zoom << a->text();
  EXPECT_EQ(zoom.join('|'), QString::fromUtf8("Крупнее|Мельче|Обычный размер"));
  menu->close();
}

TEST_F(WindowTest, FoldersMissingFilesAndThePupilsFolderAreNotShown) {
  window->SetPupil("scratch");
  OpenPage("geometry/constructions/median.htm");
  const QUrl shown = window->PageAddress();
  const struct {
    const char* what;
    QString address;
    const char* message;
  } refused[] = {
      {"a folder of the course without a page", Address(Page("geometry/constructions/median.files")),
       "Это папка курса, а не страница."},
      {"the pupils' folder", Address(course / "users"), "Папка учеников закрыта"},
      {"a pupil's folder, typed as a path", QString::fromStdString((course / "users/ivanova/").string()),
       "Папка учеников закрыта"},
      {"a pupil's results", Address(course / "users/ivanova/results.txt"), "Папка учеников закрыта"},
      {"the pupils' folder reached from a course folder", Address(Page("../users/petrov")), "Папка учеников закрыта"},
      {"a page that is not there", Address(Page("geometry/none.htm")), "Нет такой страницы"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.what);
    Type(r.address);
    EXPECT_TRUE(Status().startsWith(QString::fromUtf8(r.message))) << Status().toStdString();
    EXPECT_EQ(window->PageAddress(), shown);
    EXPECT_EQ(window->edAddress->text(), shown.toDisplayString());
  }
  // A page's own link into the pupils' folder is refused the same way.
  window->statusBar()->clearMessage();
  Value("location.href = '" + Address(course / "users/") + "'; 1");
  ASSERT_TRUE(WaitFor([&] { return Status().startsWith(QString::fromUtf8("Папка учеников закрыта")); }))
      << Status().toStdString() << " " << window->PageAddress().toString().toStdString();
  EXPECT_EQ(window->PageAddress(), shown);
  EXPECT_FALSE(window->edAddress->text().contains("users"));
  // A folder with a start page opens it.
  Type(Address(Page("geometry/constructions")));
  ASSERT_TRUE(WaitFor([&] { return window->PageAddress().path().endsWith("constructions/index.htm"); }))
      << window->PageAddress().toString().toStdString();
  EXPECT_EQ(UserOf(window->PageAddress()), "scratch");
}

TEST_F(WindowTest, ACourseOfLoginsHasTheLoginAsItsOnlyPupil) {
  std::ofstream(course / "course.ini") << "[course]\npupils = login\n";
  const QString login = QString::fromStdString(vx::LoginName());
  ASSERT_FALSE(login.isEmpty());
  // The address names a classmate: it is not heeded.
  Open(Address(Page("geometry/constructions/median.htm"), "?user=ivanova"));
  ExpectOnePupil(login);
  EXPECT_FALSE(window->cbPupil->isEditable());
  EXPECT_FALSE(window->cbPupil->isEnabled());
  EXPECT_EQ(window->cbPupil->count(), 1);
  EXPECT_FALSE(window->SetPupil("petrov"));
  EXPECT_EQ(window->Pupil(), login);
  // The page's own script cannot work for a classmate either.
  const QString refused = Value("try { Vexlo.Load('median.geo', location.href.split('?')[0], 'ivanova'); 'loaded' }"
                                " catch (e) { e.message }");
  EXPECT_TRUE(refused.contains(QString::fromUtf8("не работает за ученика «ivanova»"))) << refused.toStdString();
  // Nor does a link that names one.
  Value("location.href = 'equilateral.htm?user=petrov'; 1");
  ASSERT_TRUE(WaitFor([&] { return window->PageAddress().path().endsWith("equilateral.htm"); }));
  QString why;
  ASSERT_TRUE(vx::WaitPageReady(*window, 30000, &why)) << why.toStdString();
  ExpectOnePupil(login);
}

TEST_F(WindowTest, OneCurrentPupilInTheBoxTheAddressAndTheStatusBarAlsoAfterBack) {
  // A Russian name with a space is a pupil's name; a new one joins the list.
  ASSERT_TRUE(window->SetPupil(QString::fromUtf8("Петя Смирнов")));
  OpenPage("intro/start/welcome.htm");
  ExpectOnePupil(QString::fromUtf8("Петя Смирнов"));
  EXPECT_GE(window->cbPupil->findText(QString::fromUtf8("Петя Смирнов")), 0);
  // The error names what is wrong, as the box's hint does.
  EXPECT_FALSE(window->SetPupil("a/b"));
  EXPECT_TRUE(Status().contains(QString::fromUtf8("без «\\», «/», «:»"))) << Status().toStdString();
  EXPECT_TRUE(window->cbPupil->toolTip().contains(QString::fromUtf8("без «\\», «/», «:» и «?»")));

  ASSERT_TRUE(window->SetPupil("ivanova"));
  QString why;
  ASSERT_TRUE(WaitFor([&] { return UserOf(window->PageAddress()) == "ivanova"; }));
  ASSERT_TRUE(vx::WaitPageReady(*window, 30000, &why)) << why.toStdString();
  // Back to the page of the pupil before: he is the current pupil again,
  // everywhere, and the next page opens for him.
  window->acBack->trigger();
  ASSERT_TRUE(WaitFor([&] { return UserOf(window->PageAddress()) != "ivanova"; }));
  ASSERT_TRUE(vx::WaitPageReady(*window, 30000, &why)) << why.toStdString();
  ExpectOnePupil(QString::fromUtf8("Петя Смирнов"));
  Value("location.href = '../../geometry/constructions/median.htm'; 1");
  ASSERT_TRUE(WaitFor([&] { return window->PageAddress().path().endsWith("median.htm"); }));
  ASSERT_TRUE(vx::WaitPageReady(*window, 30000, &why)) << why.toStdString();
  ExpectOnePupil(QString::fromUtf8("Петя Смирнов"));
  EXPECT_GE(window->cbPupil->findText("ivanova"), 0);
}

TEST_F(WindowTest, ThePlayerStaysInsideThePagesViewportAndTheZoomKeysWork) {
  window->resize(1024, 640);
  OpenPage("geometry/constructions/median.htm");
  QWidget* control = ControlWindow();
  ASSERT_NE(control, nullptr);
  QWidget* view = window->View();
  // The page scrolls down at this size (and sideways too when zoomed, below):
  // the control must stay off the scroll bars.
  auto viewport = [&] {
    const double zoom = window->Page()->zoomFactor();
    return QRect(0, 0, qRound(Value("document.documentElement.clientWidth").toInt() * zoom),
                 qRound(Value("document.documentElement.clientHeight").toInt() * zoom));
  };
  ASSERT_LT(viewport().width(), view->width()) << "no vertical scroll bar";
  ASSERT_TRUE(WaitFor([&] { return viewport().contains(Shown(control, view)); }))
      << "shown " << Shown(control, view).right() << "x" << Shown(control, view).bottom();

  Activate();
  view->setFocus();
  const std::pair<Qt::Key, double> steps[] = {{Qt::Key_Plus, 1.1}, {Qt::Key_Plus, 1.25}, {Qt::Key_Minus, 1.1}};
  for (const auto& [key, zoom] : steps) {
    Key(key, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(window->Page()->zoomFactor(), zoom);
  }
  Key(Qt::Key_Plus, Qt::ControlModifier);
  ASSERT_TRUE(WaitFor([&] {
    return std::abs(control->width() - Value("Vexlo.getBoundingClientRect().width").toDouble() * 1.25) <= 1;
  })) << control->width();
  ASSERT_LT(viewport().height(), view->height()) << "no horizontal scroll bar";
  EXPECT_TRUE(WaitFor([&] { return viewport().contains(Shown(control, view)); }))
      << "shown " << Shown(control, view).right() << "x" << Shown(control, view).bottom();
  Key(Qt::Key_0, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(window->Page()->zoomFactor(), 1.0);
  // Inside the player the keys are the player's own: the page keeps its size.
  for (QWidget* w : control->findChildren<QWidget*>())
    if (w->focusPolicy() != Qt::NoFocus && w->isVisible()) {
      w->setFocus();
      break;
    }
  ASSERT_TRUE(control->isAncestorOf(QApplication::focusWidget()));
  Key(Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(window->Page()->zoomFactor(), 1.0);
}

}  // namespace

namespace {

// In a window of 1280×860 every exercise page of the sample course shows
// its heading, task, player and its buttons whole, the buttons beside the
// player (never under it).
TEST_F(WindowTest, TheSamplePagesButtonsShowWholeBesideThePlayerAt1280x860) {
  window->resize(1280, 860);
  window->SetPupil("scratch");
  Open(QString::fromStdString(course.string()));
  int pages = 0;
  for (QTreeWidgetItemIterator it(window->tvContents); *it; ++it) {
    const QUrl page = (*it)->data(0, Qt::UserRole).toUrl();
    if (page.isEmpty()) continue;
    window->Navigate(page);
    QString why;
    ASSERT_TRUE(vx::WaitPageReady(*window, 30000, &why)) << why.toStdString();
    if (Value("String(document.getElementById('buttons') != null)") != "true") continue;
    SCOPED_TRACE(page.fileName().toStdString());
    ++pages;
    const QStringList box = Value("(function (r) { return [Math.floor(r.left), Math.floor(r.top), Math.ceil(r.right),"
                                  " Math.ceil(r.bottom)].join(','); })"
                                  "(document.getElementById('buttons').getBoundingClientRect())")
                                .split(',');
    ASSERT_EQ(box.size(), 4);
    const QRect buttons(QPoint(box[0].toInt(), box[1].toInt()), QPoint(box[2].toInt() - 1, box[3].toInt() - 1));
    EXPECT_LE(buttons.bottom(), Value("document.documentElement.clientHeight").toInt());
    if (QWidget* player = ControlWindow(); player && player->height() > 100) {
      EXPECT_TRUE(player->isVisible());
      const QRect shown(player->mapTo(window->View(), QPoint(0, 0)), player->size());
      EXPECT_FALSE(shown.intersects(buttons));
      EXPECT_LE(shown.bottom(), Value("document.documentElement.clientHeight").toInt());
    }
  }
  EXPECT_GE(pages, 10);
}

}  // namespace
