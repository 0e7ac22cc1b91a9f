// The geometry exercise form, offscreen: loading with switched-off tools,
// the palette and its menus, the number field, the shortcuts, undo limited
// to the pupil's steps, the values window, checking with its verdict, the
// answer view and the pictures.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/widgets/Cns.h"
#include "common/widgets/Mess.h"
#include "formula/model/Formula.h"
#include "geometry/form/CnsGeo.h"
#include "geometry/form/CnsGeoIcons.h"
#include "geometry/model/GeoCheck.h"
#include "geometry/model/GeoFile.h"
#include "geometry/board/ToolCursor.h"
#include "platform/Files.h"
#include "platform/QtText.h"
#include "platform/TempDir.h"
#include "platform/Text.h"
#include "player/FormTable.h"
#include "platform/Wait.h"

namespace vx::geo {
namespace {

std::string DataPath(const std::string& name) { return std::string(VEXLO_TEST_DATA) + "/geometry_check/" + name; }

// A copy of a fixture (and the companions asked for) in the temporary folder.
std::string TempCopy(const std::string& fixture, const std::string& name, std::initializer_list<const char*> companions) {
  std::string path = TempDir() + name;
  for (const char* suffix : {"", ".1", ".2", ".3", ".5", ".6", ".wav"}) DeleteFileAt(path + suffix);
  WriteFileBytes(path, ReadFileBytes(DataPath(fixture)));
  for (const char* suffix : companions) WriteFileBytes(path + suffix, ReadFileBytes(DataPath(fixture + suffix)));
  return path;
}

// Lets the event loop run (timers fire) until `done`, for `ms` at most.
bool Wait(int ms, const std::function<bool()>& done) { return vx::WaitUntil(done, ms); }

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TfmCnsGeo>();
    form->resize(862, 602);
    form->show();
    form->Geo->BlinkTimer()->stop();
    form->PlaySounds = false;
  }
  void TearDown() override {
    // Menus popped up by a test are closed with the form.
    form.reset();
  }
  TGeoDocument& doc() { return form->Geo->Document(); }
  std::size_t Count() { return doc().Objects().size(); }
  void Load(const std::string& path) {
    form->CnsFile = path;
    form->LoadFile(path);
  }
  // A key as the window delivers it: to the focused widget, else the form.
  void Key(int key, Qt::KeyboardModifiers mods, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QWidget* focus = QApplication::focusWidget();
    QApplication::sendEvent(focus && form->isAncestorOf(focus) ? focus : form.get(), &press);
  }
  void MouseOn(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton b, Qt::KeyboardModifiers mods = {}) {
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), b, type == QEvent::MouseButtonRelease ? Qt::NoButton : b,
                  mods);
    QApplication::sendEvent(w, &e);
  }
  // A click on the board at a world position.
  void ClickWorld(double x, double y, Qt::KeyboardModifiers mods = {}) {
    TBulGeo* g = form->Geo;
    QPoint at(g->WorldToScreenX(x), g->WorldToScreenY(y));
    MouseOn(g, QEvent::MouseMove, at, Qt::NoButton);
    MouseOn(g, QEvent::MouseButtonPress, at, Qt::LeftButton, mods);
    MouseOn(g, QEvent::MouseButtonRelease, at, Qt::LeftButton, mods);
  }
  // A drag on the board from one pixel to another with the left button.
  void Drag(QPoint from, QPoint to) {
    TBulGeo* g = form->Geo;
    MouseOn(g, QEvent::MouseMove, from, Qt::NoButton);
    MouseOn(g, QEvent::MouseButtonPress, from, Qt::LeftButton);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), g->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(g, &move);
    MouseOn(g, QEvent::MouseButtonRelease, to, Qt::LeftButton);
  }
  QPoint OnScreen(const TPoint& p) { return QPoint(form->Geo->WorldToScreenX(p.X), form->Geo->WorldToScreenY(p.Y)); }
  // The text of the form's message popup shown, "" when none is.
  QString PopupText() {
    for (TffMess* m : form->findChildren<TffMess*>(Qt::FindDirectChildrenOnly))
      if (m->isVisibleTo(form.get())) return m->Label1->text();
    return {};
  }
  QAction* Item(QMenu* menu, const char* captionUtf8) {
    for (QAction* a : menu->actions())
      if (a->text() == QString::fromUtf8(captionUtf8)) return a;
    return nullptr;
  }
  std::unique_ptr<TfmCnsGeo> form;
};

