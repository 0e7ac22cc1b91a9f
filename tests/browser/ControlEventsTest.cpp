// The player's events on a page: a click and a double click of the pupil,
// given to the window system's input path, reach the page's handlers once
// each, on an exercise's board and on a formula answer box.
#include <QTest>
#include <QTimer>

#include "BrowserFixture.h"

using namespace vexlo_test;

namespace {

struct TEventPage {
  const char* page;
  const char* control;  // the id of its <object>
};

TEST_F(BrowserTest, AClickAndADoubleClickReachThePageOnceEach) {
  window->SetPupil("scratch");
  // A click on the formula box opens its editor, a modal window: closed at once.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  closer.start(20);
  for (const TEventPage& p : {TEventPage{"geometry/constructions/median.htm", "Vexlo"},
                              TEventPage{"algebra/formulas/area.htm", "Formula"}}) {
    SCOPED_TRACE(p.page);
    OpenPage(p.page);
    const QString id = QString::fromLatin1(p.control);
    Value("window.clicks = 0; window.doubles = 0;" + id + ".attachEvent('OnClick', function () { clicks++; });" +
          id + ".attachEvent('OnDblClick', function () { doubles++; });");
    QWidget* control = ControlWindow(p.control);
    ASSERT_NE(control, nullptr);
    // The widget under the middle of the control: the board, the formula.
    const QPoint middle = control->rect().center();
    QWidget* target = control->childAt(middle);
    if (!target) target = control;
    const QPoint at = target->mapFrom(control, middle);

    // Events go to the page before any later script runs there.
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(Value("clicks + ',' + doubles"), "1,0");
    // A double click: its first press and release are a click.
    QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(Value("clicks + ',' + doubles"), "2,1");
  }
}

}  // namespace
