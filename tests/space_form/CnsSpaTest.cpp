// The stereometry form: its palette and menu of solids, the side-count
// dialog, the colour dialog and the fill button's picture, the sizes on the
// sliders (rounding, the 500 cap, the pyramid's height rule), shortcuts, Off,
// and a pupil's work from loading to reopening through the player panel.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <memory>

#include "support/TestFolder.h"
#include "platform/Errors.h"
#include "platform/QtText.h"
#include "platform/Text.h"
#include "player/Vexlo.h"
#include "space/form/CnsSpa.h"
#include "space/form/SizeSlider.h"
#include "space/form/SpaceIcons.h"
#include "space/model/BodySizes.h"
#include "support/SendKey.h"
#include "support/SpaceBoard.h"

using namespace vx::space;
using namespace spacetest;

namespace {

// The form with its dialogs answered by the test.
class TestForm : public TfmCnsSpa {
 public:
  using TfmCnsSpa::TfmCnsSpa;
  std::string answer = "5";
  bool confirm = true;
  std::string askedCaption, askedCurrent;
  TColor colour = clBlue;

 protected:
  bool AskSideCount(const std::string& caption, const std::string& current, std::string& out) override {
    askedCaption = caption;
    askedCurrent = current;
    if (confirm) out = answer;
    return confirm;
  }
  bool ExecuteColorDialog(TColor& c) override {
    if (confirm) c = colour;
    return confirm;
  }
};

QRgb IconPixel(const QToolButton* b, QPoint p) { return b->icon().pixmap(32, 32).toImage().pixel(p); }

class SpaFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TestForm>();
    form->show();
    QApplication::processEvents();
  }
  TSpaceScene& scene() { return form->Space->Scene; }
  // Selects the body as a press on the board does, and shows its sizes.
  void Select(TObject3D* body) {
    scene().Current = body;
    form->SpaceMouseDown();
  }
  std::unique_ptr<TestForm> form;
  TestFolder folder;
};

}  // namespace

TEST_F(SpaFormTest, StartsWithTheHandAndItsPalette) {
  EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Пространство"));
  EXPECT_TRUE(form->btHand->isChecked());
  EXPECT_EQ(form->Space->Mode(), kModeHand);
  EXPECT_EQ(form->Space->PaintColor, 0xAA5500u);
  EXPECT_EQ(form->btFig->property("tag").toInt(), 1);
  EXPECT_EQ(form->btFig->toolTip(), QString::fromUtf8("Куб (Ctrl+F)"));
  EXPECT_EQ(form->pnTools->geometry(), QRect(3, 3, 54, 334));
  EXPECT_EQ(form->stBarPanels[2]->text(), QString::fromUtf8("Левая кнопка - передвижение, правая кнопка - вращение"));
  // The status line below the board, tall enough for its text.
  EXPECT_EQ(form->Space->geometry(), QRect(0, 0, 862, form->stBar->y()));
  EXPECT_EQ(form->stBar->geometry().bottom(), form->height() - 1);
  QLabel* hint = form->stBarPanels[2];
  EXPECT_GE(hint->contentsRect().height(), hint->fontMetrics().height());
  EXPECT_GE(form->stBar->height(), 22);
  EXPECT_EQ(form->TimerMenu->interval(), 100);
  EXPECT_EQ(form->ModeButtons->buttons().size(), 6);
  const char* captions[] = {"Куб", "Тетраэдр", "Пирамида", "Призма", "Параллелепипед", "Конус", "Цилиндр", "Шар"};
  const auto items = form->PopupMenu1->actions();
  ASSERT_EQ(items.size(), 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(items[i]->text(), QString::fromUtf8(captions[i]));
    EXPECT_EQ(items[i]->property("tag").toInt(), i + 1);
  }
  EXPECT_TRUE(form->N1->isChecked());
  for (QSlider* s : {form->Tr1, form->Tr2, form->Tr3}) {
    EXPECT_EQ(s->minimum(), 1);
    EXPECT_EQ(s->maximum(), 500);
    EXPECT_EQ(s->value(), 1);
  }
  EXPECT_EQ(form->Check(), 0);
}

