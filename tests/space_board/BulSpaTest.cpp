// The 3D board driven with mouse events offscreen: modes with their cursors
// and hints, making a body by dragging (with its rubber line), selection,
// fill, eraser, turning and moving bodies and the scene, zooming about the
// pressed point, the events fired after the board has acted, a board that
// leaves the mouse to its form, the demonstration and its filter, and the
// picture on the widget.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <memory>
#include <numbers>

#include "platform/Cursors.h"
#include "platform/QtCursors.h"
#include "platform/Text.h"
#include "support/SpaceBoard.h"

using namespace vx::space;
using namespace spacetest;

namespace {

constexpr int kW = 400, kH = 300;
constexpr uint32_t kPaint = 0x00AA5500;

// A shown board of 400 x 300 with counters of the events it fires.
class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vx::RegisterCursors();
    board = std::make_unique<TBulSpa>();
    board->resize(kW, kH);
    board->PaintColor = kPaint;
    board->show();
    QApplication::processEvents();
    QObject::connect(board.get(), &TBulSpa::MousePressed, [this] { ++pressed; });
    QObject::connect(board.get(), &TBulSpa::MouseMoved, [this] { ++moved; });
    QObject::connect(board.get(), &TBulSpa::MouseReleased, [this] { ++released; });
  }
  // A sphere centred at board pixel (x, y), depth z.
  TSphere* Ball(int x, int y, float r, float z = 0) {
    TSphere* s = board->Scene.AddSphere(0x0000FF, float(x - kW / 2), float(y - kH / 2), z, r);
    board->Redraw();
    return s;
  }
  std::unique_ptr<TBulSpa> board;
  int pressed = 0, moved = 0, released = 0;
};

}  // namespace

TEST_F(BoardTest, ModesSetTheirCursorAndHint) {
  struct Case {
    int mode;
    int cursor;
    const char* hint;
  };
  const Case cases[] = {
      {kModeHand, vx::crDefault, "Левая кнопка - передвижение, правая кнопка - вращение"},
      {1, vx::crPenLine, "ТЕЛО: Нажми левую кнопку и растяни тело"},
      {8, vx::crPenLine, "ТЕЛО: Нажми левую кнопку и растяни тело"},
      {kModeFill, vx::crFill, "КРАСКА: Щелкни мышью по любому телу"},
      {kModeZoomIn, vx::crLupaPlus, "УВЕЛИЧИТЬ: Дави мышью по любому телу или фону"},
      {kModeZoomOut, vx::crLupaMinus, "УМЕНЬШИТЬ: Дави мышью по любому телу или фону"},
      {kModeEraser, vx::crDelete, "ЛАСТИК: Щелкни мышью по любому телу"},
      {9, vx::crDefault, ""},
      {100, vx::crDefault, ""},
  };
  QLabel status;
  board->StatusBar = &status;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    board->SetMode(c.mode);
    EXPECT_EQ(board->Mode(), c.mode);
    EXPECT_EQ(board->Hint(), vx::Cp(c.hint));
    EXPECT_EQ(status.text(), QString::fromUtf8(c.hint));
    const QCursor want = vx::CursorOf(c.cursor);
    EXPECT_EQ(board->cursor().shape(), want.shape());
    if (want.shape() == Qt::BitmapCursor) {
      EXPECT_EQ(board->cursor().pixmap().toImage(), want.pixmap().toImage());
    }
  }
}

TEST_F(BoardTest, AClickInABodyModeMakesNothingAndFiresNoRelease) {
  board->SetMode(kKindCube);
  Click(board.get(), Qt::LeftButton, QPoint(100, 100));
  EXPECT_EQ(board->Scene.Count(), 0u);
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(released, 0);
  EXPECT_EQ(vx::ScreenCursor(), vx::crDefault);
}

