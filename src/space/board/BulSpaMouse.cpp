// The 3D board's mouse tools: press (hit index and depth, fill, eraser,
// selection), move (turn with the right button, move with the left in the
// hand mode, the rubber line of a body being made), release (making the
// body) and the zoom timer's step.
#include <QMouseEvent>
#include <QTimer>

#include "platform/Cursors.h"
#include "space/board/BulSpa.h"

namespace vx::space {

namespace {

bool IsBodyMode(int mode) { return mode >= 1 && mode <= 8; }
bool IsZoomMode(int mode) { return mode == kModeZoomIn || mode == kModeZoomOut; }

QPoint PosOf(const QMouseEvent* e) { return e->position().toPoint(); }

}  // namespace

// Null when HitIndex lies at or past the end of the list; MouseMove and ZoomStep then act on the
// whole scene.
TObject3D* TBulSpa::HitBody() const { return HitIndex < Scene.Count() ? Scene.Body(HitIndex) : nullptr; }

// Computed from the press and not from the current mouse position, so a body keeps turning about
// the same point through a whole drag.
TPoint3D TBulSpa::Pivot() const { return MouseToModel(PressX, PressY, width(), height(), PressZ); }

void TBulSpa::mousePressEvent(QMouseEvent* e) {
  MouseDown(e->button(), e->modifiers(), PosOf(e).x(), PosOf(e).y());
}

void TBulSpa::mouseMoveEvent(QMouseEvent* e) {
  MouseMove(e->buttons(), e->modifiers(), PosOf(e).x(), PosOf(e).y());
}

void TBulSpa::mouseReleaseEvent(QMouseEvent* e) {
  MouseUp(e->button(), e->modifiers(), PosOf(e).x(), PosOf(e).y());
}

void TBulSpa::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
  if (Tag >= 1) {
    emit MousePressed(button, shift, QPoint(x, y));
    return;
  }
  if (button == Qt::RightButton || FMode == kModeHand) SetScreenCursor(crHand);
  const bool zooming = button == Qt::LeftButton && IsZoomMode(FMode);
  PressX = LastX = x;
  PressY = LastY = y;
  // Depth and index come from the buffers as last rendered, so both are read before the switch
  // below changes the scene.
  PressZ = Renderer.DepthAt(x, y);
  HitIndex = Renderer.IndexAt(x, y);
  if (TObject3D* body = HitBody()) {
    switch (FMode) {
      case kModeFill:
        body->Color = TBodyColor::FromSystem(PaintColor);
        Scene.Current = body;
        break;
      case kModeEraser:
        Scene.Remove(HitIndex);  // clears Current when it was that body
        // The index must not outlive its body: with none set, a drag that goes on from this press
        // with the right button turns the whole scene, not whichever body now has that index.
        HitIndex = TDepthRenderer::kNoBody;
        break;
      default:
        Scene.Current = body;
    }
  }
  // ZoomStep redraws by itself, so only the other branch calls Redraw.
  if (zooming) {
    // A press makes one step at once; holding the button repeats it.
    ZoomStep();
    ZoomTimer->start();
  } else {
    Redraw();
  }
  emit MousePressed(button, shift, QPoint(x, y));
}

void TBulSpa::MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y) {
  if (Tag >= 1) {
    emit MouseMoved(buttons, shift, QPoint(x, y));
    return;
  }
  const bool left = buttons & Qt::LeftButton, right = buttons & Qt::RightButton;
  if (!left && !right) return;
  TObject3D* body = HitBody();
  if (right && !left) {
    if (body) {
      const TPointTransform pivot = PivotTransform(BodyMatrix, Pivot());
      BodyMatrix = TMatrix3D::RotationY((LastX - x) / 100.0);
      body->Transform(pivot);
      BodyMatrix = TMatrix3D::RotationX((LastY - y) / 100.0);
      body->Transform(pivot);
    } else {
      // A hundred pixels make one radian: going from LastX 200 to x 250 gives (200 - 250) / 100 =
      // -0.5.
      Scene.RotateAllY((LastX - x) / 100.0);
      Scene.RotateAllX((LastY - y) / 100.0);
    }
    Redraw();
  } else if (left && FMode == kModeHand) {
    CurX = x;
    CurY = y;
    const TPointTransform drag = DragTransform(float(CurX - LastX), float(CurY - LastY));
    if (body) body->Transform(drag);
    else Scene.TransformAll(drag);
    Redraw();
  }
  if (left && IsBodyMode(FMode)) {
    // This relies on no Redraw between the moves. On the first move LastX and LastY still equal
    // the press point, and a line of no length draws nothing, so there is nothing to remove.
    XorLine(PressX, PressY, LastX, LastY);  // removes the previous line
    XorLine(PressX, PressY, x, y);
  }
  LastX = x;
  LastY = y;
  emit MouseMoved(buttons, shift, QPoint(x, y));
}

void TBulSpa::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
  SetScreenCursor(crDefault);
  // Stopped before the early return below, so that a zoom press released without moving ends too.
  ZoomTimer->stop();
  PressZ = 0;
  if (x == PressX && y == PressY) return;
  if (button == Qt::LeftButton && IsBodyMode(FMode))
    MakeBodyFromDrag(Scene, FMode, PressX, PressY, x, y, width(), height(), PaintColor, SideCount);
  // Renders the buffer afresh, which also wipes the last rubber line.
  Redraw();
  emit MouseReleased(button, shift, QPoint(x, y));
}

void TBulSpa::ZoomStep() {
  // A mode changed while the button is held ends the zoom at the next tick.
  if (!IsZoomMode(FMode)) {
    ZoomTimer->stop();
    return;
  }
  const double k = FMode == kModeZoomIn ? 1.05 : double(1.0f / 1.05f);
  if (TObject3D* body = HitBody()) {
    BodyMatrix = TMatrix3D::Scaling(k);
    body->Transform(PivotTransform(BodyMatrix, Pivot()));
  } else {
    Scene.ScaleAll(k);
  }
  Redraw();
}

}  // namespace vx::space
