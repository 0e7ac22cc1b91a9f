// The polygons exercise form: its components, the exercise and sample files,
// the colour and texture menu, zooming, the keyboard, and a pupil's work from
// start to end through the player panel (take a piece from the stock, drag it so it snaps,
// turn it, fill it, save, reopen).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <QTimer>
#include <QToolButton>

#include <memory>

#include "support/TestFolder.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/QtText.h"
#include "platform/Text.h"
#include "player/Vexlo.h"
#include "polygons/form/CnsTng.h"
#include "polygons/model/TngFile.h"
#include "polygons/board/TngResources.h"

using namespace vx::tng;

namespace {

const std::string kData = std::string(VEXLO_TEST_DATA) + "/polygons/";

// The form with the colour dialog answered by the test.
class TestForm : public TfmCnsTng {
 public:
  using TfmCnsTng::TfmCnsTng;
  bool confirm = true;
  TColor answer = clBlue;
  int asked = 0;

 protected:
  bool ExecuteColorDialog(TColor& color) override {
    ++asked;
    if (confirm) color = answer;
    return confirm;
  }
};

QImage IconImage(const QToolButton* b) { return b->icon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32); }

// A key press as the window system delivers it: to the focused widget.
void SendKey(QWidget* form, int key, Qt::KeyboardModifiers mods) {
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form;
  QKeyEvent e(QEvent::KeyPress, key, mods);
  QCoreApplication::sendEvent(target, &e);
}

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TestForm>();
    form->show();
    QApplication::processEvents();
  }
  std::unique_ptr<TestForm> form;
  TestFolder folder;
};

}  // namespace

TEST_F(FormTest, StartsInHandModeWithItsComponents) {
  EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Многоугольники"));
  EXPECT_TRUE(form->btHand->isChecked());
  EXPECT_FALSE(form->btFill->isChecked());
  EXPECT_FALSE(form->Tng->FillMode);
  EXPECT_EQ(form->Tng->FillColor, clRed);
  EXPECT_EQ(form->Tng->FillTexture, 0);
  EXPECT_FALSE(form->btMosaic->isVisible());
  EXPECT_FALSE(form->pnSample->isVisible());
  EXPECT_TRUE(form->btFill->isVisible());
  EXPECT_EQ(form->btFill->toolTip(), QString::fromUtf8("Заливка (Ctrl+B)"));
  EXPECT_EQ(form->pnTools->Caption(), vx::Cp("Меню:"));
  EXPECT_EQ(form->pnTools->geometry(), QRect(3, 3, 54, 294));
  EXPECT_EQ(form->Tng->geometry(), form->rect());
  EXPECT_EQ(form->Timer1->interval(), 50);
  EXPECT_FALSE(form->Timer1->isActive());
  const QStringList captions = {"Цвет", "\"Дуб\"", "\"Орех\"", "\"Ясень\"", "\"Пузырьки\"", "\"Линии\""};
  ASSERT_EQ(form->PMTextures->actions().size(), captions.size());
  for (int i = 0; i < captions.size(); ++i) EXPECT_EQ(form->PMTextures->actions()[i]->text(), captions[i]);
  EXPECT_TRUE(form->N1->isChecked());
  EXPECT_EQ(form->Check(), 0);
  EXPECT_THROW(form->UnDo(), EVexloError);
  EXPECT_THROW(form->SetShowed(1), EVexloError);
}