TEST_F(BoardTest, ADragMakesTheBodyWithItsRubberLineOnTheWay) {
  board->SetMode(kKindCube);
  const uint32_t bg = board->BackgroundColor();
  Press(board.get(), Qt::LeftButton, QPoint(100, 100));
  Move(board.get(), Qt::LeftButton, QPoint(160, 100));
  // The line from the press point shows the paint colour over the background.
  EXPECT_EQ(board->Renderer.PixelAt(155, 100).ToSystem(), kPaint);
  EXPECT_EQ(board->Picture().pixelColor(155, 100), QColor(0x00, 0x55, 0xAA));
  Move(board.get(), Qt::LeftButton, QPoint(100, 160));
  EXPECT_EQ(board->Renderer.PixelAt(155, 100).ToSystem(), bg);  // the old line is gone
  EXPECT_EQ(board->Renderer.PixelAt(100, 130).ToSystem(), kPaint);
  EXPECT_EQ(moved, 2);
  Release(board.get(), Qt::LeftButton, QPoint(130, 140));
  ASSERT_EQ(board->Scene.Count(), 1u);
  TObject3D* cube = board->Scene.Body(0);
  EXPECT_EQ(cube->Kind, kKindCube);
  EXPECT_EQ(board->Scene.Current, cube);
  EXPECT_EQ(cube->Color.ToSystem(), kPaint);
  EXPECT_EQ(released, 1);
  // It stands at the press point, square to the board but for the turn that
  // shows its faces, its corners as far from its centre as the drag is long
  // (50).
  const auto& v = static_cast<TPolygonicObject3D*>(cube)->Vertices;
  TPoint3D centre;
  for (const TPoint3D& p : v) centre.x += p.x / 8, centre.y += p.y / 8, centre.z += p.z / 8;
  EXPECT_NEAR(centre.x, 100 - kW / 2, 1e-3);
  EXPECT_NEAR(centre.y, 100 - kH / 2, 1e-3);
  EXPECT_NEAR(centre.z, 0, 1e-3);
  const float h = float(50 / std::sqrt(3.0));
  const TPoint3D corner = ShowingTurn().Apply({h, h, h});
  EXPECT_NEAR(v[0].x - centre.x, corner.x, 1e-3);
  EXPECT_NEAR(v[0].y - centre.y, corner.y, 1e-3);
  EXPECT_NEAR(v[0].z - centre.z, corner.z, 1e-3);
  EXPECT_FLOAT_EQ(board->PressZ, 0);
  EXPECT_EQ(board->Renderer.PixelAt(100, 155).ToSystem(), bg);  // redrawn without the line

  // Pyramids and prisms take the board's side count.
  board->SideCount = 6;
  board->SetMode(kKindPrism);
  Drag(board.get(), Qt::LeftButton, QPoint(300, 200), QPoint(350, 200));
  ASSERT_EQ(board->Scene.Count(), 2u);
  EXPECT_EQ(static_cast<TPolygonicObject3D*>(board->Scene.Body(1))->Vertices.size(), 12u);
}

TEST_F(BoardTest, PressesSelectFillAndErase) {
  TSphere* a = Ball(80, 150, 30);
  TSphere* b = Ball(200, 150, 30);
  TSphere* c = Ball(320, 150, 30);
  board->SetMode(kModeHand);
  Click(board.get(), Qt::LeftButton, QPoint(200, 150));
  EXPECT_EQ(board->Scene.Current, b);
  EXPECT_EQ(board->HitIndex, 1);

  // Fill: the body takes the paint colour and becomes current; the background changes nothing.
  board->SetMode(kModeFill);
  Click(board.get(), Qt::RightButton, QPoint(320, 150));
  EXPECT_EQ(c->Color.ToSystem(), kPaint);
  EXPECT_EQ(board->Scene.Current, c);
  Click(board.get(), Qt::LeftButton, QPoint(200, 20));
  EXPECT_EQ(board->Scene.Current, c);
  EXPECT_EQ(a->Color.ToSystem(), 0x0000FFu);
  EXPECT_EQ(b->Color.ToSystem(), 0x0000FFu);

  // Eraser: the middle ball goes; the last one gets Id 1 and is still found.
  board->SetMode(kModeEraser);
  Click(board.get(), Qt::LeftButton, QPoint(200, 150));
  ASSERT_EQ(board->Scene.Count(), 2u);
  EXPECT_EQ(board->HitIndex, TDepthRenderer::kNoBody);
  EXPECT_EQ(c->Id, 1);
  EXPECT_EQ(board->Renderer.IndexAt(320, 150), 1);
  Click(board.get(), Qt::RightButton, QPoint(320, 150));  // either button; it was current
  ASSERT_EQ(board->Scene.Count(), 1u);
  EXPECT_EQ(board->Scene.Body(0), a);
  EXPECT_EQ(board->Scene.Current, nullptr);
}

