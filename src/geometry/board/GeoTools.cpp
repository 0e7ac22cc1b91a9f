// The tools on the board: the tool table, the choice of a tool, the mouse
// (press, move, release) with panning and dragging, the placement of new
// points, and the previews drawn in exclusive-or.
#include "geometry/board/GeoTools.h"

#include <QCursor>
#include <QTimer>

#include <cmath>
#include <exception>

#include "geometry/board/BulGeo.h"
#include "geometry/model/GeoEngine.h"
#include "platform/Cursors.h"
#include "platform/QtCursors.h"
#include "platform/QtText.h"
#include "platform/Text.h"

namespace vx::geo {

namespace {

struct TToolRow {
  int Code;
  const char* Hint;  // UTF-8
  int Cursor;
};

const TToolRow ToolTable[] = {
    {tcHand, "РУКА: переместите свободную точку или всю плоскость", crDefault},
    {tcPoint, "ТОЧКА: щелкните на плоскости, фигуре или пересечении", crPenLine},
    {tcSegment, "ОТРЕЗОК: щелкните в двух концах отрезка", crPenLine},
    {tcVector, "ВЕКТОР: щелкните в начале и конце вектора", crPenLine},
    {tcRay, "ЛУЧ: щелкните в двух точках, определяющих луч", crPenLine},
    {tcLine, "ПРЯМАЯ: щелкните в двух точках, определяющих прямую", crPenLine},
    {tcCircle, "ОКРУЖНОСТЬ: щелкните в центре и в любой точке окружности", crCircul},
    {tcCompass, "ОКРУЖНОСТЬ: щелкните в концах радиуса и в центре", crCircul},
    {tcArc, "ДУГА: щелкните по окружности и двум ее точкам", crDefault},
    {tcPolygon, "МНОГОУГОЛЬНИК: щелкайте по вершинам, пока он не замкнется", crDefault},
    {tcDisc, "КРУГ: щелкните по окружности", crDefault},
    {tcRuler, "ЛИНЕЙКА: щелкните по двум точкам", crDistance},
    {tcProtractor, "ТРАНСПОРТИР: щелкните в вершине и в двух точках на сторонах", crAngle},
    {tcArea, "ПЛОЩАДЬ: щелкните по многоугольнику или кругу", crDefault},
    {tcZoomIn, "УВЕЛИЧИТЬ: давите на чертеж", crLupaPlus},
    {tcZoomOut, "УМЕНЬШИТЬ: давите на чертеж", crLupaMinus},
    {tcRotation, "ПОВОРОТ: щелкните по центру поворота", crRotate},
    {tcSymmetry, "СИММЕТРИЯ: щелкните по оси симметрии", crSimmetry},
    {tcHomothety, "ГОМОТЕТИЯ: щелкните по центру гомотетии", crHomotety},
    {tcTranslation, "ПЕРЕНОС: щелкните по вектору переноса", crPerenos},
    {tcMidpoint, "СЕРЕДИНА ОТРЕЗКА: щелкните по отрезку", crDefault},
    {tcPerpendicular, "ПЕРПЕНДИКУЛЯР: щелкните по точке и по прямой", crDefault},
    {tcParallel, "ПАРАЛЛЕЛЬНАЯ: щелкните по точке и по прямой", crDefault},
    {tcBisector, "БИССЕКТРИСА: щелкните по трем точкам, определяющим угол", crDefault},
    {tcBrush, "КИСТЬ: щелкните по фигуре", crBrush},
    {tcNamingPen, "АВТОРУЧКА: щелкните по точке", crPenLetter},
    {tcMarker, "МАРКЕР: щелкните по точке или фигуре", crDefault},
    {tcEraser, "ЛАСТИК: щелкните по точке или фигуре", crDelete},
};

const TToolRow* RowOf(int code) {
  for (const TToolRow& row : ToolTable)
    if (row.Code == code) return &row;
  return nullptr;
}

// Tools that place new points (step 4 of a press).
bool PlacesPoints(int tool) { return (tool >= 1 && tool <= 90) || tool == tcPerpendicular; }

}  // namespace

std::string ToolHint(int code) {
  const TToolRow* row = RowOf(code);
  return row ? Cp(row->Hint) : std::string();
}

std::string TransformHint(int code) {
  switch (code) {
    case tcRotation: return Cp("ПОВОРОТ: щелкните мышью по точке или линии");
    case tcSymmetry: return Cp("СИММЕТРИЯ: щелкните мышью по точке или линии");
    case tcHomothety: return Cp("ГОМОТЕТИЯ: щелкните мышью по точке или линии");
    case tcTranslation: return Cp("ПЕРЕНОС: щелкните мышью по точке или линии");
    default: return {};
  }
}

int ToolCursor(int code) {
  const TToolRow* row = RowOf(code);
  return row ? row->Cursor : crDefault;
}

bool IsTool(int code) { return RowOf(code) != nullptr; }

// --- choosing a tool ---

void TBulGeo::SetTool(int code) {
  FTool = static_cast<std::uint8_t>(code);
  FZoomTimer->stop();
  FDoc.ClearMarks();
  // An open polygon stays as it is, only no longer grows.
  FPolygon = nullptr;
  if (FClickStage != csIdle) EndSequence();
  FFirstPoint = FRadiusStart = FRadiusEnd = nullptr;
  RegisterCursors();
  setCursor(CursorOf(ToolCursor(FTool)));
  SetHint(ToolHint(FTool));
}

void TBulGeo::SetHint(const std::string& hint) {
  if (hint == FHint) return;
  FHint = hint;
  emit HintChanged(ToQString(hint));
}

void TBulGeo::EndSequence() {
  ErasePreview();
  FClickStage = csIdle;
  FFirstPoint = FRadiusStart = FRadiusEnd = nullptr;
  Redraw();
}

// --- the mouse ---

void TBulGeo::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int px, int py) {
  try {
    DropStale();
    ToolPress(button, px, py);
  } catch (const std::exception& e) {
    ShowMessage(e.what());
  }
  if (button != Qt::RightButton) emit MousePressed(button, modifiers, QPoint(px, py));
}