TEST_F(FormTest, TheSampleIsShownLoadedAndSavedOnlyWhenItExists) {
  const std::string ex = folder("ex.tng"), sample = folder("ex.tng.sample");
  std::filesystem::copy_file(kData + "three_pieces.tng", ex);
  form->LoadFile(ex);
  EXPECT_FALSE(form->HasSample);
  EXPECT_FALSE(form->pnSample->isVisible());
  EXPECT_EQ(form->Tng->Count(), 3);
  form->SaveFile(folder("work.tng"));
  EXPECT_TRUE(folder.Exists("work.tng"));
  EXPECT_FALSE(folder.Exists("work.tng.sample"));

  std::filesystem::copy_file(kData + "three_pieces.tng", sample);
  form->LoadFile(ex);
  EXPECT_TRUE(form->HasSample);
  EXPECT_TRUE(form->pnSample->isVisible());
  EXPECT_EQ(form->TngSample->Count(), 3);
  EXPECT_FALSE(form->TngSample->isEnabled());
  form->SaveFile(folder("work.tng"));
  EXPECT_EQ(folder.Read("work.tng.sample"), WriteTngText(*form->TngSample));

  // A sample that cannot be read is treated as missing and never written over.
  folder.Write("ex.tng.sample", "not a polygons file");
  std::filesystem::remove(folder("work.tng.sample"));
  form->LoadFile(ex);
  EXPECT_FALSE(form->HasSample);
  EXPECT_FALSE(form->pnSample->isVisible());
  form->SaveFile(ex);
  EXPECT_EQ(folder.Read("ex.tng.sample"), "not a polygons file");

  EXPECT_THROW(form->LoadFile(folder("missing.tng")), EInOutError);
  form->ClearBoard();
  EXPECT_EQ(form->Tng->Count(), 0);
}

TEST_F(FormTest, WithCriteriaCheckComparesThePiecesWithTheSample) {
  const auto square = [](TTngDoc& doc, double x, double y) {
    TPart p;
    p.Kind = pkMovable;
    for (auto [dx, dy] : {std::pair{0, 0}, {60, 0}, {60, 60}, {0, 60}}) p.AddPoint(x + dx, y + dy);
    doc.Add(p);
  };
  TTngDoc work, sample;
  square(work, 0, 0);
  square(work, 60, 0);
  square(sample, 300, 300);  // the same two squares, stacked
  square(sample, 300, 360);
  folder.Write("ex.tng", WriteTngText(work));
  form->CnsFile = folder("ex.tng");
  form->LoadFile(folder("ex.tng"));
  EXPECT_EQ(form->Check(), 0);  // no criteria: nothing to check

  folder.Write("ex.tng.2", "shape\r\n");
  EXPECT_THROW(form->Check(), EInOutError);  // and no sample to compare with
  folder.Write("ex.tng.sample", WriteTngText(sample));
  EXPECT_EQ(form->Check(), 1);  // the sample read for the check
  form->LoadFile(folder("ex.tng"));
  EXPECT_EQ(form->Check(), 1);  // the sample shown
  EXPECT_EQ(form->pnResult->text(), QString::fromUtf8("Фигура верная"));
  form->Tng->Parts[1].Offset(10, 0);
  EXPECT_EQ(form->Check(), 2);
  EXPECT_EQ(form->pnResult->text(), QString::fromUtf8("Фигура не совпадает с образцом"));
  form->Tng->Parts[1].Offset(-40, 0);
  folder.Write("ex.tng.2", "cover\r\n");
  EXPECT_EQ(form->Check(), 2);
  EXPECT_EQ(form->pnResult->text(), QString::fromUtf8("Фигуры перекрываются"));
}

TEST_F(FormTest, TheColourMenuSetsColourOrTexture) {
  const QPoint redPixel(10, 27);  // in the template's colour bar
  ASSERT_EQ(FillColorTemplate().pixel(redPixel), qRgb(255, 0, 0));

  form->answer = clLime;
  form->N1->trigger();
  EXPECT_EQ(form->asked, 1);
  EXPECT_EQ(form->Tng->FillColor, clLime);
  EXPECT_EQ(form->Tng->FillTexture, 0);
  EXPECT_EQ(IconImage(form->btFill).pixel(redPixel), qRgb(0, 255, 0));
  EXPECT_EQ(form->Buttons[3].pixel(redPixel), qRgb(0, 255, 0));
  EXPECT_EQ(qAlpha(IconImage(form->btFill).pixel(0, 0)), 0);  // silver is transparent
  EXPECT_FALSE(form->Tng->FillMode);  // choosing does not switch to fill mode

  form->N31->trigger();
  EXPECT_TRUE(form->N31->isChecked());
  EXPECT_EQ(form->Tng->FillTexture, 3);
  EXPECT_EQ(IconImage(form->btFill), form->Buttons[9].convertToFormat(QImage::Format_ARGB32));

  // Cancelling the dialog: "Цвет" checked and texture 0, colour and icon as they were.
  const QImage before = IconImage(form->btFill);
  form->confirm = false;
  form->N1->trigger();
  EXPECT_TRUE(form->N1->isChecked());
  EXPECT_EQ(form->Tng->FillTexture, 0);
  EXPECT_EQ(form->Tng->FillColor, clLime);
  EXPECT_EQ(IconImage(form->btFill), before);
}