TEST_F(FormTest, TheFormIsRegisteredForGeoExercises) {
  std::unique_ptr<TfmCns> created(CreateFormOfType("geo", nullptr));
  EXPECT_NE(dynamic_cast<TfmCnsGeo*>(created.get()), nullptr);
  EXPECT_EQ(created->windowTitle(), QString::fromUtf8("Плоскость"));
}

TEST_F(FormTest, SwitchedOffConstructionsAreDisabledEverywhere) {
  Load(DataPath("form.geo"));
  EXPECT_FALSE(Item(form->mnCons, "Перпендикуляр")->isEnabled());
  EXPECT_FALSE(Item(form->mnCons, "Параллельная прямая")->isEnabled());
  EXPECT_TRUE(Item(form->mnCons, "Середина отрезка")->isEnabled());
  EXPECT_TRUE(Item(form->mnCons, "Биссектриса")->isEnabled());
  EXPECT_FALSE(form->btCons->isEnabled());
  // Nor does the shortcut reach the construction button.
  Key(Qt::Key_M, Qt::ControlModifier, "m");
  EXPECT_EQ(form->Geo->Tool(), tcHand);
  // Starting over with a file without the line enables them again.
  Load(DataPath("median.geo"));
  EXPECT_TRUE(form->btCons->isEnabled());
  EXPECT_TRUE(Item(form->mnCons, "Перпендикуляр")->isEnabled());
}

TEST_F(FormTest, UndoTakesBackOnlyThePupilsSteps) {
  Load(DataPath("form.geo"));
  ASSERT_EQ(Count(), 5u);
  form->btUndoClick();
  EXPECT_EQ(Count(), 5u);
  Key(Qt::Key_Z, Qt::ControlModifier, "z");
  EXPECT_EQ(Count(), 5u);
  form->btHandClick(form->btPoint);
  ClickWorld(5, 5);
  ASSERT_EQ(Count(), 6u);
  form->btUndoClick();
  EXPECT_EQ(Count(), 5u);
  Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Z");  // redo
  EXPECT_EQ(Count(), 6u);
  // The page's undo works on the whole list.
  form->GoDo(2);
  EXPECT_EQ(Count(), 3u);
  EXPECT_TRUE(form->UnDo());
  EXPECT_EQ(Count(), 2u);
  EXPECT_TRUE(form->ReDo());
}

TEST_F(FormTest, TheCoefficientFieldTakesEitherDecimalSeparator) {
  form->btHandClick(form->btMorph);
  form->mnMorph1Click(Item(form->mnMorph, "Гомотетия"));
  ASSERT_EQ(form->Geo->Tool(), tcHomothety);
  EXPECT_TRUE(form->Edit1->isVisibleTo(form.get()));
  EXPECT_EQ(form->stBarPanels[0]->text(), QString::fromUtf8(" Коэфф:"));
  const struct {
    const char* text;
    double coefficient;
  } cases[] = {{"0,5", 0.5}, {"2", 2}, {"0.5", 0.5}, {"-1,5", -1.5}, {"abc", -1.5}, {"", -1.5}, {"1,2,3", -1.5}, {"1/2", -1.5}};
  for (const auto& c : cases) {
    form->Edit1->setText(QString::fromUtf8(c.text));
    EXPECT_DOUBLE_EQ(form->Geo->Input().HomothetyCoefficient, c.coefficient) << c.text;
  }
  // The rotation angle goes to its own setting.
  form->mnMorph1Click(Item(form->mnMorph, "Поворот"));
  EXPECT_EQ(form->Edit1->text(), QString("45"));
  EXPECT_EQ(form->stBarPanels[0]->text(), QString::fromUtf8(" Угол:"));
  form->Edit1->setText("30");
  EXPECT_DOUBLE_EQ(form->Geo->Input().RotationAngle, 30);
  EXPECT_DOUBLE_EQ(form->Geo->Input().HomothetyCoefficient, -1.5);
  form->btHandClick(form->btPoint);
  EXPECT_FALSE(form->Edit1->isVisibleTo(form.get()));
  EXPECT_TRUE(form->stBarPanels[0]->text().isEmpty());
}

