// The player's events on a page: a click and a double click of the pupil,
// given to the window system's input path, reach the page's handlers once
// each, on an exercise's board and on a formula answer box.
// The test's mouse goes the window system's way (press, release, and for a
// double click press, double click, release), not straight to the widget.
#define QTEST_QPA_MOUSE_HANDLING
#include <QTest>
#include <QLabel>
#include <QTimer>

#include "BrowserFixture.h"

using namespace vexlo_test;

namespace {

struct TEventPage {
  const char* page;
  const char* control;  // the id of its <object>
  bool statusLine;      // a label at the bottom left, which takes no mouse
};

TEST_F(BrowserTest, AClickAndADoubleClickReachThePageOnceEach) {
  window->SetPupil("scratch");
  // A click on the formula box opens its editor, a modal window: closed at once.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  closer.start(20);
  for (const TEventPage& p : {TEventPage{"geometry/constructions/median.htm", "Vexlo", true},
                              TEventPage{"algebra/formulas/area.htm", "Formula", false}}) {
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
    if (!p.statusLine) continue;
    // A label takes no mouse: Qt passes the click on to each parent, up to
    // the player's panel. Still one click, one double click.
    const QPoint low(20, control->height() - 10);
    auto* label = qobject_cast<QLabel*>(control->childAt(low));
    ASSERT_NE(label, nullptr);
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, label->mapFrom(control, low));
    EXPECT_EQ(Value("clicks + ',' + doubles"), "3,1");
    QTest::mouseDClick(label, Qt::LeftButton, Qt::NoModifier, label->mapFrom(control, low));
    EXPECT_EQ(Value("clicks + ',' + doubles"), "4,2");
  }
}

}  // namespace
