// The tools' state machine: the tool table, the choice of a tool, the mouse
// (press, move, release) with panning and dragging, the placement of new
// points, the previews, and what happens when an input leaves the board.
#include "geometry/model/GeoInput.h"

#include <algorithm>
#include <cmath>

#include "geometry/model/GeoEngine.h"
#include "platform/Text.h"

namespace vx::geo {

namespace {

struct TToolRow {
  int Code;
  const char* Hint;  // UTF-8
};

// The table decides which codes count as tools: IsTool accepts exactly the codes listed here.
// RowOf searches it from the top, so the order of the rows has no effect as long as each code
// appears once.
const TToolRow ToolTable[] = {
    {tcHand, "РУКА: переместите свободную точку или всю плоскость"},
    {tcPoint, "ТОЧКА: щелкните на плоскости, фигуре или пересечении"},
    {tcSegment, "ОТРЕЗОК: щелкните в двух концах отрезка"},
    {tcVector, "ВЕКТОР: щелкните в начале и конце вектора"},
    {tcRay, "ЛУЧ: щелкните в двух точках, определяющих луч"},
    {tcLine, "ПРЯМАЯ: щелкните в двух точках, определяющих прямую"},
    {tcCircle, "ОКРУЖНОСТЬ: щелкните в центре и в любой точке окружности"},
    {tcCompass, "ОКРУЖНОСТЬ: щелкните в концах радиуса и в центре"},
    {tcArc, "ДУГА: щелкните по окружности и двум ее точкам"},
    {tcPolygon, "МНОГОУГОЛЬНИК: щелкайте по вершинам, пока он не замкнется"},
    {tcDisc, "КРУГ: щелкните по окружности"},
    {tcRuler, "ЛИНЕЙКА: щелкните по двум точкам"},
    {tcProtractor, "ТРАНСПОРТИР: щелкните в вершине и в двух точках на сторонах"},
    {tcArea, "ПЛОЩАДЬ: щелкните по многоугольнику или кругу"},
    {tcZoomIn, "УВЕЛИЧИТЬ: давите на чертеж"},
    {tcZoomOut, "УМЕНЬШИТЬ: давите на чертеж"},
    {tcRotation, "ПОВОРОТ: щелкните по центру поворота"},
    {tcSymmetry, "СИММЕТРИЯ: щелкните по оси симметрии"},
    {tcHomothety, "ГОМОТЕТИЯ: щелкните по центру гомотетии"},
    {tcTranslation, "ПЕРЕНОС: щелкните по вектору переноса"},
    {tcMidpoint, "СЕРЕДИНА ОТРЕЗКА: щелкните по отрезку"},
    {tcPerpendicular, "ПЕРПЕНДИКУЛЯР: щелкните по точке и по прямой"},
    {tcParallel, "ПАРАЛЛЕЛЬНАЯ: щелкните по точке и по прямой"},
    {tcBisector, "БИССЕКТРИСА: щелкните по трем точкам, определяющим угол"},
    {tcBrush, "КИСТЬ: щелкните по фигуре"},
    {tcNamingPen, "АВТОРУЧКА: щелкните по точке"},
    {tcMarker, "МАРКЕР: щелкните по точке или фигуре"},
    {tcEraser, "ЛАСТИК: щелкните по точке или фигуре"},
};

const TToolRow* RowOf(int code) {
  for (const TToolRow& row : ToolTable)
    if (row.Code == code) return &row;
  return nullptr;
}

// Tools that place new points (step 4 of a press).
bool PlacesPoints(int tool) { return (tool >= 1 && tool <= 90) || tool == tcPerpendicular; }

// The nearest multiple of step, counted from the world origin: v 1.3 with step 0.5 gives 2.6,
// rounded to 3, hence 1.5. The step must not be zero.
double Snap(double v, double step) { return std::nearbyint(v / step) * step; }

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

bool IsTool(int code) { return RowOf(code) != nullptr; }

// --- choosing a tool ---

void TGeoInput::SetTool(int code) {
  // The largest code, tcEraser, is 255, so each code of the table fits the byte.
  FTool = static_cast<std::uint8_t>(code);
  FHost.StopZoom();
  // Many steps read their inputs back from the marks (MarkedPoint, MarkedLine). A mark left by the
  // previous tool would count as the first input of the new one.
  FDoc.ClearMarks();
  // An open polygon stays as it is, only no longer grows.
  FPolygon = nullptr;
  if (FClickStage != csIdle) EndSequence();
  FFirstPoint = FRadiusStart = FRadiusEnd = nullptr;
  FHost.ToolChanged(FTool);
  SetHint(ToolHint(FTool));
}

void TGeoInput::SetHint(const std::string& hint) {
  // Equal text stops here, so the host hears of a hint only when it differs from the one shown.
  if (hint == FHint) return;
  FHint = hint;
  FHost.ShowHint(hint);
}

// Ends a sequence by choice, when the tool changes. Unlike DropSequence it may erase the preview
// and redraw at once, because no document operation is under way.
void TGeoInput::EndSequence() {
  FHost.ErasePreview();
  FClickStage = csIdle;
  FFirstPoint = FRadiusStart = FRadiusEnd = nullptr;
  FHost.Redraw();
}

// --- the document's news ---

void TGeoInput::LeftBoard(const TGeo& obj) {
  if (FHovered == &obj) FHovered = nullptr;
  if (FHighlight2 == &obj) FHighlight2 = nullptr;
  // The second highlight moves up, so FHighlight2 is never left set without FHighlight1. With A
  // and B highlighted, losing A leaves B first and no second. FHighlight2 is checked before this,
  // so a departed object cannot move up.
  if (FHighlight1 == &obj) FHighlight1 = FHighlight2, FHighlight2 = nullptr;
  if (FRegionUnder == &obj) FRegionUnder = nullptr;
  if (FDragged == &obj) FDragged = nullptr;
  if (FPolygon == &obj) FPolygon = nullptr;
  // Losing one input drops all three, since the remaining ones mean nothing without it.
  if (FFirstPoint == &obj || FRadiusStart == &obj || FRadiusEnd == &obj) DropSequence();
}

void TGeoInput::DropSequence() {
  // The sequence lost an input: it starts over. The document is in the
  // middle of an operation, so the host draws nothing now.
  FFirstPoint = FRadiusStart = FRadiusEnd = nullptr;
  FClickStage = csIdle;
  FHost.DropPreview();
}

// --- the mouse ---

void TGeoInput::Press(TMouseButton button, int px, int py) {
  TGeoView view = FHost.View();
  double x = view.ScreenToWorldX(px), y = view.ScreenToWorldY(py);
  // Move refreshes the hovered point and the highlights but not the region, so it is looked up
  // here, before PlaceNewPoint reads it.
  UpdateRegionUnder(x, y);
  if (button == mbRight) {
    // Right-dragging pans the plane.
    FRightPan = true;
    // The right-button pan has its own flag and leaves FClickStage alone, so a half-finished click
    // sequence goes on after the pan.
    StartPan(px, py);
    return;
  }
  if (button != mbLeft) return;
  // These are the stages in which UpdatePreview can show something. If the sequence continues
  // after this press, the next Move shows a preview again.
  if (FClickStage == csFirstPoint || FClickStage == csProtractor || FClickStage == csCompass) FHost.ErasePreview();
  TPlacement place;
  place.X = x;
  place.Y = y;
  if (PlacesPoints(FTool)) place = PlaceNewPoint(px, py);
  ToolStep(px, py, place);
}

TGeoInput::TPlacement TGeoInput::PlaceNewPoint(int px, int py) {
  TGeoView view = FHost.View();
  TPlacement place;
  place.X = view.ScreenToWorldX(px);
  place.Y = view.ScreenToWorldY(py);
  bool moved = false;
  // The choices are tried in order: crossing, grid node, highlighted curve, region. The first that
  // applies sets the placement.
  if (FHighlight1 && FHighlight2) {
    // The intersection of the two curves, a straight figure first.
    TFigure *first = FHighlight1, *second = FHighlight2;
    if (FHighlight1->Is(TGeoKind::Circle)) std::swap(first, second);
    // Intersect works on copies, so when it fails, place still holds the click position and the
    // later choices start from that.
    double ix = place.X, iy = place.Y;
    int root = 0;
    if (Intersect(*first, *second, ix, iy, root)) {
      place = {ix, iy, first, second, root};
      moved = true;
    }
  }
  // A shown grid takes precedence over a single highlighted curve: the point goes to the node and
  // gets no parent figure.
  if (!moved && FDoc.ShowGrid) {
    place.X = Snap(place.X, FDoc.GridStep());
    place.Y = Snap(place.Y, FDoc.GridStep());
    moved = true;
  } else if (!moved && FHighlight1) {
    double nx, ny;
    FHighlight1->Project(place.X, place.Y, nx, ny);
    place = {nx, ny, FHighlight1, nullptr, 0};
    moved = true;
  } else if (!moved && FRegionUnder) {
    // Inside a region the point stays where the click was, so moved remains false and the pointer
    // does not jump.
    place.Parent1 = FRegionUnder;
  }
  if (moved) FHost.MovePointer(view.WorldToScreenX(place.X), view.WorldToScreenY(place.Y));
  return place;
}

TPoint* TGeoInput::TakePoint(const TPlacement& place) {
  // A hovered point is reused and the placement ignored, so figures drawn through it share one
  // point object.
  if (FHovered) return FHovered;
  TPoint* p = TPoint::Create(FDoc, place.X, place.Y, place.Parent1, place.Parent2, place.RootNo);
  FHost.Redraw();
  return p;
}

void TGeoInput::Move(std::uint8_t buttons, int px, int py) {
  if (FRightPan && (buttons & mbRight)) {
    Pan(px, py);
    return;
  }
  TGeoView view = FHost.View();
  double x = view.ScreenToWorldX(px), y = view.ScreenToWorldY(py);
  if (FTool == tcHand && (buttons & mbLeft) && FDragged) {
    // The held point follows the raw pointer position; snapping waits for the release. Update
    // comes before DragStep so that the host draws the recomputed state.
    FDragged->X = x;
    FDragged->Y = y;
    Update(*FDragged);
    FHost.DragStep();
  } else if (buttons == mbNone) {
    // This order matters: UpdateHighlights returns at once while a point is hovered, so FHovered
    // must be current first.
    UpdateHovered(x, y);
    UpdateHighlights(x, y);
  }
  if (FClickStage == csPanning && (buttons & mbLeft)) Pan(px, py);
  UpdatePreview(px, py);
}

void TGeoInput::StartPan(int px, int py) {
  FLastX = px;
  FLastY = py;
  // FLastX and FLastY advance with every Pan call, while this centre stays fixed until EndPan
  // compares against it.
  FPanFromX = FDoc.CenterX();
  FPanFromY = FDoc.CenterY();
  FHost.SetPointerLook(TPointerLook::Pan);
}

void TGeoInput::EndPan() {
  // A click that did not move the plane is not reported, so it leaves no step to undo.
  if (FDoc.CenterX() == FPanFromX && FDoc.CenterY() == FPanFromY) return;
  FHost.Moved({nullptr, FPanFromX, FPanFromY, FDoc.CenterX(), FDoc.CenterY()});
  FHost.Changed();
}

void TGeoInput::Pan(int px, int py) {
  double s = FDoc.Scale();
  int dx = px - FLastX, dy = py - FLastY;
  FLastX = px;
  FLastY = py;
  // The plane follows the hand. At scale 40, a drag of 80 pixels right and 40 down changes the
  // centre by -2 in x and +1 in y; the signs differ because screen y grows downwards and world y
  // upwards.
  FDoc.SetCenter(FDoc.CenterX() - dx / s, FDoc.CenterY() + dy / s);
}

void TGeoInput::Release(TMouseButton button, int px, int py) {
  FHost.SetPointerLook(TPointerLook::Default);
  if (button == mbRight) {
    if (FRightPan) EndPan();
    FRightPan = false;
    return;
  }
  if (FTool == tcZoomIn || FTool == tcZoomOut) FHost.StopZoom();
  if (FTool != tcHand) return;
  TGeoView view = FHost.View();
  double x = view.ScreenToWorldX(px), y = view.ScreenToWorldY(py);
  // Must run before FDragged is cleared below, as it works on that pointer.
  if (FDragged && FDragged->IsFree()) ReleaseDraggedPoint(x, y);
  TPoint* dragged = FDragged;
  const bool panned = FClickStage == csPanning;
  // The drag state is reset before the host is called, so Dragged() already returns nullptr during
  // Redraw, Moved and Changed.
  FDragged = nullptr;
  FClickStage = csIdle;
  FHost.Redraw();
  // Compared after snapping: a point taken at (1, 1) and dropped at (1.1, 0.9) on a grid of step 1
  // returns to (1, 1) and counts as no move.
  if (dragged && (dragged->X != FDragFromX || dragged->Y != FDragFromY)) {
    FHost.Moved({dragged, FDragFromX, FDragFromY, dragged->X, dragged->Y});
    FHost.Changed();
  } else if (panned) {
    EndPan();
  }
}

void TGeoInput::ReleaseDraggedPoint(double x, double y) {
  // Dropped onto another point: the two coincide exactly; else onto the
  // nearest grid node when the grid is shown.
  TPoint& p = *FDragged;
  // The dragged point itself is left out; lying under the pointer, it could otherwise be found as
  // its own target.
  TPoint* other = PointAt(x, y, &p);
  if (other) {
    // Just the coordinates are copied. The two points remain separate objects.
    p.X = other->X;
    p.Y = other->Y;
  } else if (FDoc.ShowGrid) {
    p.X = Snap(p.X, FDoc.GridStep());
    p.Y = Snap(p.Y, FDoc.GridStep());
  }
  Update(p);
  // Looked up at the pointer, not at p: after a snap to the grid, p may lie beyond the hit
  // tolerance.
  FHovered = PointAt(x, y);
}

// --- previews ---

void TGeoInput::UpdatePreview(int px, int py) {
  TGeoView view = FHost.View();
  auto at = [&](const TPoint& p) { return TIntPoint{view.WorldToScreenX(p.X), view.WorldToScreenY(p.Y)}; };
  TGeoPreview preview;
  bool twoClick = FTool == tcSegment || FTool == tcVector || FTool == tcRay || FTool == tcLine;
  if (FClickStage == csFirstPoint && FFirstPoint && twoClick) {
    TIntPoint a = at(*FFirstPoint);
    preview = {TGeoPreview::Line, a.X, a.Y, px, py};
  } else if (FClickStage == csFirstPoint && (FTool == tcCircle || FTool == tcCompass) &&
             (FTool == tcCircle ? FFirstPoint : FRadiusStart)) {
    TIntPoint c = at(FTool == tcCircle ? *FFirstPoint : *FRadiusStart);
    preview = {TGeoPreview::Circle, c.X, c.Y};
    // The radius is measured in pixels: centre (100, 100) and pointer (130, 140) give 50.
    preview.Radius = static_cast<int>(std::lround(std::hypot(px - c.X, py - c.Y)));
  } else if (FClickStage == csCompass && FTool == tcCompass && FRadiusStart && FRadiusEnd) {
    // Both ends are fixed by now, so the radius comes from world positions times the scale: length
    // 3 at scale 40 is 120 pixels. The circle follows the pointer as its centre.
    double r = std::hypot(FRadiusEnd->X - FRadiusStart->X, FRadiusEnd->Y - FRadiusStart->Y) * FDoc.Scale();
    preview = {TGeoPreview::Circle, px, py};
    // The cap keeps the rounded radius within the range of int at a large zoom.
    preview.Radius = static_cast<int>(std::lround(std::min(r, 1e6)));
  } else if (FClickStage == csProtractor && FTool == tcProtractor && FDoc.MarkedPoint(2)) {
    // The sector of the inner angle from the first side point to the cursor.
    TIntPoint v = at(*FDoc.MarkedPoint(1)), a = at(*FDoc.MarkedPoint(2)), cursor{px, py};
    // Screen y grows downwards, so a negative product means the cursor lies counter-clockwise from
    // the side point as seen. With v (0, 0), a (10, 0) and the cursor at (0, -10) it is -100, and
    // the sector runs from a to the cursor; with the cursor at (0, 10) the ends change places.
    double cross = double(a.X - v.X) * (py - v.Y) - double(a.Y - v.Y) * (px - v.X);
    TIntPoint from = cross <= 0 ? a : cursor, to = cross <= 0 ? cursor : a;
    preview = {TGeoPreview::Sector, v.X, v.Y, from.X, from.Y, to.X, to.Y};
  } else {
    // Reached whenever the stage, tool and inputs fit no preview, so one shown earlier does not
    // linger.
    FHost.ErasePreview();
    return;
  }
  FHost.ShowPreview(preview);
}

}  // namespace vx::geo
