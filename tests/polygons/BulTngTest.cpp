// The polygons board on an offscreen window, driven by mouse events sent to
// its Surface: stock copies, dragging with snapping, turning, mirroring,
// filling, hit testing, panning, mosaic mode, the piece limit and files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include <cmath>
#include <memory>

#include "platform/Errors.h"
#include "platform/QtCanvas.h"
#include "platform/QtText.h"
#include "polygons/board/BulTng.h"
#include "polygons/board/TngResources.h"
#include "support/ExpectNear.h"

using namespace vx::tng;

namespace {

const std::string kData = std::string(VEXLO_TEST_DATA) + "/polygons/";

TPart Polygon(std::uint8_t kind, std::initializer_list<TXY> pts, TColor color = clBlue) {
  TPart p;
  p.Kind = kind;
  p.Color = std::int32_t(color);
  for (const TXY& q : pts) p.AddPoint(q.X, q.Y);
  return p;
}

TPart Square(std::uint8_t kind, double x, double y, double side, TColor color = clBlue) {
  return Polygon(kind, {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}}, color);
}

// A 400 x 300 board with scale 1 and the origin at (200, 150): board x is the
// screen x, and board y is 300 - screen y.
class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    board = std::make_unique<TBulTng>(nullptr, QSize(400, 300));
    board->show();
    QApplication::processEvents();
  }

  void Send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, int x, int y,
            Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QMouseEvent e(type, QPointF(x, y), board->Surface->mapToGlobal(QPointF(x, y)), button, held, mods);
    QCoreApplication::sendEvent(board->Surface, &e);
  }
  void Press(int x, int y, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = Qt::NoModifier) {
    Send(QEvent::MouseButtonPress, b, b, x, y, m);
  }
  void Move(int x, int y, Qt::MouseButtons held = Qt::LeftButton) { Send(QEvent::MouseMove, Qt::NoButton, held, x, y); }
  void Release(int x, int y, Qt::MouseButton b = Qt::LeftButton) { Send(QEvent::MouseButtonRelease, b, Qt::NoButton, x, y); }
  void Drag(int x0, int y0, int x1, int y1) {
    Press(x0, y0);
    Move((x0 + x1) / 2, (y0 + y1) / 2);
    Move(x1, y1);
    Release(x1, y1);
  }
  TColor Pixel(int x, int y) { return board->Bitmap.Pixel(x, y); }

  std::unique_ptr<TBulTng> board;
};

}  // namespace

TEST_F(BoardTest, StartsEmptyWithTheOriginAtItsCentre) {
  EXPECT_EQ(board->Count(), 0);
  EXPECT_EQ(board->Scale, 1);
  EXPECT_EQ(board->OriginX, 200);
  EXPECT_EQ(board->OriginY, 150);
  EXPECT_EQ(board->FillColor, clRed);
  EXPECT_FALSE(board->FillMode);
  EXPECT_FALSE(board->Mosaic);
  EXPECT_EQ(board->Texture.Width(), 5 * 8);
  EXPECT_EQ(board->Texture.Height(), 8);
}

TEST_F(BoardTest, AStockCopyIsDraggedAndThrownAwayWhenDroppedOnTheStock) {
  board->Add(Square(pkStock, 20, 200, 40));  // screen x 20..60, y 60..100
  board->Redraw();
  Press(40, 80);
  ASSERT_EQ(board->Count(), 2);
  EXPECT_EQ(board->Parts[1].Kind, pkMovable);
  EXPECT_EQ(board->DraggedPart(), 1);
  EXPECT_FALSE(board->Parts[1].Visible);
  EXPECT_TRUE(board->DragShape->isVisible());
  Move(140, 110);
  EXPECT_EQ(board->DragShape->pos(), QPoint(-400 + 100, -300 + 30));
  Release(140, 110);
  EXPECT_FALSE(board->DragShape->isVisible());
  ASSERT_EQ(board->Count(), 2);
  EXPECT_TRUE(board->Parts[1].Visible);
  ExpectNear(board->Parts[1].Points[0], {120, 170});

  // Back next to the stock: within 30 pixels of its vertex (60, 200) -> gone.
  Drag(140, 110, 40 + 25, 80);
  EXPECT_EQ(board->Count(), 1);
  EXPECT_EQ(board->DraggedPart(), -1);

  // Only the left button takes a copy.
  Press(40, 80, Qt::RightButton);
  Release(40, 80, Qt::RightButton);
  EXPECT_EQ(board->Count(), 1);
}