TEST_F(FormTest, HoldingTheLineButtonOpensItsMenu) {
  TGeoToolButton* line = form->btLine;
  QPoint middle(line->width() / 2, line->height() / 2);
  MouseOn(line, QEvent::MouseButtonPress, middle, Qt::LeftButton);
  // The press chooses the button's tool at once.
  EXPECT_EQ(form->Geo->Tool(), tcLine);
  EXPECT_TRUE(line->isChecked());
  EXPECT_FALSE(form->btHand->isChecked());
  // The menu opens after a moment of holding (later on a busy machine).
  ASSERT_TRUE(Wait(10000, [&] { return form->mnLine->isVisible(); }));
  QAction* ray = Item(form->mnLine, "Луч");
  ray->trigger();
  form->mnLine->hide();
  EXPECT_EQ(form->Geo->Tool(), tcRay);
  EXPECT_EQ(line->Tag, tcRay);
  EXPECT_EQ(line->ImageIndex, giRay);
  EXPECT_EQ(line->toolTip(), QString::fromUtf8("Луч"));
  EXPECT_TRUE(ray->isChecked());
  EXPECT_EQ(line->icon().pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32),
            form->Buttons[giRay].convertToFormat(QImage::Format_ARGB32));
  // The shortcut now gives the ray.
  form->btHandClick(form->btPoint);
  Key(Qt::Key_L, Qt::ControlModifier, "l");
  EXPECT_EQ(form->Geo->Tool(), tcRay);
}

TEST_F(FormTest, AShortPressOnlyChoosesTheTool) {
  TGeoToolButton* circle = form->btCircle;
  QPoint middle(circle->width() / 2, circle->height() / 2);
  MouseOn(circle, QEvent::MouseButtonPress, middle, Qt::LeftButton);
  MouseOn(circle, QEvent::MouseButtonRelease, middle, Qt::LeftButton);
  // The release stopped the long press's timer: the menu never comes.
  EXPECT_FALSE(form->TimerMenu->isActive());
  EXPECT_FALSE(form->mnCircle->isVisible());
  EXPECT_EQ(form->Geo->Tool(), tcCircle);
  EXPECT_TRUE(circle->isChecked());  // a click does not toggle it up again
}

TEST_F(FormTest, ShortcutsChooseToolsWhateverTheLayout) {
  const struct {
    int key;
    const char* text;
    int tool;
  } cases[] = {
      {Qt::Key_P, "p", tcPoint},     {Qt::Key_C, "c", tcCircle},   {Qt::Key_D, "d", tcEraser},
      {Qt::Key_S, "s", tcMarker},    {Qt::Key_B, "b", tcBrush},    {Qt::Key_N, "n", tcNamingPen},
      {Qt::Key_G, "g", tcSymmetry},  {Qt::Key_A, "a", tcRuler},    {Qt::Key_H, "h", tcHand},
      {0x0417, "з", tcPoint},        // the Russian layout: З is on the P key
      {0x0414, "д", tcLine},         // Д on L
  };
  for (const auto& c : cases) {
    Key(c.key, Qt::ControlModifier, QString::fromUtf8(c.text));
    EXPECT_EQ(form->Geo->Tool(), c.tool) << c.text;
  }
  double scale = form->Geo->Scale();
  Key(Qt::Key_Equal, Qt::ControlModifier, "=");
  EXPECT_DOUBLE_EQ(form->Geo->Scale(), scale * 1.1);
  Key(Qt::Key_Minus, Qt::ControlModifier, "-");
  EXPECT_NEAR(form->Geo->Scale(), scale, 1e-9);
}