TEST_F(SpaFormTest, TheGroupedButtonsSelectTheirModeOneAtATime) {
  const struct {
    QToolButton* button;
    int mode;
  } cases[] = {{form->btPlus, kModeZoomIn}, {form->btMinus, kModeZoomOut}, {form->btDel, kModeEraser},
               {form->btFill, kModeFill},   {form->btHand, kModeHand}};
  for (const auto& c : cases) {
    c.button->click();
    EXPECT_EQ(form->Space->Mode(), c.mode);
    for (QAbstractButton* b : form->ModeButtons->buttons()) EXPECT_EQ(b->isChecked(), b == c.button);
  }
  // A short click on btFig selects the last solid; holding it opens the menu.
  form->btFig->pressed();
  form->btFig->released();
  EXPECT_EQ(form->Space->Mode(), kKindCube);
  EXPECT_TRUE(form->btFig->isChecked());
  EXPECT_FALSE(form->TimerMenu->isActive());
  form->btFig->pressed();
  EXPECT_TRUE(form->TimerMenu->isActive());
  form->TimerMenuTimer();
  EXPECT_FALSE(form->TimerMenu->isActive());
  EXPECT_TRUE(form->PopupMenu1->isVisible());
  form->PopupMenu1->close();
}

TEST_F(SpaFormTest, TheMenuChoosesTheSolidAndAsksPyramidsForTheirSides) {
  form->N8->trigger();
  EXPECT_EQ(form->Space->Mode(), kKindSphere);
  EXPECT_EQ(form->btFig->property("tag").toInt(), 8);
  EXPECT_EQ(form->btFig->toolTip(), QString::fromUtf8("Шар"));
  EXPECT_TRUE(form->btFig->isChecked());
  EXPECT_TRUE(form->askedCaption.empty());  // no dialog for a ball

  struct Case {
    QAction* item;
    const char* answer;
    bool confirm;
    int sides;
  };
  const Case cases[] = {
      {form->N3, "abc", true, 5},  // letters keep 5
      {form->N3, "6", true, 6},
      {form->N4, "12", false, 6},  // cancelled
      {form->N4, " 7", true, 7},
      {form->N3, "2", true, 7},    // too few sides: refused, with a word in the status bar
      {form->N3, "260", true, 4},  // the low 8 bits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    form->answer = c.answer;
    form->confirm = c.confirm;
    const std::string current = std::to_string(form->Space->SideCount);
    c.item->trigger();
    EXPECT_EQ(form->askedCaption, vx::Cp(c.item == form->N3 ? "Пирамида" : "Призма"));
    EXPECT_EQ(form->askedCurrent, current);
    EXPECT_EQ(form->Space->SideCount, c.sides);
  }
  // The next pyramid has the count's sides.
  form->N3->trigger();  // "260" again: 4
  Drag(form->Space, Qt::LeftButton, QPoint(300, 300), QPoint(380, 300));
  ASSERT_EQ(scene().Count(), 1u);
  EXPECT_EQ(scene().Body(0)->Kind, kKindPyramid);
  EXPECT_EQ(static_cast<TPolygonicObject3D*>(scene().Body(0))->Vertices.size(), 5u);
}