TEST_F(BoardTest, ADroppedPieceSnapsOntoTheNearestVertex) {
  board->Add(Square(pkFixed, 100, 100, 50));   // vertex (150, 100)
  board->Add(Square(pkMovable, 250, 50, 20));  // screen x 250..270, y 230..250
  Drag(260, 240, 170, 195);                    // lands with (250,50) at (160, 95)
  ASSERT_EQ(board->Count(), 2);
  ExpectNear(board->Parts[1].Points[0], {150, 100});
  ExpectNear(board->Parts[1].Points[3], {150, 120});

  // Far from everything: no snapping.
  Drag(160, 190, 330, 190);
  ExpectNear(board->Parts[1].Points[0], {320, 100});
}

TEST_F(BoardTest, RightButtonTurnsAboutTheClickedPointAndCtrlMirrors) {
  board->Angle = 90;
  board->Add(Square(pkMovable, 100, 100, 40));
  board->Add(Square(pkFixed, 0, 0, 10));
  Press(110, 190, Qt::RightButton);  // board point (110, 110)
  Release(110, 190, Qt::RightButton);
  ASSERT_EQ(board->Count(), 2);
  EXPECT_EQ(board->Parts[1].Kind, pkMovable);  // moved on top
  ExpectNear(board->Parts[1].Points[0], {120, 100});
  ExpectNear(board->Parts[1].Points[1], {120, 140});
  EXPECT_EQ(board->DraggedPart(), -1);

  Press(100, 180, Qt::RightButton, Qt::ControlModifier);  // mirror about x = 100
  Release(100, 180, Qt::RightButton);
  ExpectNear(board->Parts[1].Points[0], {80, 100});
  ExpectNear(board->Parts[1].Points[2], {120, 140});
}

TEST_F(BoardTest, AClickOnePixelOutsideAPieceStillHitsIt) {
  board->Add(Square(pkFixed, 100, 100, 50));   // screen x 100..150, y 150..200
  board->Add(Square(pkMovable, 130, 100, 50)); // overlaps on x 130..150
  const QRegion exact = vx::RegionOf(TRegion::Polygon({{100, 150}, {150, 150}, {150, 200}, {100, 200}}));
  const QRect r = exact.boundingRect();
  EXPECT_EQ(board->PartAt(r.left() - 1, 170), 0);
  EXPECT_EQ(board->PartAt(r.left() - 2, 170), -1);
  EXPECT_EQ(board->PartAt(125, r.top() - 1), 0);
  EXPECT_EQ(board->PartAt(125, r.top() - 2), -1);
  EXPECT_EQ(board->PartAt(125, r.bottom() + 1), 0);
  EXPECT_EQ(board->PartAt(125, r.bottom() + 2), -1);
  EXPECT_EQ(board->PartAt(r.left() - 1, r.top() - 1), 0);  // diagonally too
  EXPECT_EQ(board->PartAt(140, 170), 1);  // the later piece is found first
}