TEST_F(FormTest, TheValuesWindowFollowsTheFormulas) {
  Load(DataPath("median.geo"));
  EXPECT_FALSE(form->ValuesWindow->isVisibleTo(form.get()));
  EXPECT_FALSE(form->btValues->isChecked());
  Load(DataPath("form.geo"));
  EXPECT_TRUE(form->ValuesWindow->isVisibleTo(form.get()));
  EXPECT_TRUE(form->btValues->isChecked());
  EXPECT_EQ(form->ListFrm->count(), 2);
  auto& formulas = doc().Formulas;
  EXPECT_EQ(form->ValueText(*formulas[0]), "4.00");
  EXPECT_EQ(form->ValueText(*formulas[1]), Cp("90°"));
  // Ctrl+K hides and shows it; its close button releases btValues.
  Key(Qt::Key_K, Qt::ControlModifier, "k");
  EXPECT_FALSE(form->ValuesWindow->isVisibleTo(form.get()));
  EXPECT_FALSE(form->btValues->isChecked());
  Key(Qt::Key_K, Qt::ControlModifier, "k");
  EXPECT_TRUE(form->ValuesWindow->isVisibleTo(form.get()));
  form->ValuesWindow->close();
  EXPECT_FALSE(form->btValues->isChecked());
  // A formula whose names the board lacks, or that has no value, shows "?".
  TFormula lost, broken;
  lost.SetText("[AZ]");
  broken.SetText("[drob[AB][AA]]");
  EXPECT_EQ(form->ValueText(lost), "?");
  EXPECT_EQ(form->ValueText(broken), "?");
  // The list is painted (formulas and values) without failing.
  form->ValuesWindow->show();
  QImage shot = form->ValuesWindow->grab().toImage();
  EXPECT_FALSE(shot.isNull());
}

TEST_F(FormTest, ANewFormulaGetsThePointNamesOnTheLetterBar) {
  Load(DataPath("form.geo"));
  std::vector<std::string> offered;
  form->EditFormula = [&](TFormula& f, const std::vector<std::string>& letters) {
    offered = letters;
    f.SetText("[BC-AB]");
    return true;
  };
  form->pnAddClick();
  EXPECT_EQ(offered, (std::vector<std::string>{"A", "B", "C"}));
  ASSERT_EQ(doc().Formulas.size(), 3u);
  EXPECT_EQ(form->ListFrm->count(), 3);
  EXPECT_EQ(form->ValueText(*doc().Formulas[2]), "1.00");
  // Cancelled: nothing is added.
  form->EditFormula = [](TFormula&, const std::vector<std::string>&) { return false; };
  form->pnAddClick();
  EXPECT_EQ(doc().Formulas.size(), 3u);
  // Editing one in the list keeps the edit.
  form->EditFormula = [](TFormula& f, const std::vector<std::string>&) {
    f.SetText("[AC]");
    return true;
  };
  form->ListFrmClick(0);
  EXPECT_EQ(form->ValueText(*doc().Formulas[0]), "3.00");
}

TEST_F(FormTest, CheckShowsTheVerdictAndRecordsNothingItself) {
  std::string ex = TempCopy("median.geo", "formcheck.geo", {".3"});
  Load(ex);
  EXPECT_EQ(form->Check(), ccWrong);
  EXPECT_TRUE(form->pnResult->isVisibleTo(form.get()));
  EXPECT_EQ(form->pnResult->text(), QString::fromUtf8("Исправьте ошибку"));
  // Why, on a line of its own under the verdict, which stays as it is.
  EXPECT_TRUE(form->pnReason->isVisibleTo(form.get()));
  EXPECT_EQ(form->pnReason->text(), QString::fromUtf8("Нет нужного отрезка из точки C"));
  EXPECT_EQ(vx::ToUtf8(form->Reason()), "Нет нужного отрезка из точки C");
  EXPECT_GT(form->pnReason->y(), form->pnResult->geometry().bottom());
  LoadFromText(doc(), ReadFileBytes(DataPath("median.geo.3")));
  doc().Objects()[4]->SetFlags(gfVisible);
  EXPECT_EQ(form->Check(), ccRight);
  EXPECT_EQ(form->pnResult->text(), QString::fromUtf8("Чертеж верный"));
  EXPECT_FALSE(form->pnReason->isVisibleTo(form.get())) << "a right verdict has no reason";
  EXPECT_EQ(form->Reason(), "");
  // Without criteria nothing is shown.
  form->pnResult->hide();
  Load(TempCopy("median.geo", "formnothing.geo", {}));
  EXPECT_EQ(form->Check(), ccNothing);
  EXPECT_FALSE(form->pnResult->isVisibleTo(form.get()));
}

