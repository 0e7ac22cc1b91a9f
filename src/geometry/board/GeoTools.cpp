// The tools on the board: the cursor table, the mouse translated for the
// tools' state machine (geometry/model/GeoInput.h), and what the machine asks
// of the board: the hint, the cursor, the zoom timer, the pointer jumping
// onto a new point, the naming pen's box and the previews drawn in
// exclusive-or.
#include "geometry/board/ToolCursor.h"

#include <QCursor>
#include <QTimer>

#include "geometry/board/BulGeo.h"
#include "platform/Cursors.h"
#include "platform/Errors.h"
#include "platform/QtCursors.h"
#include "platform/QtText.h"

namespace vx::geo {

int ToolCursor(int code) {
  switch (code) {
    case tcPoint:
    case tcSegment:
    case tcVector:
    case tcRay:
    case tcLine: return crPenLine;
    case tcCircle:
    case tcCompass: return crCircul;
    case tcRuler: return crDistance;
    case tcProtractor: return crAngle;
    case tcZoomIn: return crLupaPlus;
    case tcZoomOut: return crLupaMinus;
    case tcRotation: return crRotate;
    case tcSymmetry: return crSimmetry;
    case tcHomothety: return crHomotety;
    case tcTranslation: return crPerenos;
    case tcBrush: return crBrush;
    case tcNamingPen: return crPenLetter;
    case tcEraser: return crDelete;
    default: return crDefault;
  }
}

namespace {

TMouseButton ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return mbLeft;
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return mbNone;
  }
}

// Runs a step of the tools; a construction it refuses is shown as a message.
template <class F>
void Guarded(TGeoHost& board, F&& step) {
  try {
    step();
  } catch (const EVexloError& e) {
    board.ShowMessage(e.what());
  }
}

std::uint8_t ButtonsOf(Qt::MouseButtons buttons) {
  std::uint8_t set = mbNone;
  if (buttons & Qt::LeftButton) set |= mbLeft;
  if (buttons & Qt::RightButton) set |= mbRight;
  if (buttons & Qt::MiddleButton) set |= mbMiddle;
  return set;
}

}  // namespace

// --- the mouse ---

void TBulGeo::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int px, int py) {
  Guarded(*this, [&] { FInput.Press(ButtonOf(button), px, py); });
  if (button != Qt::RightButton) emit MousePressed(button, modifiers, QPoint(px, py));
}

void TBulGeo::MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int px, int py) {
  bool rightPan = FInput.RightPanning() && (buttons & Qt::RightButton);
  Guarded(*this, [&] { FInput.Move(ButtonsOf(buttons), px, py); });
  if (!rightPan) emit MouseMoved(buttons, modifiers, QPoint(px, py));
}

void TBulGeo::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int px, int py) {
  Guarded(*this, [&] { FInput.Release(ButtonOf(button), px, py); });
  if (button != Qt::RightButton) emit MouseReleased(button, modifiers, QPoint(px, py));
}

// --- what the tools ask of the board ---

void TBulGeo::ShowHint(const std::string& hint) { emit HintChanged(ToQString(hint)); }

void TBulGeo::SetPointerLook(TPointerLook look) {
  switch (look) {
    case TPointerLook::Grab: SetScreenCursor(crHandGet); break;
    case TPointerLook::Pan: SetScreenCursor(crHand); break;
    case TPointerLook::Default: SetScreenCursor(crDefault); break;
  }
}

void TBulGeo::ToolChanged(int tool) {
  RegisterCursors();
  setCursor(CursorOf(ToolCursor(tool)));
}

void TBulGeo::MovePointer(int px, int py) { QCursor::setPos(mapToGlobal(QPoint(px, py))); }

void TBulGeo::StartZoom() { FZoomTimer->start(); }

void TBulGeo::StopZoom() { FZoomTimer->stop(); }

bool TBulGeo::EnterName(const std::string& current, std::string& answer) {
  return AskName && AskName(current, answer);
}

void TBulGeo::Changed() { emit Edited(); }

void TBulGeo::Moved(const TGeoMove& move) { emit Dragged(move); }

// --- previews ---

void TBulGeo::DrawPreview() {
  TCanvas& canvas = FScreen.Canvas();
  TPen saved = canvas.Pen;
  TBrush savedBrush = canvas.Brush;
  canvas.Pen = Pen;
  canvas.Pen.Mode = TPenMode::Xor;
  canvas.Pen.Style = TPenStyle::Solid;
  canvas.Pen.Color = PreviewColour ^ FColor;
  canvas.Brush.Style = TBrushStyle::Clear;
  const TGeoPreview& p = FPreview;
  switch (p.Kind) {
    case TGeoPreview::Line:
      canvas.MoveTo(p.X1, p.Y1);
      canvas.LineTo(p.X2, p.Y2);
      break;
    case TGeoPreview::Circle:
      canvas.Ellipse(p.X1 - p.Radius, p.Y1 - p.Radius, p.X1 + p.Radius, p.Y1 + p.Radius);
      break;
    case TGeoPreview::Sector:
      canvas.Pie(p.X1 - 20, p.Y1 - 20, p.X1 + 20, p.Y1 + 20, p.X2, p.Y2, p.X3, p.Y3);
      break;
    case TGeoPreview::None:
      break;
  }
  canvas.Pen = saved;
  canvas.Brush = savedBrush;
}

void TBulGeo::ShowPreview(const TGeoPreview& preview) {
  ErasePreview();
  if (FDirty) DrawPicture();
  FPreview = preview;
  FPreviewShown = true;
  DrawPreview();
  update();
}

void TBulGeo::ErasePreview() {
  if (!FPreviewShown) return;
  FPreviewShown = false;
  if (FPreviewSpoilt || FDirty) {
    // Something was drawn over it: a fresh picture removes it.
    Redraw();
    return;
  }
  DrawPreview();  // exclusive-or again restores what lay below
  update();
}

void TBulGeo::DropPreview() {
  if (!FPreviewShown) return;
  FPreviewShown = false;
  FDirty = true;
  update();
}

}  // namespace vx::geo