TEST_F(BoardTest, FillModeFillsOnlyMovablePieces) {
  board->Add(Square(pkFixed, 10, 10, 40, clBlue));
  board->Add(Square(pkStock, 110, 10, 40));
  board->Add(Square(pkMovable, 210, 10, 40, clBlue));
  board->FillMode = true;
  board->FillColor = clLime;
  for (int x : {30, 130, 230}) {
    Press(x, 270);
    Release(x, 270);
  }
  EXPECT_EQ(board->Parts[0].Color, std::int32_t(clBlue));
  EXPECT_EQ(board->Parts[1].Color, std::int32_t(clBlue));
  EXPECT_EQ(board->Parts[2].Color, std::int32_t(clLime));
  EXPECT_EQ(Pixel(230, 270), clLime);
  EXPECT_EQ(board->Count(), 3);            // no stock copy in fill mode
  EXPECT_EQ(board->Parts[2].Points[0].X, 210);  // nothing moved
  EXPECT_FALSE(board->Panning);

  // A texture: the piece takes its tile's top-left colour and shows the tile.
  board->FillTexture = 2;
  Press(230, 270);
  Release(230, 270);
  const QImage tile = TextureTile(2);
  EXPECT_EQ(board->Parts[2].TextureIndex, 2);
  EXPECT_EQ(TColor(board->Parts[2].Color), vx::FromQColor(tile.pixelColor(0, 0)));
  for (int y = 264; y < 272; ++y)
    for (int x = 224; x < 232; ++x)  // the pattern is laid from the picture's corner
      ASSERT_EQ(Pixel(x, y), vx::FromQColor(tile.pixelColor(x % 8, y % 8))) << x << "," << y;
}

TEST_F(BoardTest, PaintsFixedMovableAndStockPieces) {
  board->Add(Square(pkFixed, 10, 10, 40, clYellow));
  board->Add(Square(pkStock, 110, 10, 40, clBlue));
  board->Redraw();
  EXPECT_EQ(Pixel(30, 270), clYellow);
  EXPECT_EQ(Pixel(10, 270), clBlack);     // outline
  EXPECT_EQ(Pixel(130, 270), clSilver);   // the stock is always silver
  EXPECT_EQ(Pixel(153, 270), clGray);     // the outline three pixels off
  EXPECT_EQ(Pixel(300, 100), board->Color);
}

TEST_F(BoardTest, PanningMovesTheOriginWithTheLeftButton) {
  board->Add(Square(pkMovable, 10, 10, 20));
  Press(300, 100);
  EXPECT_TRUE(board->Panning);
  Move(310, 95);
  Move(320, 90);
  Release(320, 90);
  EXPECT_FALSE(board->Panning);
  EXPECT_DOUBLE_EQ(board->OriginX, 180);
  EXPECT_DOUBLE_EQ(board->OriginY, 140);
  ExpectNear(board->Parts[0].Points[0], {10, 10});  // the pieces stay where they are

  Press(300, 100, Qt::RightButton);
  Move(350, 100, Qt::RightButton);
  Release(350, 100, Qt::RightButton);
  EXPECT_DOUBLE_EQ(board->OriginX, 180);
}

TEST_F(BoardTest, ZoomKeepsTheCentreAndRefusesNonsense) {
  board->Add(Square(pkMovable, 200, 150, 10));
  board->SetScale(3);
  EXPECT_EQ(board->View().ToScreen(200, 150), (TIntPoint{200, 150}));
  EXPECT_EQ(board->View().ToScreen(210, 150), (TIntPoint{230, 150}));
  for (double bad : {0.0, -2.0, double(NAN), double(INFINITY)}) {
    board->SetScale(bad);
    EXPECT_EQ(board->Scale, 3);
  }
  board->SetScale(1e300);  // absurd but valid: painting stays within bounds
  EXPECT_EQ(board->Scale, 1e300);
}

TEST_F(BoardTest, ATakenCopyNeverPassesTheLimit) {
  board->Add(Square(pkStock, 20, 200, 40));
  for (int i = 1; i < MaxParts; ++i) board->Add(Square(pkFixed, 300, 10, 5));
  ASSERT_EQ(board->Count(), MaxParts);
  Press(40, 80);
  EXPECT_EQ(board->Count(), MaxParts);
  EXPECT_EQ(board->DraggedPart(), -1);
  EXPECT_FALSE(board->DragShape->isVisible());
  Release(40, 80);
  EXPECT_EQ(board->Count(), MaxParts);
}

TEST_F(BoardTest, ALostReleasePutsTheDraggedPieceDown) {
  board->Add(Square(pkMovable, 100, 100, 20));
  Press(110, 190);
  Move(150, 190);
  Move(160, 190, Qt::NoButton);  // the button came up elsewhere
  EXPECT_EQ(board->DraggedPart(), -1);
  EXPECT_TRUE(board->Parts[0].Visible);
  ExpectNear(board->Parts[0].Points[0], {150, 100});
}