// A right construction checked, then the hint: the hint's objects join the
// pupil's as one step, which undo takes back and redo brings again; saving
// (as leaving the page does) keeps the pupil's objects with the hint's.
TEST_F(FormTest, TheHintIsOneStepBesideThePupilsWork) {
  std::string ex = TempCopy("median.geo", "formhint.geo", {".3"});
  Load(ex);
  LoadFromText(doc(), ReadFileBytes(DataPath("median.geo.3")));
  doc().Objects()[4]->SetFlags(gfVisible);
  ASSERT_EQ(form->Check(), ccRight);
  const std::vector<TGeo*> pupils = doc().Objects();
  const std::string hint = ex + ".prompt";
  WriteFileBytes(hint, ReadFileBytes(DataPath("median.geo.3")));  // the midpoint and the median
  form->ShowPrompt(hint);
  EXPECT_FALSE(form->pnResult->isVisibleTo(form.get())) << "the verdict went with the drawing it judged";
  EXPECT_EQ(PopupText(), QString::fromUtf8("Показана подсказка. Кнопка «Отменить» уберёт её."));
  ASSERT_EQ(Count(), pupils.size() + 2);
  EXPECT_TRUE(std::equal(pupils.begin(), pupils.end(), doc().Objects().begin())) << "every object of the pupil's stays";
  // The hint's median runs from C to the hint's own midpoint.
  const auto* median = dynamic_cast<const TSegment*>(doc().Objects().back());
  ASSERT_NE(median, nullptr);
  EXPECT_EQ(median->P1, doc().Objects()[2]);
  EXPECT_EQ(median->P2, doc().Objects()[pupils.size()]);
  // Leaving saves both: the pupil's work and the hint's step.
  const std::string work = TempDir() + "formhint-work.geo";
  form->SaveFile(work);
  TGeoDocument saved;
  LoadFromFile(saved, work);
  EXPECT_EQ(saved.Objects().size(), pupils.size() + 2);
  DeleteFileAt(work);
  form->btUndoClick();  // the palette's undo: the hint as one step
  EXPECT_EQ(doc().Objects(), pupils);
  EXPECT_EQ(PopupText(), QString()) << "the board changed: the message went";
  EXPECT_EQ(form->Check(), ccRight) << "the pupil's board as it was";
  form->ReDo();  // brings the hint back as one step
  EXPECT_EQ(Count(), pupils.size() + 2);
  form->UnDo();
  EXPECT_EQ(Count(), pupils.size());
  // Once taken back, undo goes on with the pupil's own steps.
  form->UnDo();
  EXPECT_LT(Count(), pupils.size());
  DeleteFileAt(hint);
}

// The verdict holds for the drawing it judged: undo, redo or a drag hide it.
TEST_F(FormTest, TheVerdictHidesWhenTheConstructionChanges) {
  Load(TempCopy("median.geo", "formverdict.geo", {".3"}));
  auto shown = [this] { return form->pnResult->isVisibleTo(form.get()); };
  form->Check();
  ASSERT_TRUE(shown());
  form->UnDo();
  EXPECT_FALSE(shown());
  form->Check();
  form->ReDo();
  EXPECT_FALSE(shown());
  form->Check();
  // A drag of a point.
  const auto* a = dynamic_cast<const TPoint*>(doc().Objects()[0]);
  ASSERT_NE(a, nullptr);
  Drag(OnScreen(*a), OnScreen(*a) + QPoint(30, 20));
  EXPECT_FALSE(shown());
  // A new name, with the naming pen.
  form->Check();
  ASSERT_TRUE(shown());
  form->Geo->AskName = [](const std::string&, std::string& answer) {
    answer = "C";
    return true;
  };
  Key(Qt::Key_N, Qt::ControlModifier, "n");  // the naming pen
  ClickWorld(a->X, a->Y);
  EXPECT_EQ(a->Name, "C");
  EXPECT_FALSE(shown());
  // Esc hides the verdict and a message, and only then is taken.
  form->Check();
  Key(Qt::Key_Escape, Qt::NoModifier);
  EXPECT_FALSE(shown());
  ShowMess(form.get(), mkFailure, "message", 0);
  Key(Qt::Key_Escape, Qt::NoModifier);
  EXPECT_EQ(PopupText(), QString());
}