TEST_F(BoardTest, TheRightButtonTurnsTheSceneOrTheBody) {
  TSphere* a = Ball(300, 150, 20);  // model (100, 0, 0)
  // Over the background, 100 pixels to the left: +1 radian about y.
  Press(board.get(), Qt::RightButton, QPoint(200, 40));
  EXPECT_EQ(vx::ScreenCursor(), vx::crHand);
  Move(board.get(), Qt::RightButton, QPoint(100, 40));
  Release(board.get(), Qt::RightButton, QPoint(100, 40));
  EXPECT_EQ(vx::ScreenCursor(), vx::crDefault);
  EXPECT_NEAR(a->Centre.x, 100 * std::cos(1.0), 1e-3);
  EXPECT_NEAR(a->Centre.z, -100 * std::sin(1.0), 1e-3);
  EXPECT_NEAR(a->Centre.y, 0, 1e-3);

  // On a body, it turns about the pressed point: the other body stays.
  board->Scene.Clear();
  TSphere* left = Ball(100, 150, 40);
  TSphere* right = Ball(300, 150, 20);
  const TPoint3D rightBefore = right->Centre;
  Press(board.get(), Qt::RightButton, QPoint(120, 150));  // 20 px right of the centre, on the surface
  const float z = board->PressZ;
  EXPECT_LT(z, 0);
  Move(board.get(), Qt::RightButton, QPoint(120, 150 + 50));  // half a radian about x, backwards
  const double ax = -0.5;
  const TPoint3D pivot{-80, 0, z};  // model point of the press
  const TPoint3D c0{-100, 0, 0};
  const double ry = c0.y - pivot.y, rz = c0.z - pivot.z;
  EXPECT_NEAR(left->Centre.x, c0.x, 1e-3);
  EXPECT_NEAR(left->Centre.y, pivot.y + std::cos(ax) * ry + std::sin(ax) * rz, 1e-3);
  EXPECT_NEAR(left->Centre.z, pivot.z - std::sin(ax) * ry + std::cos(ax) * rz, 1e-3);
  EXPECT_EQ(right->Centre, rightBefore);
}

TEST_F(BoardTest, TheLeftButtonMovesOnlyInTheHandMode) {
  TSphere* a = Ball(100, 150, 30);
  TSphere* b = Ball(300, 150, 30);
  Drag(board.get(), Qt::LeftButton, QPoint(100, 150), QPoint(130, 170));  // on a: a alone
  EXPECT_EQ(a->Centre, (TPoint3D{-70, 20, 0}));
  EXPECT_EQ(b->Centre, (TPoint3D{100, 0, 0}));
  Drag(board.get(), Qt::LeftButton, QPoint(200, 20), QPoint(190, 30));  // the background: all
  EXPECT_EQ(a->Centre, (TPoint3D{-80, 30, 0}));
  EXPECT_EQ(b->Centre, (TPoint3D{90, 10, 0}));
  board->SetMode(kModeFill);
  Drag(board.get(), Qt::LeftButton, QPoint(200, 20), QPoint(150, 30));
  EXPECT_EQ(b->Centre, (TPoint3D{90, 10, 0}));
}

TEST_F(BoardTest, ZoomingGrowsThePressedBodyAboutThePressedPoint) {
  TSphere* a = Ball(100, 150, 30);
  TSphere* b = Ball(300, 150, 30);
  board->SetMode(kModeZoomIn);
  Press(board.get(), Qt::LeftButton, QPoint(110, 150));  // one step at once
  EXPECT_TRUE(board->ZoomTimer->isActive());
  EXPECT_EQ(board->ZoomTimer->interval(), 50);
  const float z = board->PressZ;
  for (int i = 1; i < 20; ++i) board->ZoomStep();  // the timer's ticks: twenty steps in all
  Release(board.get(), Qt::LeftButton, QPoint(110, 150));
  EXPECT_FALSE(board->ZoomTimer->isActive());
  const double k = std::pow(1.05, 20);
  EXPECT_NEAR(a->Radius, 30 * k, 30 * k * 1e-4);
  EXPECT_NEAR(a->Centre.x, -90 + k * (-100 - -90), 1e-2);
  EXPECT_NEAR(a->Centre.z, z + k * (0 - z), 1e-2);
  EXPECT_FLOAT_EQ(b->Radius, 30);
  EXPECT_EQ(b->Centre, (TPoint3D{100, 0, 0}));

  // Over the background the whole scene shrinks about the board's centre.
  board->SetMode(kModeZoomOut);
  Press(board.get(), Qt::LeftButton, QPoint(200, 20));
  Release(board.get(), Qt::LeftButton, QPoint(200, 20));
  EXPECT_NEAR(b->Radius, 30 / 1.05, 1e-4);
  EXPECT_NEAR(b->Centre.x, 100 / 1.05, 1e-4);
  // The right button does not zoom.
  Press(board.get(), Qt::RightButton, QPoint(200, 20));
  EXPECT_FALSE(board->ZoomTimer->isActive());
  Release(board.get(), Qt::RightButton, QPoint(200, 20));
}

