// Each tool's own step on a mouse press: what it takes, marks or creates.
// Clicks that do not meet a tool's condition do nothing.
#include "geometry/model/GeoConstructions.h"
#include "geometry/model/GeoEngine.h"
#include "geometry/model/GeoInput.h"

namespace vx::geo {

namespace {

// Latin letters a to z in capitals, everything else as it is.
std::string LatinUpper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

void Mark(TGeo* obj) {
  if (obj && !obj->Marked()) obj->SetFlags(obj->Flags() | gfMarked);
}

void ToggleMark(TGeo& obj) { obj.SetFlags(obj.Flags() ^ gfMarked); }

}  // namespace

void TGeoInput::ToolStep(int px, int py, const TPlacement& place) {
  switch (FTool) {
    case tcHand: HandStep(px, py); break;
    case tcPoint:
      if (!FHovered) TakePoint(place);
      break;
    case tcSegment:
    case tcVector:
    case tcRay:
    case tcLine:
    case tcCircle:
      TwoClickStep(place);
      break;
    case tcCompass: CompassStep(place); break;
    case tcArc: ArcStep(); break;
    case tcPolygon: PolygonStep(); break;
    case tcDisc: DiscStep(); break;
    case tcRuler: RulerStep(); break;
    case tcProtractor: ProtractorStep(); break;
    case tcArea: AreaStep(px, py); break;
    case tcZoomIn:
    case tcZoomOut: FHost.StartZoom(); break;
    case tcRotation:
    case tcSymmetry:
    case tcHomothety:
    case tcTranslation: TransformStep(); break;
    case tcMidpoint: MidpointStep(); break;
    case tcPerpendicular:
    case tcParallel: PointLineStep(); break;
    case tcBisector: BisectorStep(); break;
    case tcBrush: BrushStep(px, py); break;
    case tcNamingPen: NamingPenStep(); break;
    case tcMarker: MarkerStep(px, py); break;
    case tcEraser: EraserStep(px, py); break;
    default: break;
  }
}

void TGeoInput::HandStep(int px, int py) {
  if (FHovered) {
    FDragged = FHovered;
    FDragFromX = FDragged->X;
    FDragFromY = FDragged->Y;
    FHost.SetPointerLook(TPointerLook::Grab);
  } else {
    FClickStage = csPanning;
    StartPan(px, py);
  }
}

// Segment, vector, ray, line and circle: the first point, then the second
// and the figure. A second click on the first point itself is ignored, so no
// figure of zero size is made.
void TGeoInput::TwoClickStep(const TPlacement& place) {
  if (FClickStage != csFirstPoint || !FFirstPoint) {
    FFirstPoint = TakePoint(place);
    FClickStage = csFirstPoint;
    return;
  }
  if (FHovered == FFirstPoint) return;
  TPoint& a = *FFirstPoint;
  TPoint& b = *TakePoint(place);
  switch (FTool) {
    case tcSegment: TSegment::Create(FDoc, a, b); break;
    case tcVector: TVector::Create(FDoc, a, b); break;
    case tcRay: TLuch::Create(FDoc, a, b); break;
    case tcLine: TLine::Create(FDoc, a, b); break;
    default: TCircle::Create(FDoc, a, b); break;
  }
  FFirstPoint = nullptr;
  FClickStage = csIdle;
  FHost.Redraw();
}

// The radius ends, then the centre: a circle through the image of the centre
// under the hidden vector of the radius, so it keeps that radius.
void TGeoInput::CompassStep(const TPlacement& place) {
  if (FClickStage == csIdle || !FRadiusStart) {
    FRadiusStart = TakePoint(place);
    FClickStage = csFirstPoint;
  } else if (FClickStage == csFirstPoint || !FRadiusEnd) {
    if (FHovered == FRadiusStart) return;
    FRadiusEnd = TakePoint(place);
    FClickStage = csCompass;
  } else {
    TPoint& centre = *TakePoint(place);
    TVector* radius = TVector::Create(FDoc, *FRadiusStart, *FRadiusEnd);
    radius->SetFlags(radius->Flags() & ~gfVisible);
    TPoint* rim = TPoint::CreateImage(centre, {tkTranslation, radius, 0});
    rim->SetFlags(rim->Flags() & ~gfVisible);
    TCircle::Create(FDoc, centre, *rim);
    FRadiusStart = FRadiusEnd = nullptr;
    FClickStage = csIdle;
    FHost.Redraw();
  }
}

void TGeoInput::ArcStep() {
  Mark(FHovered);
  if (FHighlight1 && FHighlight1->Is(TGeoKind::Circle) && !FHighlight1->Is(TGeoKind::Disc)) Mark(FHighlight1);
  TCircle* circle = FDoc.MarkedCircle(1);
  TPoint *s = FDoc.MarkedPoint(1), *e = FDoc.MarkedPoint(2);
  if (circle && s && e) {
    MakeArc(*circle, *s, *e);
    FDoc.ClearMarks();
  }
  FHost.Redraw();
}

void TGeoInput::PolygonStep() {
  if (!FHovered) return;
  if (!FPolygon) {
    FPolygon = TPolygon::Create(FDoc);
    FPolygon->AddVertex(*FHovered);
    Mark(FHovered);
  } else if (FHovered == FPolygon->Vertices.front()) {
    FHovered->SetFlags(FHovered->Flags() & ~gfMarked);
    FPolygon = nullptr;
  } else {
    FPolygon->AddVertex(*FHovered);
  }
  FHost.Redraw();
}

void TGeoInput::DiscStep() {
  // Only a circle by centre and point; arcs and fixed-radius circles are not.
  auto* circle = As<TCircle>(FHighlight1);
  if (!circle || !circle->OnPoint || circle->Is(TGeoKind::Disc)) return;
  TKrug::Create(FDoc, *circle->Centre, *circle->OnPoint);
  FHost.Redraw();
}

void TGeoInput::RulerStep() {
  Mark(FHovered);
  TPoint *a = FDoc.MarkedPoint(1), *b = FDoc.MarkedPoint(2);
  if (a && b) {
    TDistance::Create(FDoc, *a, *b);
    FDoc.ClearMarks();
  }
  FHost.Redraw();
}

void TGeoInput::AreaStep(int px, int py) {
  TFigure* region = FindRegionAt(px, py);
  if (!region) return;
  region->SetFlags(region->Flags() ^ gfShowSize);
  FHost.Redraw();
}

void TGeoInput::MidpointStep() {
  auto* line = As<TFigureLine>(FHighlight1);
  if (!line) return;
  MakeMidpoint(*line);
  FHost.Redraw();
}

void TGeoInput::ProtractorStep() {
  if (!FHovered) return;
  Mark(FHovered);
  TPoint *v = FDoc.MarkedPoint(1), *a = FDoc.MarkedPoint(2), *c = FDoc.MarkedPoint(3);
  if (v && a && c) {
    // The angle runs counter-clockwise from A to C.
    if ((a->X - v->X) * (c->Y - v->Y) - (a->Y - v->Y) * (c->X - v->X) < 0) std::swap(a, c);
    TAngle::Create(FDoc, *a, *v, *c);
    FDoc.ClearMarks();
    FClickStage = csIdle;
  } else if (v && a) {
    FClickStage = csProtractor;
  }
  FHost.Redraw();
}

// Rotation, symmetry, homothety, translation: the first click chooses the
// centre (a point), the axis (a straight figure) or the vector, which stays
// marked; every later click makes the image of a point or a curve.
void TGeoInput::TransformStep() {
  TGeoTransform t;
  switch (FTool) {
    case tcRotation: t = {tkRotation, FDoc.MarkedPoint(1), RotationAngle}; break;
    case tcHomothety: t = {tkHomothety, FDoc.MarkedPoint(1), HomothetyCoefficient}; break;
    case tcSymmetry: t = {tkSymmetry, FDoc.MarkedLine(1), 0}; break;
    default: t = {tkTranslation, As<TVector>(FDoc.MarkedLine(1)), 0}; break;
  }
  if (!t.TransformObject) {
    TGeo* base = nullptr;
    if (FTool == tcRotation || FTool == tcHomothety) base = FHovered;
    else if (FTool == tcSymmetry) base = As<TFigureLine>(FHighlight1);
    else base = As<TVector>(FHighlight1);
    if (!base) return;
    Mark(base);
    SetHint(TransformHint(FTool));
    FHost.Redraw();
    return;
  }
  if (FHovered) TPoint::CreateImage(*FHovered, t);
  else if (FHighlight1) FHighlight1->ImageOf(t);
  else return;
  FHost.Redraw();
}

// Perpendicular and parallel: a point and a straight figure, in any order.
void TGeoInput::PointLineStep() {
  Mark(FHovered);
  if (!FHovered) Mark(As<TFigureLine>(FHighlight1));
  TPoint* m = FDoc.MarkedPoint(1);
  TFigureLine* line = FDoc.MarkedLine(1);
  if (m && line) {
    FDoc.ClearMarks();
    if (FTool == tcPerpendicular) MakePerpendicular(*line, *m);
    else MakeParallel(*line, *m);
  }
  FHost.Redraw();
}

void TGeoInput::BisectorStep() {
  Mark(FHovered);
  TPoint *p = FDoc.MarkedPoint(1), *q = FDoc.MarkedPoint(2), *r = FDoc.MarkedPoint(3);
  if (p && q && r) {
    FDoc.ClearMarks();
    MakeBisector(*p, *q, *r);
  }
  FHost.Redraw();
}

void TGeoInput::BrushStep(int px, int py) {
  if (FHighlight1) FHighlight1->Colour = FDoc.LineColour;
  else if (TFigure* region = FindRegionAt(px, py)) region->Colour = FDoc.FillColour;
  else return;
  FHost.Redraw();
  FHost.Changed();
}

void TGeoInput::NamingPenStep() {
  TGeo* target = FHovered;
  if (!target) target = As<TFigureLine>(FHighlight1);
  if (!target) return;
  std::string answer;
  if (!FHost.EnterName(target->Name, answer)) return;  // cancelled: the name stays
  // The dialog ran an event loop: the object may have left the board.
  if (!FDoc.Contains(target)) return;
  target->Name = As<TPoint>(target) ? LatinUpper(answer) : answer;
  FHost.Redraw();
  FHost.Changed();
}

void TGeoInput::MarkerStep(int px, int py) {
  if (FHovered) ToggleMark(*FHovered);
  else if (FHighlight1) ToggleMark(*FHighlight1);
  else if (TFigure* region = FindRegionAt(px, py)) ToggleMark(*region);
  else return;
  FHost.Redraw();
}

void TGeoInput::EraserStep(int px, int py) {
  // Erasing only hides: the object stays in the list, and what depends on it
  // keeps working.
  if (FHovered) {
    TPoint* p = FHovered;
    FHovered = nullptr;
    p->Name.clear();
    p->SetFlags(p->Flags() & ~gfVisible);
  } else if (FHighlight1) {
    TFigure* f = FHighlight1;
    FHighlight1 = FHighlight2 = nullptr;
    f->SetFlags(f->Flags() & ~gfVisible);
  } else if (TFigure* region = FindRegionAt(px, py)) {
    if (FRegionUnder == region) FRegionUnder = nullptr;
    region->SetFlags(region->Flags() & ~gfVisible);
  } else {
    return;
  }
  FHost.Redraw();
  FHost.Changed();
}

}  // namespace vx::geo