// Dragging a point, the exercise's own too, is a step of the pupil's:
// Отменить puts it back and Вернуть moves it again; the plane likewise.
TEST_F(FormTest, ADragIsUndoneAndRedoneByTheButtons) {
  Load(DataPath("form.geo"));
  const std::size_t given = Count();
  form->btHandClick(form->btHand);
  auto* a = dynamic_cast<TPoint*>(doc().Objects()[0]);
  ASSERT_NE(a, nullptr);
  const double x = a->X, y = a->Y;
  Drag(OnScreen(*a), OnScreen(*a) + QPoint(40, 0));
  const double movedX = a->X;
  ASSERT_NE(movedX, x);
  Drag(QPoint(700, 500), QPoint(660, 500));  // the plane, where no point is
  ASSERT_DOUBLE_EQ(doc().CenterX(), 1);

  form->btUndoClick();
  EXPECT_DOUBLE_EQ(doc().CenterX(), 0);
  Key(Qt::Key_Z, Qt::ControlModifier, "z");
  EXPECT_DOUBLE_EQ(a->X, x);
  EXPECT_DOUBLE_EQ(a->Y, y);
  form->btUndoClick();  // nothing more of the pupil's
  EXPECT_EQ(Count(), given);
  EXPECT_DOUBLE_EQ(a->X, x);

  form->btRedoClick();
  EXPECT_DOUBLE_EQ(a->X, movedX);
  form->ReDo();  // the page's redo
  EXPECT_DOUBLE_EQ(doc().CenterX(), 1);
  EXPECT_EQ(Count(), given);
}