TEST_F(BoardTest, EventsComeAfterTheBoardActedAndMovesWithoutAButtonFireNone) {
  Ball(100, 150, 30);
  int seenCount = -1;
  QObject::connect(board.get(), &TBulSpa::MousePressed, [&] { seenCount = int(board->Scene.Count()); });
  board->SetMode(kModeEraser);
  Press(board.get(), Qt::LeftButton, QPoint(100, 150));
  EXPECT_EQ(seenCount, 0);  // the form sees the board after the eraser
  Release(board.get(), Qt::LeftButton, QPoint(100, 150));
  Move(board.get(), Qt::NoButton, QPoint(50, 50));
  EXPECT_EQ(moved, 0);
  EXPECT_EQ(board->LastX, 100);

  // Tag 1: the modes are ignored, every press and move goes to the form.
  Ball(300, 150, 30);
  board->Tag = 1;
  const int hitBefore = board->HitIndex;
  Press(board.get(), Qt::LeftButton, QPoint(300, 150));
  Move(board.get(), Qt::NoButton, QPoint(50, 50));
  Release(board.get(), Qt::LeftButton, QPoint(60, 60));
  EXPECT_EQ(board->Scene.Count(), 1u);
  EXPECT_EQ(board->HitIndex, hitBefore);
  EXPECT_EQ(pressed, 2);
  EXPECT_EQ(moved, 1);
  EXPECT_EQ(released, 1);
}

TEST_F(BoardTest, TheDemonstrationTurnsOnATimerAndStopsOnAKeyOrAPressOnTheBoard) {
  struct Receiver : QWidget {
    int keys = 0, presses = 0;
    void keyPressEvent(QKeyEvent*) override { ++keys; }
    void mousePressEvent(QMouseEvent*) override { ++presses; }
  } receiver;
  receiver.show();
  TSphere* a = Ball(300, 150, 20);
  board->SetMode(kModeFill);
  QLabel status;
  board->StatusBar = &status;
  int ended = 0;
  QObject::connect(board.get(), &TBulSpa::DemonstrationEnded, [&] { ++ended; });

  board->Demonstrate();  // returns at once; the timer turns the scene
  EXPECT_TRUE(board->Demonstrating());
  EXPECT_EQ(status.text(), QString::fromUtf8("Для прерывания - нажмите любую клавишу"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return a->Centre.x < 99.5f; }, 10000));
  // A click elsewhere (the course's contents) reaches its widget and does not stop it.
  QTest::mouseClick(&receiver, Qt::LeftButton);
  EXPECT_EQ(receiver.presses, 1);
  EXPECT_TRUE(board->Demonstrating());
  // A key stops it and goes nowhere else.
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
  QApplication::sendEvent(&receiver, &key);
  EXPECT_EQ(receiver.keys, 0);
  EXPECT_FALSE(board->Demonstrating());
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(board->Hint(), vx::Cp("КРАСКА: Щелкни мышью по любому телу"));  // the mode's hint is back

  // A press on the board stops it and does nothing there (the fill mode would paint).
  board->Demonstrate();
  const auto where = PixelOf(*board, 0);
  ASSERT_TRUE(where);
  Press(board.get(), Qt::LeftButton, *where);
  EXPECT_FALSE(board->Demonstrating());
  EXPECT_EQ(pressed, 0);
  EXPECT_EQ(a->Color, TBodyColor::FromSystem(0x0000FF));
  // Nothing is left of it: keys reach their widgets again.
  QApplication::sendEvent(&receiver, &key);
  EXPECT_EQ(receiver.keys, 1);

  // Without interruption: a full turn about y, then about x, back where it was.
  const TPoint3D before = a->Centre;
  board->Demonstrate();
  board->Demonstrate();  // a second call while it runs changes nothing
  ASSERT_TRUE(QTest::qWaitFor([&] { return !board->Demonstrating(); }, 60000));
  EXPECT_NEAR(a->Centre.x, before.x, 0.05);
  EXPECT_NEAR(a->Centre.y, before.y, 0.05);
  EXPECT_NEAR(a->Centre.z, before.z, 0.05);
  EXPECT_EQ(ended, 3);

  // A board closed while it turns leaves nothing behind that takes keys.
  auto* other = new TBulSpa();
  other->Demonstrate();
  delete other;
  const int keys = receiver.keys;
  QApplication::sendEvent(&receiver, &key);
  EXPECT_EQ(receiver.keys, keys + 1);
}

TEST_F(BoardTest, ThePictureOnTheWidgetIsTheColourBuffer) {
  Ball(200, 150, 60);
  board->SetBackgroundColor(0x00F0E0D0);
  board->Redraw();
  const QImage shown = board->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown, board->Picture().convertToFormat(QImage::Format_RGB32));
  EXPECT_EQ(shown.pixelColor(5, 5), QColor(0xD0, 0xE0, 0xF0));
  EXPECT_EQ(shown.pixelColor(200, 150), QColor(0xFF, 0, 0));
  // A new size is rendered at once.
  board->resize(201, 151);
  EXPECT_EQ(board->Renderer.Width(), 201);
  EXPECT_EQ(board->Picture().size(), QSize(201, 151));
}