void TBulGeo::MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int px, int py) {
  bool rightPan = FRightPan && (buttons & Qt::RightButton);
  try {
    DropStale();
    ToolMove(buttons, px, py);
  } catch (const std::exception& e) {
    ShowMessage(e.what());
  }
  if (!rightPan) emit MouseMoved(buttons, modifiers, QPoint(px, py));
}

void TBulGeo::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int px, int py) {
  bool right = button == Qt::RightButton;
  try {
    DropStale();
    ToolRelease(button, px, py);
  } catch (const std::exception& e) {
    ShowMessage(e.what());
  }
  if (!right) emit MouseReleased(button, modifiers, QPoint(px, py));
}

void TBulGeo::ToolPress(Qt::MouseButton button, int px, int py) {
  TGeoView view = View();
  double x = view.ScreenToWorldX(px), y = view.ScreenToWorldY(py);
  UpdateRegionUnder(x, y);
  if (button == Qt::RightButton) {
    // Right-dragging pans the plane.
    FRightPan = true;
    FLastX = px;
    FLastY = py;
    SetScreenCursor(crHand);
    return;
  }
  if (button != Qt::LeftButton) return;
  if (FClickStage == csFirstPoint || FClickStage == csProtractor || FClickStage == csCompass) ErasePreview();
  TPlacement place;
  place.X = x;
  place.Y = y;
  if (PlacesPoints(FTool)) place = PlaceNewPoint(px, py);
  ToolStep(px, py, place);
}

TBulGeo::TPlacement TBulGeo::PlaceNewPoint(int px, int py) {
  TGeoView view = View();
  TPlacement place;
  place.X = view.ScreenToWorldX(px);
  place.Y = view.ScreenToWorldY(py);
  bool moved = false;
  if (FHighlight1 && FHighlight2) {
    // The intersection of the two curves, a straight figure first.
    TFigure *first = FHighlight1, *second = FHighlight2;
    if (dynamic_cast<TCircle*>(FHighlight1)) std::swap(first, second);
    double ix = place.X, iy = place.Y;
    int root = 0;
    if (Intersect(*first, *second, ix, iy, root)) {
      place = {ix, iy, first, second, root};
      moved = true;
    }
  }
  if (!moved && FDoc.ShowGrid) {
    double step = FDoc.GridStep();
    place.X = std::nearbyint(place.X / step) * step;
    place.Y = std::nearbyint(place.Y / step) * step;
    moved = true;
  } else if (!moved && FHighlight1) {
    double nx, ny;
    FHighlight1->Project(place.X, place.Y, nx, ny);
    place = {nx, ny, FHighlight1, nullptr, 0};
    moved = true;
  } else if (!moved && FRegionUnder) {
    place.Parent1 = FRegionUnder;
  }
  if (moved) QCursor::setPos(mapToGlobal(QPoint(view.WorldToScreenX(place.X), view.WorldToScreenY(place.Y))));
  return place;
}

TPoint* TBulGeo::TakePoint(const TPlacement& place) {
  if (FHovered) return FHovered;
  TPoint* p = TPoint::Create(FDoc, place.X, place.Y, place.Parent1, place.Parent2, place.RootNo);
  Redraw();
  return p;
}

void TBulGeo::ToolMove(Qt::MouseButtons buttons, int px, int py) {
  if (FRightPan && (buttons & Qt::RightButton)) {
    Pan(px, py);
    return;
  }
  TGeoView view = View();
  double x = view.ScreenToWorldX(px), y = view.ScreenToWorldY(py);
  if (FTool == tcHand && (buttons & Qt::LeftButton) && FDragged) {
    FDragged->X = x;
    FDragged->Y = y;
    Update(*FDragged);
    Redraw();
  } else if (buttons == Qt::NoButton) {
    UpdateHovered(x, y);
    UpdateHighlights(x, y);
  }
  if (FClickStage == csPanning && (buttons & Qt::LeftButton)) Pan(px, py);
  UpdatePreview(px, py);
}