// A click on + or - makes one step at once; held, the steps repeat.
TEST_F(FormTest, AClickOnPlusOrMinusZoomsOneStepHoldingRepeats) {
  QTest::mouseClick(form->btPlus, Qt::LeftButton);
  EXPECT_FALSE(form->Timer1->isActive());
  EXPECT_DOUBLE_EQ(form->Tng->Scale, 1.1);
  QTest::mouseClick(form->btMinus, Qt::LeftButton);
  EXPECT_DOUBLE_EQ(form->Tng->Scale, 1.1 / 1.1);

  form->btPlus->pressed();
  EXPECT_TRUE(form->Timer1->isActive());
  form->Timer1Timer();
  form->Timer1Timer();
  form->btPlus->released();
  EXPECT_FALSE(form->Timer1->isActive());
  EXPECT_DOUBLE_EQ(form->Tng->Scale, 1.1 * 1.1 * 1.1);
}

// Ctrl+wheel zooms about the pointer: the board point under it stays there.
// The wheel alone is left to the page (it scrolls).
TEST_F(FormTest, CtrlWheelZoomsAboutThePointer) {
  TBulTng& board = *form->Tng;
  const QPoint at(200, 150);
  const auto before = board.View().ToBoard(at.x(), at.y());
  QWheelEvent plain(QPointF(at), board.Surface->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(board.Surface, &plain);
  EXPECT_FALSE(plain.isAccepted());
  EXPECT_DOUBLE_EQ(board.Scale, 1.0);
  QWheelEvent up(QPointF(at), board.Surface->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, 120), Qt::NoButton,
                 Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(board.Surface, &up);
  EXPECT_DOUBLE_EQ(board.Scale, 1.1);
  const auto after = board.View().ToBoard(at.x(), at.y());
  EXPECT_NEAR(after.X, before.X, 1e-9);
  EXPECT_NEAR(after.Y, before.Y, 1e-9);
  QWheelEvent down(QPointF(at), board.Surface->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, -240), Qt::NoButton,
                   Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(board.Surface, &down);
  EXPECT_NEAR(board.Scale, 1.1 / 1.1 / 1.1, 1e-12);
  EXPECT_NEAR(board.View().ToBoard(at.x(), at.y()).X, before.X, 1e-9);
}

TEST_F(FormTest, KeyboardShortcuts) {
  // A click on the board takes the keyboard, so the shortcuts reach the form
  // even when a control outside it (a page's button) had it.
  QWidget outside;
  outside.setFocusPolicy(Qt::StrongFocus);
  outside.show();
  QApplication::setActiveWindow(&outside);
  outside.setFocus();
  QApplication::setActiveWindow(form.get());
  QTest::mouseClick(form->Tng->Surface, Qt::LeftButton, Qt::NoModifier, QPoint(400, 500));
  EXPECT_EQ(QApplication::focusWidget(), form->Tng->Surface);

  SendKey(form.get(), Qt::Key_B, Qt::ControlModifier);
  EXPECT_TRUE(form->Tng->FillMode);
  EXPECT_TRUE(form->btFill->isChecked());
  EXPECT_FALSE(form->btHand->isChecked());
  SendKey(form.get(), Qt::Key_H, Qt::ControlModifier);
  EXPECT_FALSE(form->Tng->FillMode);
  EXPECT_TRUE(form->btHand->isChecked());
  SendKey(form.get(), Qt::Key_Equal, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(form->Tng->Scale, 1.1);
  SendKey(form.get(), Qt::Key_Minus, Qt::ControlModifier);
  SendKey(form.get(), Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(form->Tng->Scale, 1.1 / 1.1 / 1.1);
  SendKey(form.get(), Qt::Key_B, Qt::NoModifier);  // without Ctrl: nothing
  EXPECT_FALSE(form->Tng->FillMode);
  SendKey(form.get(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(form->PMTextures->isVisible());
  form->PMTextures->close();
}

TEST_F(FormTest, TheBoardsFollowTheFormsColour) {
  form->SetColor(RGBColor(10, 20, 30));
  EXPECT_EQ(form->Tng->Color, RGBColor(10, 20, 30));
  EXPECT_EQ(form->TngSample->Color, RGBColor(10, 20, 30));
  EXPECT_EQ(form->Tng->Bitmap.Pixel(400, 500), RGBColor(10, 20, 30));
}

// A pupil's work from loading to reopening, through the player panel, on a
// page of a small course.
TEST(PolygonsThroughThePanel, TakeDragSnapTurnFillSaveReopen) {
  TestFolder course;
  // A fixed square and a stock square; the stock sits at board (300..340, 100..140).
  const std::string exercise =
      "1 0 0 90 0 0 0 0 0\r\n2\r\n"
      " 0  12632256  0 0 0 100 0 100 100 0 100\r\n"
      " 2     65280  0 300 100 340 100 340 140 300 140\r\n";
  course.Write("content/geo/t1/page.htm", "<html></html>");
  course.Write("content/geo/t1/page.files/ex.tng", exercise);
  const std::string page = "file://" + course("content/geo/t1/page.htm");

  auto player = std::make_unique<vx::TVexlo>();
  player->resize(862, 602);
  player->show();
  player->Load("ex.tng", page, "pupil");
  auto* form = dynamic_cast<TfmCnsTng*>(player->Form.data());
  ASSERT_NE(form, nullptr);
  TBulTng* board = form->Tng;
  ASSERT_EQ(board->Count(), 2);
  QApplication::processEvents();

  auto mouse = [&](QEvent::Type t, Qt::MouseButton b, Qt::MouseButtons held, TXY at,
                   Qt::KeyboardModifiers m = Qt::NoModifier) {
    const TIntPoint s = board->View().ToScreen(at);
    QMouseEvent e(t, QPointF(s.X, s.Y), board->Surface->mapToGlobal(QPointF(s.X, s.Y)), b, held, m);
    QCoreApplication::sendEvent(board->Surface, &e);
  };
  // Take a copy from the stock and drop it with its corner (300,100) near (100,100).
  mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {320, 120});
  mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {200, 120});
  mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {128, 113});
  mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {128, 113});
  ASSERT_EQ(board->Count(), 3);
  EXPECT_EQ(board->Parts[2].Kind, pkMovable);
  EXPECT_EQ(board->Parts[2].Points[0], (TXY{100, 100}));  // snapped exactly

  // Turn it by 90 degrees about its corner (100,100)... one pixel inside it.
  mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, {101, 101});
  mouse(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, {101, 101});
  const TXY turned = board->Parts[2].Points[1];  // was (140, 100)
  EXPECT_NEAR(turned.X, 101 + 1, 1e-9);
  EXPECT_NEAR(turned.Y, 101 + 39, 1e-9);

  // Fill it with a texture.
  form->N21->trigger();
  form->btFill->click();
  EXPECT_TRUE(board->FillMode);
  mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {90, 120});
  mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {90, 120});
  EXPECT_EQ(board->Parts[2].TextureIndex, 2);
  EXPECT_EQ(board->Parts[0].TextureIndex, 0);  // the fixed square is left alone
  const std::string before = WriteTngText(*board);

  player->Save();
  ASSERT_TRUE(course.Exists("users/pupil/geo/t1/page.files/ex.tng"));
  player->Load("ex.tng", page, "pupil");  // the pupil's work wins over the exercise
  form = dynamic_cast<TfmCnsTng*>(player->Form.data());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(WriteTngText(*form->Tng), before);
  EXPECT_EQ(course.Read("content/geo/t1/page.files/ex.tng"), exercise);
}