TEST_F(BoardTest, MosaicTilesByTheBoundingBoxAndTheLatticeSnaps) {
  board->Mosaic = true;
  board->Add(Square(pkFixed, 0, 0, 400, clYellow));  // not painted in mosaic mode
  board->Add(Polygon(pkMovable, {{200, 150}, {230, 150}, {230, 170}, {200, 170}}, clLime));
  board->Redraw();
  EXPECT_EQ(board->LatticeA, (TXY{30, 0}));
  EXPECT_EQ(board->LatticeB, (TXY{0, -20}));
  // The copies cover the board edge to edge; no fixed piece shows.
  for (auto [x, y] : {std::pair{5, 5}, {395, 295}, {57, 233}}) {
    const TColor c = Pixel(x, y);
    EXPECT_TRUE(c == clLime || c == clBlack) << x << "," << y;
  }

  // A press only chooses a vector; dragging adjusts it; the release snaps it.
  Press(100, 100);
  EXPECT_EQ(board->LatticeDrag, 1);
  EXPECT_EQ(board->Count(), 2);
  Move(104, 103);
  Release(104, 103);
  EXPECT_EQ(board->LatticeDrag, 0);
  ExpectNear(board->LatticeA, {30, 0});  // 5 pixels off: back onto the vertex

  Press(100, 100, Qt::RightButton);
  EXPECT_EQ(board->LatticeDrag, 2);
  Move(100 + 30, 100 + 45, Qt::RightButton);  // B = (30, 25): 5 px from (30, 20)
  Release(130, 145, Qt::RightButton);
  ExpectNear(board->LatticeB, {30, 20});
  ExpectNear(board->LatticeA, {30, 0});
  EXPECT_EQ(board->Parts[1].Points[0], (TXY{200, 150}));  // pieces never move
}

TEST_F(BoardTest, LoadsAndSavesFilesAndKeepsItsPiecesOnABadFile) {
  board->FillColor = clLime;
  board->LoadFromFile(kData + "three_pieces.tng");
  EXPECT_EQ(board->Count(), 3);
  EXPECT_EQ(board->Scale, 2);
  EXPECT_EQ(board->FillColor, clLime);  // fill settings are not part of the file
  const std::string saved = ::testing::TempDir() + "/vexlo-board-save.tng";
  board->SaveToFile(saved);
  TBulTng other(nullptr, QSize(200, 100));
  other.LoadFromFile(saved);
  EXPECT_EQ(other.Count(), 3);
  EXPECT_EQ(other.Parts[2].Points[2], (TXY{15, 3.125}));

  EXPECT_THROW(board->LoadFromFile(kData + "no-such.tng"), EInOutError);
  EXPECT_THROW(board->LoadFromFile(kData + "too_many_parts.tng"), EInOutError);
  EXPECT_EQ(board->Count(), 3);
  board->Clear();
  EXPECT_EQ(board->Count(), 0);
}

TEST_F(BoardTest, APieceReachingFarBeyondTheBoardPaintsAndHitsAsUsual) {
  // At a great zoom the screen polygon spans billions of pixels; the board cuts
  // it to what can be seen before painting it or making its region.
  board->Add(Polygon(pkMovable, {{-1e12, -1e12}, {1e12, -1e12}, {0, 1e12}}, clLime));
  board->Add(Square(pkStock, 200, 150, 1e-5));  // 10 pixels at this zoom
  board->SetScale(1e6);
  EXPECT_EQ(Pixel(5, 295), clLime);
  EXPECT_EQ(board->PartAt(5, 295), 0);
  EXPECT_EQ(board->PartAt(205, 145), 1);  // the stock on top
  Press(5, 295);
  EXPECT_EQ(board->DraggedPart(), 1);  // moved on top
  Move(25, 275);
  Release(25, 275);
  EXPECT_EQ(board->DraggedPart(), -1);
  EXPECT_EQ(board->Count(), 2);
}