TEST_F(SpaFormTest, TheColourDialogRecoloursTheFillButton) {
  const QPoint strip(16, 28);  // in the template's pure red strip
  ASSERT_EQ(QColor(FillTemplate().pixel(strip)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(IconPixel(form->btFill, strip)), QColor(0, 0x55, 0xAA));
  EXPECT_EQ(qAlpha(IconPixel(form->btFill, QPoint(0, 0))), 0);  // silver is transparent
  form->colour = RGBColor(10, 200, 30);
  SendKey(form.get(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(form->Space->PaintColor, RGBColor(10, 200, 30));
  EXPECT_EQ(QColor(IconPixel(form->btFill, strip)), QColor(10, 200, 30));
  form->confirm = false;
  form->colour = clBlack;
  form->btColorDialog->click();
  EXPECT_EQ(form->Space->PaintColor, RGBColor(10, 200, 30));
}

TEST_F(SpaFormTest, ShortcutsSelectTheTools) {
  const struct {
    int key;
    QToolButton* button;
    int mode;
  } cases[] = {{Qt::Key_B, form->btFill, kModeFill},  {Qt::Key_D, form->btDel, kModeEraser},
               {Qt::Key_F, form->btFig, kKindCube},   {Qt::Key_Equal, form->btPlus, kModeZoomIn},
               {Qt::Key_Minus, form->btMinus, kModeZoomOut}, {Qt::Key_H, form->btHand, kModeHand}};
  for (const auto& c : cases) {
    SendKey(form.get(), c.key, Qt::ControlModifier);
    EXPECT_EQ(form->Space->Mode(), c.mode);
    EXPECT_TRUE(c.button->isChecked());
  }
  SendKey(form.get(), Qt::Key_D, Qt::NoModifier);  // without Ctrl: nothing
  EXPECT_EQ(form->Space->Mode(), kModeHand);
}

TEST_F(SpaFormTest, ADraggedCubeIsShownAndRoundedOnTheSlider) {
  SendKey(form.get(), Qt::Key_F, Qt::ControlModifier);
  Drag(form->Space, Qt::LeftButton, QPoint(300, 300), QPoint(330, 340));  // edge 2*50/sqrt(3) = 57.735
  ASSERT_EQ(scene().Count(), 1u);
  TObject3D* cube = scene().Body(0);
  EXPECT_EQ(scene().Current, cube);
  EXPECT_EQ(form->TrTag, kKindCube);
  EXPECT_EQ(form->pnInfo->Caption(), vx::Cp("Куб"));
  EXPECT_EQ(form->Tr1->value(), 58);
  EXPECT_EQ(form->Tr1->toolTip(), QString::fromUtf8("Ребро"));
  EXPECT_FALSE(form->Tr2->isVisibleTo(form->pnInfo));
  EXPECT_NEAR(MeasureSize(*cube, TBodySize::Edge), 58, 1e-3);
  form->Tr1->setValue(100);  // the pupil moves the slider
  EXPECT_NEAR(MeasureSize(*cube, TBodySize::Edge), 100, 1e-3);

  // Ctrl+D and a click on it: deleted, and the sliders act on nothing.
  SendKey(form.get(), Qt::Key_D, Qt::ControlModifier);
  Click(form->Space, Qt::LeftButton, QPoint(300, 300));
  EXPECT_EQ(scene().Count(), 0u);
  EXPECT_EQ(form->TrTag, 0);
  form->Tr1->setValue(120);  // only redraws
}

// A mouse event on a widget, with the buttons held and the keys.
void SendMouse(QWidget* w, QEvent::Type type, int x, Qt::MouseButtons held, Qt::KeyboardModifiers mods) {
  const QPointF p(x, w->height() / 2);
  QMouseEvent e(type, p, w->mapToGlobal(p), Qt::LeftButton, held, mods);
  QCoreApplication::sendEvent(w, &e);
}

// Sizes a hand can set exactly: the arrow keys step by 1 and Page Up/Down
// by 10, a value typed beside the slider sets it, and a drag with Shift
// moves ten times slower than one without.
TEST_F(SpaFormTest, SizesAreSetByKeysByTypingAndFinelyWithShift) {
  SendKey(form.get(), Qt::Key_F, Qt::ControlModifier);
  Drag(form->Space, Qt::LeftButton, QPoint(300, 300), QPoint(330, 340));
  ASSERT_EQ(scene().Count(), 1u);
  TObject3D* cube = scene().Body(0);
  ASSERT_EQ(form->Tr1->value(), 58);
  const struct {
    int key;
    int value;
  } keys[] = {{Qt::Key_Right, 59}, {Qt::Key_PageUp, 69}, {Qt::Key_Left, 68}, {Qt::Key_PageDown, 58}};
  auto press = [](QWidget* w, int key, const QString& text = {}) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &e);
  };
  for (const auto& k : keys) {
    press(form->Tr1, k.key);
    EXPECT_EQ(form->Tr1->value(), k.value) << k.key;
    EXPECT_NEAR(MeasureSize(*cube, TBodySize::Edge), k.value, 1e-3);
  }
  // Typed beside the slider: Enter sets it.
  QSpinBox* edit = form->TrEdits[0];
  EXPECT_EQ(edit->value(), 58) << "the box follows the slider";
  edit->selectAll();
  for (int key : {Qt::Key_1, Qt::Key_2, Qt::Key_0}) press(edit, key, QString(QChar(key)));
  EXPECT_EQ(form->Tr1->value(), 58) << "nothing before Enter";
  press(edit, Qt::Key_Return);
  EXPECT_EQ(form->Tr1->value(), 120);
  EXPECT_NEAR(MeasureSize(*cube, TBodySize::Edge), 120, 1e-3);
  // Drags: 20 pixels move about 50 without Shift, about 5 with it.
  auto* slider = static_cast<TSizeSlider*>(form->Tr1);
  auto drag = [&](Qt::KeyboardModifiers mods) {
    const int from = slider->width() / 2;
    SendMouse(slider, QEvent::MouseButtonPress, from, Qt::LeftButton, mods);
    const int start = slider->value();
    SendMouse(slider, QEvent::MouseMove, from + 20, Qt::LeftButton, mods);
    SendMouse(slider, QEvent::MouseButtonRelease, from + 20, Qt::NoButton, mods);
    return slider->value() - start;
  };
  const int coarse = drag(Qt::NoModifier), fine = drag(Qt::ShiftModifier);
  EXPECT_EQ(coarse, std::lround(20 * slider->ValuesPerPixel(false)));
  EXPECT_EQ(fine, std::lround(20 * slider->ValuesPerPixel(true)));
  EXPECT_GE(coarse, 30);
  EXPECT_LE(fine, 8);
  EXPECT_NEAR(MeasureSize(*cube, TBodySize::Edge), slider->value(), 1e-3);
}

// Each slider says what it sets and its value, and every slider with its
// label fits inside the panel.
TEST_F(SpaFormTest, EachSliderIsNamedWithItsValue) {
  auto label = [&](int i) { return form->TrLabels[i]->text(); };
  TObject3D* box = scene().AddParallelepiped(0xFF, 0, 0, 0, 70.6f, 30);  // side 42.43, height 70.6
  Select(box);
  EXPECT_EQ(label(0), QString::fromUtf8("Длина: 42"));
  EXPECT_EQ(label(1), QString::fromUtf8("Ширина: 42"));
  EXPECT_EQ(label(2), QString::fromUtf8("Высота: 71"));
  form->Tr3->setValue(120);  // the pupil moves the slider
  EXPECT_EQ(label(2), QString::fromUtf8("Высота: 120"));
  EXPECT_NEAR(MeasureSize(*box, TBodySize::Height), 120, 1e-3);
  QSlider* sliders[] = {form->Tr1, form->Tr2, form->Tr3};
  for (int i = 0; i < 3; ++i) {
    const QRect l = form->TrLabels[i]->geometry(), s = sliders[i]->geometry();
    EXPECT_EQ(l.bottom() + 1, s.top()) << i;  // the name right above its slider
    EXPECT_GE(l.height(), form->TrLabels[i]->fontMetrics().height()) << i;
    EXPECT_LE(s.bottom(), form->pnInfo->height() - 1) << i;
  }

  // A ball: one size; the other sliders and their names go.
  Select(scene().AddSphere(0xFF, 0, 0, 0, 35));
  EXPECT_EQ(label(0), QString::fromUtf8("Радиус: 35"));
  EXPECT_TRUE(form->TrLabels[0]->isVisibleTo(form->pnInfo));
  EXPECT_FALSE(form->TrLabels[1]->isVisibleTo(form->pnInfo));
  EXPECT_FALSE(form->TrLabels[2]->isVisibleTo(form->pnInfo));
}

// A prism dragged diagonally stands upright; after the pupil turns the scene,
// a new one stands as the first one does now.
TEST_F(SpaFormTest, NewBodiesStandUprightInTheScenesView) {
  auto axis = [](const TObject3D* body) {
    const auto& v = static_cast<const TPolygonicObject3D*>(body)->Vertices;
    const size_t n = v.size() / 2;
    TPoint3D d;
    for (size_t i = 0; i < n; ++i) {
      d.x += (v[n + i].x - v[i].x) / float(n);
      d.y += (v[n + i].y - v[i].y) / float(n);
      d.z += (v[n + i].z - v[i].z) / float(n);
    }
    return d;
  };
  form->answer = "4";
  form->N4->trigger();
  Drag(form->Space, Qt::LeftButton, QPoint(300, 300), QPoint(348, 336));  // length 60, down and right
  ASSERT_EQ(scene().Count(), 1u);
  const TPoint3D first = axis(scene().Body(0));
  const TPoint3D shown = ShowingTurn().Apply({0, -60, 0});  // up on the screen, its top tilted towards us
  EXPECT_NEAR(first.x, shown.x, 1e-2);
  EXPECT_NEAR(first.y, shown.y, 1e-2);
  EXPECT_NEAR(first.z, shown.z, 1e-2);
  EXPECT_LT(first.z, -1) << "the top face shows";

  // The hand turns the whole scene with the right button on the background.
  form->btHand->click();
  Drag(form->Space, Qt::RightButton, QPoint(700, 100), QPoint(660, 140));
  const TPoint3D turned = axis(scene().Body(0));
  ASSERT_GT(std::abs(turned.z), 1) << "the scene was not turned";
  form->N4->trigger();
  Drag(form->Space, Qt::LeftButton, QPoint(500, 300), QPoint(560, 300));
  ASSERT_EQ(scene().Count(), 2u);
  const TPoint3D second = axis(scene().Body(1));
  EXPECT_NEAR(second.x, turned.x, 0.05);
  EXPECT_NEAR(second.y, turned.y, 0.05);
  EXPECT_NEAR(second.z, turned.z, 0.05);
}

TEST_F(SpaFormTest, SizesAreRoundedTiesToEvenAndCutAt500) {
  struct Case {
    float radius;
    int slider;
    double after;
  };
  const Case cases[] = {{62.5f, 62, 62}, {63.5f, 64, 64}, {620, 500, 500}, {0.2f, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radius);
    TSphere* ball = scene().AddSphere(0xFF, 0, 0, 0, c.radius);
    Select(ball);
    EXPECT_EQ(form->pnInfo->Caption(), vx::Cp("Сфера"));
    EXPECT_EQ(form->Tr1->value(), c.slider);
    EXPECT_NEAR(ball->Radius, c.after, 1e-4);
  }
  // A slider already at the rounded value does not fire: the size stays as it is.
  TSphere* ball = scene().AddSphere(0xFF, 0, 0, 0, 0.8f);
  Select(ball);
  EXPECT_FLOAT_EQ(ball->Radius, 0.8f);

  // A parallelepiped uses all three sliders, in order; its sizes stay independent.
  TObject3D* box = scene().AddParallelepiped(0xFF, 0, 0, 0, 70.6f, 30);  // side 42.43, height 70.6
  Select(box);
  EXPECT_EQ(form->pnInfo->Caption(), vx::Cp("Параллелепипед"));
  EXPECT_EQ(form->Tr1->value(), 42);
  EXPECT_EQ(form->Tr2->value(), 42);
  EXPECT_EQ(form->Tr3->value(), 71);
  EXPECT_NEAR(MeasureSize(*box, TBodySize::Length), 42, 1e-3);
  EXPECT_NEAR(MeasureSize(*box, TBodySize::Width), 42, 1e-3);
  EXPECT_NEAR(MeasureSize(*box, TBodySize::Height), 71, 1e-3);
  form->Tr2->setValue(80);
  EXPECT_NEAR(MeasureSize(*box, TBodySize::Length), 42, 1e-3);
  EXPECT_NEAR(MeasureSize(*box, TBodySize::Width), 80, 1e-3);
}

TEST_F(SpaFormTest, APyramidsHeightIsMeasuredWithItsRadiusBeforeRounding) {
  // Height 10 over a base of radius 30.4: the radius becomes 30, and the
  // height shown is sqrt(L^2 - 30.4^2) with the new lateral edge L, about 8.7.
  TObject3D* p = scene().AddPyramid(4, 0xFF, 0, 0, 0, 10, 30);
  ASSERT_TRUE(SetSize(*p, TBodySize::BaseRadius, 30.4));
  Select(p);
  EXPECT_EQ(form->pnInfo->Caption(), vx::Cp("Пирамида"));
  EXPECT_EQ(form->Tr1->value(), 30);
  EXPECT_EQ(form->Tr2->value(), 9);
  EXPECT_EQ(form->Tr2->toolTip(), QString::fromUtf8("Высота"));
  EXPECT_NEAR(MeasureSize(*p, TBodySize::BaseRadius), 30, 1e-3);
  EXPECT_NEAR(MeasureSize(*p, TBodySize::Height), 9, 1e-3);
}

TEST_F(SpaFormTest, LoadingSelectsTheFirstBodyAndTheHand) {
  folder.Write("empty.spa", "0\r\n");
  form->btDel->click();
  form->LoadFile(folder("empty.spa"));
  EXPECT_EQ(form->TrTag, 0);
  EXPECT_TRUE(form->btHand->isChecked());
  EXPECT_EQ(form->Space->Mode(), kModeHand);

  TSpaceScene source;
  source.AddSphere(0xFF, 0, 0, 0, 620);
  source.AddCube(0xFF00, 100, 0, 0, 40);
  source.SaveToFile(folder("two.spa"));
  form->LoadFile(folder("two.spa"));
  ASSERT_EQ(scene().Count(), 2u);
  EXPECT_EQ(scene().Current, scene().Body(0));
  EXPECT_EQ(form->TrTag, kKindSphere);
  EXPECT_FLOAT_EQ(static_cast<TSphere*>(scene().Body(0))->Radius, 500);

  folder.Write("bad.spa", "1\r\n8\r\n255 0 0\r\no\r\n0\r\nx y z\r\n");
  EXPECT_THROW(form->LoadFile(folder("bad.spa")), EInOutError);
  EXPECT_THROW(form->LoadFile(folder("missing.spa")), EInOutError);
}

TEST_F(SpaFormTest, OffHidesTheToolsTheSlidersAndTheStatusBar) {
  form->Off();
  EXPECT_FALSE(form->pnTools->isVisible());
  EXPECT_FALSE(form->pnInfo->isVisible());
  EXPECT_FALSE(form->stBar->isVisible());
  EXPECT_TRUE(form->Space->isVisible());
}

// A pupil's work through the player panel: load, make a ball, save, reopen.
TEST(SpaThroughThePanel, LoadMakeSaveReopen) {
  TestFolder course;
  TSpaceScene exercise;
  exercise.AddCube(0xFF, -100, 0, 0, 60);
  course.Write("content/sp/t1/page.htm", "<html></html>");
  course.Write("content/sp/t1/page.files/ex.spa", exercise.SaveToText());
  const std::string page = "file://" + course("content/sp/t1/page.htm");

  auto player = std::make_unique<vx::TVexlo>();
  player->resize(862, 602);
  player->show();
  player->Load("ex.spa", page, "pupil");
  auto* form = dynamic_cast<TfmCnsSpa*>(player->Form.data());
  ASSERT_NE(form, nullptr);
  QApplication::processEvents();
  ASSERT_EQ(form->Space->Scene.Count(), 1u);
  form->N8->trigger();
  Drag(form->Space, Qt::LeftButton, QPoint(600, 300), QPoint(640, 330));  // a ball of radius 50
  ASSERT_EQ(form->Space->Scene.Count(), 2u);
  const std::string work = form->Space->Scene.SaveToText();

  player->Save();
  ASSERT_TRUE(course.Exists("users/pupil/sp/t1/page.files/ex.spa"));
  EXPECT_EQ(course.Read("users/pupil/sp/t1/page.files/ex.spa"), work);
  player->Load("ex.spa", page, "pupil");  // the pupil's work wins over the exercise
  form = dynamic_cast<TfmCnsSpa*>(player->Form.data());
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->Space->Scene.Count(), 2u);
  EXPECT_EQ(form->Space->Scene.Body(1)->Kind, kKindSphere);
  EXPECT_EQ(course.Read("content/sp/t1/page.files/ex.spa"), exercise.SaveToText());
}

TEST_F(SpaFormTest, WithCriteriaCheckLooksForEachBodyAndNamesWhatIsMissing) {
  TSpaceScene given;
  given.AddCube(0xAA5500, -200, 0, 0, 80);
  folder.Write("ex.spa", given.SaveToText());
  form->CnsFile = folder("ex.spa");
  form->LoadFile(folder("ex.spa"));
  EXPECT_EQ(form->Check(), 0);  // no criteria: nothing to check

  folder.Write("ex.spa.2", vx::Cp("куб, ребро 80\r\nпризма 6, высота 120 ±2, цвет красный\r\n"));
  EXPECT_EQ(form->Check(), 2);
  EXPECT_EQ(form->pnResult->text(), QString::fromUtf8("Не найдено: призма 6, высота 120, цвет красный"));
  scene().AddPrism(6, 0x0000FF, 100, 0, 0, 121, 40);
  EXPECT_EQ(form->Check(), 1);
  EXPECT_EQ(form->pnResult->text(), QString::fromUtf8("Тела построены верно"));

  folder.Write("ex.spa.2", "\r\n");  // criteria that cannot grade: the author hears of it
  EXPECT_THROW(form->Check(), EInOutError);
}
