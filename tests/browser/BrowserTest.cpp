// The sample course in the browser: the pages' scripts drive real controls.
#include <QRegularExpression>

#include "BrowserFixture.h"

using namespace vexlo_test;

namespace {

// The widget of a class (by its class name: the control library has its own
// copy of the player's classes) inside a control's window.
QWidget* ChildOfClass(QWidget* root, const char* className) {
  for (QWidget* w : root->findChildren<QWidget*>())
    if (QString(w->metaObject()->className()).endsWith(className)) return w;
  return nullptr;
}

QAbstractButton* ButtonWithTip(QWidget* root, const QString& tipStart) {
  for (QAbstractButton* b : root->findChildren<QAbstractButton*>())
    if (b->toolTip().startsWith(tipStart)) return b;
  return nullptr;
}

TEST_F(BrowserTest, AnExercisePageLoadsItsExerciseAStepIsMadeWithTheMouseAndThePagesCheckRecordsTheCode) {
  window->SetPupil("scratch");
  OpenPage("geometry/constructions/median.htm");
  EXPECT_TRUE(window->PageAddress().toString().endsWith("median.htm?user=scratch"));
  ASSERT_EQ(Controls().Count(), 1);
  QWidget* control = ControlWindow();
  ASSERT_NE(control, nullptr);
  EXPECT_TRUE(control->isVisible());
  EXPECT_EQ(control->size(), QSize(862, 602));  // the element's box
  // The page's script loaded the exercise: the board is there.
  QWidget* board = ChildOfClass(control, "TBulGeo");
  ASSERT_NE(board, nullptr);

  // A point, with the palette's tool and a click on the board.
  QAbstractButton* point = ButtonWithTip(control, QString::fromUtf8("Точка"));
  ASSERT_NE(point, nullptr);
  point->click();
  Click(board, QPoint(board->width() - 60, 60));

  // «Проверить» of the page: the code on the page and in the pupil's results file.
  Value("var b = document.querySelectorAll('#buttons button'); "
        "for (var i = 0; i < b.length; i++) if (b[i].innerText == 'Проверить') b[i].click();");
  EXPECT_EQ(Value("document.getElementById('result').innerText"), QString::fromUtf8("Есть ошибки."));
  EXPECT_NE(Results("scratch").find("geometry\\constructions\\median=2"), std::string::npos) << Results("scratch");
  // The work was saved with the check, with the new point beside A, B and C.
  std::string work = ReadFile(course / "users/scratch/geometry/constructions/median.files/median.geo");
  int points = 0;
  for (size_t at = work.find("TPoint:"); at != std::string::npos; at = work.find("TPoint:", at + 1)) ++points;
  EXPECT_EQ(points, 4) << work;
}

TEST_F(BrowserTest, TypedAnswersAreGradedByThePagesScriptAndTheSummaryShowsBothResults) {
  window->SetPupil("scratch");
  OpenPage("geometry/constructions/median.htm");
  Value("checkExercise()");
  OpenPage("algebra/equations/linear.htm");
  Value("document.getElementById('x').value = '6'; document.getElementById('y').value = '5';"
        "document.getElementById('p').value = '2*(a+b)'; document.getElementById('d').value = '1.414';");
  Value("check()");
  EXPECT_EQ(Value("document.getElementById('result').innerText"), QString::fromUtf8("Верно!"));
  EXPECT_NE(Results("scratch").find("algebra\\equations\\linear=1"), std::string::npos);

  OpenPage("intro/start/results.htm");
  QString table = Value("document.getElementById('list').innerText");
  EXPECT_TRUE(table.contains(QRegularExpression(QString::fromUtf8("Медиана треугольника\\s+ошибки"))))
      << table.toStdString();
  EXPECT_TRUE(table.contains(QRegularExpression(QString::fromUtf8("Уравнения и формулы\\s+верно"))))
      << table.toStdString();
  // The journal's words and colours, and the totals.
  EXPECT_EQ(Value("String(document.querySelector('#list td.r1') != null)"), QString("true"));
  EXPECT_TRUE(Value("document.getElementById('totals').innerText").startsWith(QString::fromUtf8("Верно: 1, ошибки: 1")))
      << Value("document.getElementById('totals').innerText").toStdString();
}

TEST_F(BrowserTest, EnterInAnAnswerBoxChecksAndMarksTheWrongBoxesWithTheirReasons) {
  window->SetPupil("scratch");
  OpenPage("algebra/equations/linear.htm");
  const char* enter = "document.getElementById('d').dispatchEvent("
                      "new KeyboardEvent('keydown', {key: 'Enter', bubbles: true}))";
  // A Russian «а», school notation and a typed root are understood; y is empty.
  Value(QString::fromUtf8("document.getElementById('x').value = '6'; document.getElementById('y').value = '';"
                          "document.getElementById('p').value = '2(а+b)'; document.getElementById('d').value = 'sqrt(2)';") +
        enter);
  EXPECT_EQ(Value("document.getElementById('result').innerText"), QString::fromUtf8("Неверных ответов: 1."));
  EXPECT_EQ(Value("Array.prototype.map.call(document.querySelectorAll('.wrong'), function (b) { return b.id; }).join()"),
            "y");
  EXPECT_EQ(Value("document.querySelector('.reason').innerText"), QString::fromUtf8("не указан ответ"));
  // Put right, the marks go.
  Value(QString("document.getElementById('y').value = '5';") + enter);
  EXPECT_EQ(Value("document.getElementById('result').innerText"), QString::fromUtf8("Верно!"));
  EXPECT_EQ(Value("document.querySelectorAll('.wrong, .reason').length"), "0");
  // Back on the page, the stored formulas show as typed.
  OpenPage("algebra/equations/linear.htm");
  EXPECT_EQ(Value("document.getElementById('d').value"), "sqrt(2)");
}

TEST_F(BrowserTest, AFormulaAnswerBoxBesideTextBoxesIsGradedAndKeepsThePupilsFormula) {
  window->SetPupil("scratch");
  OpenPage("algebra/formulas/area.htm");
  ASSERT_EQ(Controls().Count(), 2);  // the formula box and the grading control
  QWidget* box = ControlWindow("Formula");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(box->size(), QSize(260, 70));
  EXPECT_EQ(Value("Formula._type"), "formula");
  Value("Formula.Frm = '[a*h/2]'; document.getElementById('s').value = '12';"
        "document.getElementById('p').value = '4*a'; check()");
  EXPECT_EQ(Value("document.getElementById('result').innerText"), QString::fromUtf8("Верно!"));
  EXPECT_NE(Results("scratch").find("algebra\\formulas\\area=1"), std::string::npos) << Results("scratch");
  // Back on the page, the box shows the pupil's last formula.
  OpenPage("algebra/formulas/area.htm");
  EXPECT_EQ(Value("Formula.Frm"), "[a*h/2]");
  EXPECT_EQ(Value("document.getElementById('s').value"), "12");
}

TEST_F(BrowserTest, AFailingCallIsAScriptExceptionWithTheControlsMessage) {
  window->SetPupil("scratch");
  OpenPage("algebra/equations/summary.htm");
  // No exercise is loaded on this page: the form's members fail.
  vx::TEvalResult r = Eval("Vexlo.GoDo(1)");
  EXPECT_FALSE(r.Ok);
  EXPECT_FALSE(r.Text.isEmpty());
  EXPECT_EQ(Value("try { Vexlo.Load('task.xyz', pageAddress(), 'scratch'); 'no error' }"
                  " catch (e) { e instanceof Error ? e.message : 'not an Error' }"),
            QString::fromUtf8("Неизвестный тип упражнения «xyz»."));
  // Members are found whatever their capitals, as the control finds them.
  EXPECT_EQ(Value("Vexlo.col = '#102030'; Vexlo.COL"), "$302010");
}

TEST_F(BrowserTest, AControlFollowsItsElementWhenThePageScrollsZoomsOrHidesIt) {
  window->resize(1000, 600);
  OpenPage("geometry/constructions/median.htm");
  QWidget* control = ControlWindow();
  ASSERT_NE(control, nullptr);
  const int width = Value("Vexlo.getBoundingClientRect().width").toInt();  // as the window leaves it
  ASSERT_TRUE(WaitFor([&] { return control->width() == width; }, 20000)) << control->width() << " for " << width;
  QPoint before = control->pos();
  Value("window.scrollBy(0, 150)");
  ASSERT_TRUE(WaitFor([&] { return control->pos() == before - QPoint(0, 150); }, 20000))
      << control->pos().y() << " from " << before.y();
  // Zoomed: the window grows with the page.
  window->Page()->setZoomFactor(1.25);
  ASSERT_TRUE(WaitFor([&] {
    return std::abs(control->width() - Value("Vexlo.getBoundingClientRect().width").toDouble() * 1.25) <= 1;
  }, 20000)) << control->width();
  window->Page()->setZoomFactor(1.0);
  // Hidden with its element, shown again with it.
  Value("document.getElementById('Vexlo').style.display = 'none'");
  ASSERT_TRUE(WaitFor([&] { return !control->isVisible(); }, 20000));
  Value("document.getElementById('Vexlo').style.display = ''");
  ASSERT_TRUE(WaitFor([&] { return control->isVisible() && control->width() == width; }, 20000));
  // Leaving the page destroys its controls.
  QPointer<QWidget> gone(control);
  OpenPage("algebra/equations/linear.htm");
  EXPECT_TRUE(gone.isNull());
  EXPECT_EQ(Controls().Count(), 1);
}

}  // namespace