// After a button outside took the keyboard, the click that hides the verdict
// gives the shortcuts back; Ctrl+wheel zooms about the pointer, the wheel
// alone is left to the page.
TEST_F(FormTest, ShortcutsAfterTheVerdictAndTheWheel) {
  Load(TempCopy("median.geo", "formfocus.geo", {".3"}));
  QWidget outside;
  outside.setFocusPolicy(Qt::StrongFocus);
  outside.show();
  outside.setFocus();
  QApplication::setActiveWindow(&outside);
  form->Check();
  ASSERT_TRUE(form->pnResult->isVisibleTo(form.get()));
  QApplication::setActiveWindow(form.get());  // the click activates the window
  MouseOn(form->pnResult, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
  MouseOn(form->pnResult, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton);
  EXPECT_FALSE(form->pnResult->isVisibleTo(form.get()));
  EXPECT_EQ(QApplication::focusWidget(), form->Geo);
  const double scale = form->Geo->Scale();
  Key(Qt::Key_Equal, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(form->Geo->Scale(), scale * 1.1);

  TBulGeo* g = form->Geo;
  const QPointF at(120, 90);
  const double x = g->ScreenToWorldX(at.x()), y = g->ScreenToWorldY(at.y());
  // The wheel alone is the page's (it scrolls): the board leaves it.
  QWheelEvent plain(at, g->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(g, &plain);
  EXPECT_FALSE(plain.isAccepted());
  EXPECT_DOUBLE_EQ(g->Scale(), scale * 1.1);
  QWheelEvent up(at, g->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                 Qt::NoScrollPhase, false);
  QApplication::sendEvent(g, &up);
  EXPECT_TRUE(up.isAccepted());
  EXPECT_DOUBLE_EQ(g->Scale(), scale * 1.1 * 1.1);
  EXPECT_NEAR(g->ScreenToWorldX(at.x()), x, 1e-9);
  EXPECT_NEAR(g->ScreenToWorldY(at.y()), y, 1e-9);
}

// On a touch screen a finger is the mouse: two taps with the segment tool
// draw a segment between two new points, a finger drags a point with the
// hand; two fingers spreading apart zoom in about their middle.
TEST_F(FormTest, AFingerDrawsASegmentAndTwoFingersZoom) {
  Load(DataPath("form.geo"));
  static QPointingDevice* screen = QTest::createTouchDevice();
  TBulGeo* g = form->Geo;
  const std::size_t given = Count();
  auto tap = [&](QPoint at) {
    QTest::touchEvent(g, screen).press(0, at, g);
    QTest::touchEvent(g, screen).release(0, at + QPoint(1, 0), g);  // a finger wobbles a little
  };
  g->SetTool(tcSegment);
  const QPoint a(420, 140), b(640, 330);
  tap(a);
  tap(b);
  ASSERT_EQ(Count(), given + 3);  // two points and the segment
  auto* segment = dynamic_cast<TSegment*>(doc().Objects().back());
  ASSERT_NE(segment, nullptr);
  EXPECT_NEAR(g->WorldToScreenX(segment->P1->X), a.x(), 1);
  EXPECT_NEAR(g->WorldToScreenY(segment->P2->Y), b.y(), 1);

  form->btHandClick(form->btHand);
  const QPoint c(500, 450);
  QTest::touchEvent(g, screen).press(0, b, g);
  QTest::touchEvent(g, screen).move(0, (b + c) / 2, g);
  QTest::touchEvent(g, screen).move(0, c, g);
  QTest::touchEvent(g, screen).release(0, c, g);
  EXPECT_NEAR(g->WorldToScreenX(segment->P2->X), c.x(), 1);
  EXPECT_NEAR(g->WorldToScreenY(segment->P2->Y), c.y(), 1);
  EXPECT_EQ(Count(), given + 3);

  const double scale = g->Scale();
  const QPoint middle(400, 300);
  const double x = g->ScreenToWorldX(middle.x()), y = g->ScreenToWorldY(middle.y());
  QTest::touchEvent(g, screen).press(0, middle - QPoint(50, 0), g).press(1, middle + QPoint(50, 0), g);
  QTest::touchEvent(g, screen).move(0, middle - QPoint(100, 0), g).move(1, middle + QPoint(100, 0), g);
  QTest::touchEvent(g, screen).release(0, middle - QPoint(100, 0), g).release(1, middle + QPoint(100, 0), g);
  EXPECT_NEAR(g->Scale(), scale * 2, 1e-9);
  EXPECT_NEAR(g->ScreenToWorldX(middle.x()), x, 1e-9);
  EXPECT_NEAR(g->ScreenToWorldY(middle.y()), y, 1e-9);
  EXPECT_EQ(Count(), given + 3);  // the pinch drew nothing
}

TEST_F(FormTest, TheAnswerViewIsBuiltOnTheDraggedPoints) {
  std::string ex = TempCopy("form.geo", "answer.geo", {".1"});
  Load(ex);
  auto* b = dynamic_cast<TPoint*>(doc().Objects()[1]);
  b->X = 6;  // the pupil dragged B
  form->SetShowed(1);
  EXPECT_TRUE(form->AnswerShown());
  EXPECT_FALSE(form->Geo->isVisibleTo(form.get()));
  EXPECT_TRUE(form->GeoCheck->isVisibleTo(form.get()));
  EXPECT_EQ(form->GeoCheck->geometry(), QRect(0, 0, form->width(), form->Geo->height()));
  auto* m = dynamic_cast<TPoint*>(form->GeoCheck->Document().Objects().at(3));
  ASSERT_NE(m, nullptr);
  EXPECT_DOUBLE_EQ(m->X, 3);
  EXPECT_DOUBLE_EQ(form->GeoCheck->Scale(), form->Geo->Scale());
  form->SetShowed(0);
  EXPECT_TRUE(form->Geo->isVisibleTo(form.get()));
  EXPECT_EQ(form->GeoCheck->y(), -5000);
  // An exercise without answer companions shows nothing.
  Load(TempCopy("median.geo", "noanswer.geo", {}));
  form->SetShowed(1);
  EXPECT_FALSE(form->AnswerShown());
  EXPECT_TRUE(form->Geo->isVisibleTo(form.get()));
}

TEST_F(FormTest, ShiftCtrlClickSavesForTheAuthor) {
  Load(DataPath("median.geo"));
  std::string saved = TempDir() + "authored.geo";
  DeleteFileAt(saved);
  int asked = 0;
  form->AskSaveFile = [&](std::string& name) {
    ++asked;
    name = saved;
    return true;
  };
  ClickWorld(9, 9);  // a plain click saves nothing
  EXPECT_EQ(asked, 0);
  ClickWorld(9, 9, Qt::ShiftModifier | Qt::ControlModifier);
  EXPECT_EQ(asked, 1);
  TGeoDocument back;
  LoadFromFile(back, saved);
  EXPECT_EQ(back.Objects().size(), 3u);
}

TEST_F(FormTest, StartingOverReloadsTheExercise) {
  Load(DataPath("median.geo"));
  form->btHandClick(form->btPoint);
  ClickWorld(5, 5);
  ASSERT_EQ(Count(), 4u);
  form->btNewClick();
  EXPECT_EQ(Count(), 3u);
  form->CnsFile.clear();
  form->btNewClick();
  EXPECT_EQ(Count(), 0u);
  EXPECT_TRUE(form->SaveDlg.FileName.empty());
}

TEST_F(FormTest, OptionsChangeColoursWidthFontAndGrid) {
  form->AskColour = [](TColor, TColor& chosen) {
    chosen = 0x00FF00;  // green
    return true;
  };
  form->MenuItem16Click();
  EXPECT_EQ(doc().LineColour, 0x00FF00u);
  // The brush picture shows the colour where the template is pure red.
  const QImage& brush = form->Buttons[giBrush];
  int red = 0, green = 0;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      if (form->imColor.pixel(x, y) == 0xFFFF0000) ++red;
      if (brush.pixel(x, y) == 0xFF00FF00) ++green;
    }
  EXPECT_GT(red, 20);
  EXPECT_EQ(green, red);
  EXPECT_EQ(qAlpha(brush.pixel(0, 0)), 0);  // silver is transparent
  form->N20Click();
  EXPECT_EQ(doc().FillColour, 0x00FF00u);

  form->AskLineWidth = [](int current, std::string& answer) {
    answer = current == 1 ? "3" : "abc";
    return true;
  };
  form->MenuItem17Click();
  EXPECT_EQ(form->Geo->Pen.Width, 3);
  form->MenuItem17Click();  // "abc": an error, the width stays
  EXPECT_EQ(form->Geo->Pen.Width, 3);

  form->AskFont = [](TFont& f) {
    f.Name = "Tahoma";
    f.Height = -20;
    return true;
  };
  form->N14Click();
  EXPECT_EQ(form->Geo->Font.Name, "Tahoma");
  EXPECT_EQ(form->Geo->Font.Height, -20);

  form->N15->setChecked(true);
  form->N15Click();
  EXPECT_TRUE(form->Geo->ShowGrid());
  Load(DataPath("median.geo"));  // a file without the grid
  EXPECT_FALSE(form->N15->isChecked());
}

TEST_F(FormTest, OffHidesThePaletteAndTheStatusBar) {
  form->Off();
  EXPECT_FALSE(form->pnTools->isVisibleTo(form.get()));
  EXPECT_FALSE(form->pnStatus->isVisibleTo(form.get()));
  EXPECT_FALSE(form->pnSize->isVisibleTo(form.get()));
  EXPECT_EQ(form->Geo->height(), form->height());
  // The shortcuts still work.
  Key(Qt::Key_P, Qt::ControlModifier, "p");
  EXPECT_EQ(form->Geo->Tool(), tcPoint);
}

TEST_F(FormTest, TheBoardTakesTheFormsColour) {
  form->SetColor(0x123456);
  EXPECT_EQ(form->Geo->Color(), 0x123456u);
  EXPECT_EQ(form->GeoCheck->Color(), 0xC2EDFFu);  // the answer keeps its own
}

TEST_F(FormTest, TheHintFollowsTheTool) {
  form->btHandClick(form->btPoint);
  EXPECT_EQ(FromQString(form->stBarPanels[2]->text()), ToolHint(tcPoint));
}

TEST(GeometryPictures, EveryButtonHasAPictureOf24Pixels) {
  for (int i = 0; i < GeoImageCount; ++i) {
    QImage img = ButtonImage(i);
    if (i == 28 || i == 29) {
      EXPECT_TRUE(img.isNull()) << i;
      continue;
    }
    ASSERT_FALSE(img.isNull()) << i;
    EXPECT_EQ(img.size(), QSize(24, 24)) << i;
    int drawn = 0;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x) drawn += qAlpha(img.pixel(x, y)) > 128;
    EXPECT_GT(drawn, 30) << i;   // something to see
    EXPECT_LT(drawn, 500) << i;  // and not a filled square
  }
  for (const char* name : {"linecolour", "fillcolour", "linewidth", "font", "grid"})
    EXPECT_FALSE(OptionIcon(name).pixmap(24, 24).isNull()) << name;
  EXPECT_EQ(MenuMark().size(), QSize(5, 5));
}

}  // namespace
}  // namespace vx::geo
