// The polygons board's mouse: taking copies from the stock, dragging with
// vertex snapping, turning and mirroring, filling, panning, and adjusting the
// mosaic lattice.
#include <cmath>
#include <numbers>

#include "platform/QtCanvas.h"
#include "platform/QtText.h"
#include "polygons/board/BulTng.h"

namespace vx::tng {

void TBulTng::SurfaceMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
  if (FDragPart >= 0) return;  // a second button during a drag changes nothing
  LastX = x;
  LastY = y;
  if (Mosaic && !FillMode) {
    // The press only chooses the vector that the mouse adjusts.
    LatticeDrag = button == Qt::LeftButton ? 1 : 2;
    return;
  }
  const int index = PartAt(x, y);
  if (FillMode) {
    if (index >= 0 && Parts[index].Kind == pkMovable) {
      TPart& p = Parts[index];
      p.TextureIndex = FillTexture;
      p.Color = std::int32_t(FillColor);
      Redraw();
    }
    return;
  }
  if (index < 0) {
    Panning = true;
    return;
  }
  PressPart(index, button, shift, x, y);
}

void TBulTng::PressPart(int index, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
  switch (Parts[index].Kind) {
    case pkFixed:
      return;
    case pkStock: {
      if (button != Qt::LeftButton) return;
      // A movable copy on top, which the same press then starts dragging.
      // When the board is full no copy is made.
      TPart* copy = Add(Parts[index]);
      if (!copy) return;
      copy->Kind = pkMovable;
      PressPart(Count() - 1, button, shift, x, y);
      return;
    }
    default:
      break;
  }
  index = BringToTop(index);
  TPart& p = Parts[index];
  if (button != Qt::LeftButton) {
    const TXY c = View().ToBoard(x, y);
    if (shift & Qt::ControlModifier) p.Mirror(c.X);
    else p.Rotate(Angle * std::numbers::pi / 180, c.X, c.Y);
    Redraw();
    return;
  }
  StartDrag(index, x, y);
}

void TBulTng::StartDrag(int index, int x, int y) {
  TPart& p = Parts[index];
  p.Visible = false;
  FDragPart = index;
  FDragFrom = {x, y};
  const int w = width(), h = height();
  TRegion shape = PartRegion(p);
  shape.Offset(w, h);
  QPalette pal = DragShape->palette();
  pal.setColor(QPalette::Window, vx::ToQColor(TColor(p.Color) & 0xFFFFFF));
  DragShape->setPalette(pal);
  DragShape->setGeometry(-w, -h, 3 * w, 3 * h);
  DragShape->setMask(vx::RegionOf(shape));
  DragShape->show();
  DragShape->raise();
  Surface->setMouseTracking(true);  // so that a lost release is noticed
  Redraw();
}

void TBulTng::DragShapeDragOver(int x, int y) {
  if (FDragPart < 0) return;
  DragShape->move(-width() + x - FDragFrom.x(), -height() + y - FDragFrom.y());
}

void TBulTng::DragShapeEndDrag() {
  if (FDragPart < 0) return;
  const int index = FDragPart;
  FDragPart = -1;
  Surface->setMouseTracking(false);
  const int dx = DragShape->x() + width(), dy = DragShape->y() + height();
  DragShape->hide();
  TPart& p = Parts[index];
  p.Offset(dx / Scale, -dy / Scale);
  p.Visible = true;
  if (auto snap = FindVertexSnap(*this, index)) {
    if (Parts[snap->Other].Kind == pkStock) Remove(index);  // dropped onto the stock: thrown away
    else p.Offset(snap->DX, snap->DY);
  }
  Redraw();
}

void TBulTng::CancelDrag() {
  if (FDragPart < 0) return;
  if (FDragPart < Count()) Parts[FDragPart].Visible = true;
  FDragPart = -1;
  Surface->setMouseTracking(false);
  DragShape->hide();
}

void TBulTng::SurfaceMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers, int x, int y) {
  if (FDragPart >= 0) {
    DragShapeDragOver(x, y);
    // The release was lost (the mouse was taken away): put the piece down here.
    if (!(buttons & Qt::LeftButton)) DragShapeEndDrag();
    return;
  }
  if (Mosaic && LatticeDrag != 0) {
    const TXY step{(x - LastX) / Scale, (y - LastY) / Scale};
    if (buttons & Qt::LeftButton) LatticeA = {LatticeA.X + step.X, LatticeA.Y + step.Y};
    if (buttons & Qt::RightButton) LatticeB = {LatticeB.X + step.X, LatticeB.Y + step.Y};
    LastX = x;
    LastY = y;
    Redraw();
    return;
  }
  if (Panning && (buttons & Qt::LeftButton)) {
    OriginX -= (x - LastX) / Scale;
    OriginY += (y - LastY) / Scale;
    Redraw();
    LastX = x;
    LastY = y;
  }
}

void TBulTng::SurfaceMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
  if (FDragPart >= 0) {
    if (button != Qt::LeftButton) return;
    DragShapeDragOver(x, y);
    DragShapeEndDrag();
    return;
  }
  Panning = false;
  if (Mosaic && LatticeDrag != 0) {
    TXY& v = LatticeDrag == 1 ? LatticeA : LatticeB;
    SnapLattice(*this, v);
    Redraw();
  }
  LatticeDrag = 0;
}

}  // namespace vx::tng