void TBulGeo::Pan(int px, int py) {
  double s = Scale();
  int dx = px - FLastX, dy = py - FLastY;
  FLastX = px;
  FLastY = py;
  SetCenter(CenterX() - dx / s, CenterY() + dy / s);
}

void TBulGeo::ToolRelease(Qt::MouseButton button, int px, int py) {
  SetScreenCursor(crDefault);
  if (button == Qt::RightButton) {
    FRightPan = false;
    return;
  }
  if (FTool == tcZoomIn || FTool == tcZoomOut) FZoomTimer->stop();
  if (FTool != tcHand) return;
  TGeoView view = View();
  double x = view.ScreenToWorldX(px), y = view.ScreenToWorldY(py);
  if (FDragged && FDragged->IsFree()) ReleaseDraggedPoint(x, y);
  FDragged = nullptr;
  FClickStage = csIdle;
  Redraw();
}

void TBulGeo::ReleaseDraggedPoint(double x, double y) {
  // Dropped onto another point: the two coincide exactly; else onto the
  // nearest grid node when the grid is shown.
  TPoint& p = *FDragged;
  TPoint* other = PointAt(x, y, &p);
  if (other) {
    p.X = other->X;
    p.Y = other->Y;
  } else if (FDoc.ShowGrid) {
    double step = FDoc.GridStep();
    p.X = std::nearbyint(p.X / step) * step;
    p.Y = std::nearbyint(p.Y / step) * step;
  }
  Update(p);
  FHovered = PointAt(x, y);
}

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
  const TPreview& p = FPreview;
  switch (p.Kind) {
    case TPreview::Line:
      canvas.MoveTo(p.X1, p.Y1);
      canvas.LineTo(p.X2, p.Y2);
      break;
    case TPreview::Circle:
      canvas.Ellipse(p.X1 - p.Radius, p.Y1 - p.Radius, p.X1 + p.Radius, p.Y1 + p.Radius);
      break;
    case TPreview::Sector:
      canvas.Pie(p.X1 - 20, p.Y1 - 20, p.X1 + 20, p.Y1 + 20, p.X2, p.Y2, p.X3, p.Y3);
      break;
    case TPreview::None:
      break;
  }
  canvas.Pen = saved;
  canvas.Brush = savedBrush;
}

void TBulGeo::ShowPreview(const TPreview& preview) {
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

void TBulGeo::UpdatePreview(int px, int py) {
  TGeoView view = View();
  auto at = [&](const TPoint& p) { return QPoint(view.WorldToScreenX(p.X), view.WorldToScreenY(p.Y)); };
  TPreview preview;
  bool twoClick = FTool == tcSegment || FTool == tcVector || FTool == tcRay || FTool == tcLine;
  if (FClickStage == csFirstPoint && FFirstPoint && twoClick) {
    QPoint a = at(*FFirstPoint);
    preview.Kind = TPreview::Line;
    preview.X1 = a.x();
    preview.Y1 = a.y();
    preview.X2 = px;
    preview.Y2 = py;
  } else if (FClickStage == csFirstPoint && (FTool == tcCircle || FTool == tcCompass) &&
             (FFirstPoint || FRadiusStart)) {
    QPoint c = at(FTool == tcCircle ? *FFirstPoint : *FRadiusStart);
    preview.Kind = TPreview::Circle;
    preview.X1 = c.x();
    preview.Y1 = c.y();
    preview.Radius = static_cast<int>(std::lround(std::hypot(px - c.x(), py - c.y())));
  } else if (FClickStage == csCompass && FTool == tcCompass && FRadiusStart && FRadiusEnd) {
    double r = std::hypot(FRadiusEnd->X - FRadiusStart->X, FRadiusEnd->Y - FRadiusStart->Y) * Scale();
    preview.Kind = TPreview::Circle;
    preview.X1 = px;
    preview.Y1 = py;
    preview.Radius = static_cast<int>(std::lround(std::min(r, 1e6)));
  } else if (FClickStage == csProtractor && FTool == tcProtractor && FDoc.MarkedPoint(2)) {
    // The sector of the inner angle from the first side point to the cursor.
    QPoint v = at(*FDoc.MarkedPoint(1)), a = at(*FDoc.MarkedPoint(2));
    double cross = double(a.x() - v.x()) * (py - v.y()) - double(a.y() - v.y()) * (px - v.x());
    preview.Kind = TPreview::Sector;
    preview.X1 = v.x();
    preview.Y1 = v.y();
    QPoint from = cross <= 0 ? a : QPoint(px, py), to = cross <= 0 ? QPoint(px, py) : a;
    preview.X2 = from.x();
    preview.Y2 = from.y();
    preview.X3 = to.x();
    preview.Y3 = to.y();
  } else {
    ErasePreview();
    return;
  }
  ShowPreview(preview);
}

}  // namespace vx::geo
