// TBulTng: the polygons board. It holds the pieces and the view settings of
// its file (TTngDoc), paints them on an off-screen picture (`Bitmap`) shown by
// `Surface`, and lets the pupil take copies from the stock, drag pieces (the
// dragged piece travels as `DragShape`, a window cut to the piece's shape)
// so that they snap vertex to vertex, turn and mirror them, fill them with a
// colour or a texture, pan the board and, in mosaic mode, adjust the lattice.
//
// Painting and files are in BulTng.cpp, the mouse in BulTngMouse.cpp.
#pragma once
#include <QFrame>
#include <QPoint>
#include <cstdint>
#include <string>

#include "platform/Canvas.h"
#include "polygons/model/TngDoc.h"
#include "polygons/model/TngGeometry.h"

class QPainter;

namespace vx::tng {

class TBulTng : public QFrame, public TTngDoc {
  Q_OBJECT

 public:
  // `size`, when given, is the board's size at creation; the origin starts
  // at its centre.
  explicit TBulTng(QWidget* owner = nullptr, QSize size = QSize());
  ~TBulTng() override;

  QWidget* Surface;        // fills the board; receives the mouse and shows Bitmap
  QWidget* DragShape;      // hidden; the piece being dragged
  TBitmap Texture;         // strip of square texture tiles (our five tiles at creation)
  TBitmap Bitmap;          // off-screen picture of the board
  int LastX = 0, LastY = 0;
  bool Panning = false;
  std::uint8_t LatticeDrag = 0;  // 0 none, 1 LatticeA, 2 LatticeB
  TColor FillColor = clRed;
  std::uint8_t FillTexture = 0;
  bool FillMode = false;
  TColor Color = RGBColor(242, 251, 255);  // the board's own colour

  // Reads a polygons file; on failure (EInOutError) the board is unchanged.
  void LoadFromFile(const std::string& path);
  void SaveToFile(const std::string& path) const;
  void Clear();
  // Zooms to `s` pixels per unit about the centre; a scale that is not a
  // positive number is ignored.
  void SetScale(double s);
  // Zooms by `factor` keeping the board point under the pixel (x, y) where
  // it is (the mouse wheel).
  void ZoomAt(double factor, int x, int y);
  void Redraw();
  void PaintPart(TPart& piece, TCanvas& canvas, int dx, int dy);

  TTngView View() const { return {*this, width(), height()}; }
  // The piece's screen polygon grown by one pixel in all eight directions.
  TRegion PartRegion(const TPart& piece) const;
  // The topmost piece whose grown polygon contains the pixel, or -1.
  int PartAt(int x, int y) const;
  // The piece being dragged, or -1.
  int DraggedPart() const { return FDragPart; }

  // Mouse handlers of Surface, in its pixels.
  void SurfaceMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void SurfaceMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);
  void SurfaceMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void SurfacePaint(QPainter& painter);
  // The drag: the shape follows the mouse at (x, y) on Surface; at the end
  // the piece is put down where the shape is.
  void DragShapeDragOver(int x, int y);
  void DragShapeEndDrag();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PressPart(int index, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void StartDrag(int index, int x, int y);
  void CancelDrag();
  void PaintBoard();

  int FDragPart = -1;
  QPoint FDragFrom;  // mouse position when the drag began
};

}  // namespace vx::tng
