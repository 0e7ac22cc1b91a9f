// Each tool's own step on a mouse press: what it takes, marks or creates.
// Clicks that do not meet a tool's condition do nothing.
#include <QTimer>

#include "geometry/board/BulGeo.h"
#include "geometry/model/GeoConstructions.h"
#include "geometry/model/GeoEngine.h"
#include "platform/Cursors.h"
#include "platform/Text.h"

#include <typeinfo>

namespace vx::geo {

namespace {

template <class T>
T* As(TGeo* obj) {
  return dynamic_cast<T*>(obj);
}

// Latin letters a to z in capitals, everything else as it is.
std::string LatinUpper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

}  // namespace

void TBulGeo::ToolStep(int px, int py, const TPlacement& place) {
  switch (FTool) {
    case tcHand:
      if (FHovered) {
        FDragged = FHovered;
        SetScreenCursor(crHandGet);
      } else {
        FClickStage = csPanning;
        FLastX = px;
        FLastY = py;
        SetScreenCursor(crHand);
      }
      break;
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
    case tcArea:
      if (TFigure* region = FindRegionAt(px, py)) {
        region->SetFlags(region->Flags() ^ gfShowSize);
        Redraw();
      }
      break;
    case tcZoomIn:
    case tcZoomOut: FZoomTimer->start(); break;
    case tcRotation:
    case tcSymmetry:
    case tcHomothety:
    case tcTranslation: TransformStep(); break;
    case tcMidpoint:
      if (auto* line = As<TFigureLine>(FHighlight1)) {
        MakeMidpoint(*line);
        Redraw();
      }
      break;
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

// Segment, vector, ray, line and circle: the first point, then the second
// and the figure. A second click on the first point itself is ignored, so no
// figure of zero size is made.
void TBulGeo::TwoClickStep(const TPlacement& place) {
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
  Redraw();
}

// The radius ends, then the centre: a circle through the image of the centre
// under the hidden vector of the radius, so it keeps that radius.
void TBulGeo::CompassStep(const TPlacement& place) {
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
    Redraw();
  }
}

void TBulGeo::ToggleMark(TGeo& obj) { obj.SetFlags(obj.Flags() ^ gfMarked); }

static void Mark(TGeo* obj) {
  if (obj && !obj->Marked()) obj->SetFlags(obj->Flags() | gfMarked);
}

void TBulGeo::ArcStep() {
  Mark(FHovered);
  if (FHighlight1 && As<TCircle>(FHighlight1) && !As<TKrug>(FHighlight1)) Mark(FHighlight1);
  TCircle* circle = FDoc.MarkedCircle(1);
  TPoint *s = FDoc.MarkedPoint(1), *e = FDoc.MarkedPoint(2);
  if (circle && s && e) {
    MakeArc(*circle, *s, *e);
    FDoc.ClearMarks();
  }
  Redraw();
}

void TBulGeo::PolygonStep() {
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
  Redraw();
}

void TBulGeo::DiscStep() {
  // Only a circle by centre and point; arcs and fixed-radius circles are not.
  TFigure* f = FHighlight1;
  if (!f || typeid(*f) != typeid(TCircle)) return;
  auto* circle = static_cast<TCircle*>(f);
  TKrug::Create(FDoc, *circle->Centre, *circle->OnPoint);
  Redraw();
}

void TBulGeo::RulerStep() {
  Mark(FHovered);
  TPoint *a = FDoc.MarkedPoint(1), *b = FDoc.MarkedPoint(2);
  if (a && b) {
    TDistance::Create(FDoc, *a, *b);
    FDoc.ClearMarks();
  }
  Redraw();
}

void TBulGeo::ProtractorStep() {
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
  Redraw();
}

// Rotation, symmetry, homothety, translation: the first click chooses the
// centre (a point), the axis (a straight figure) or the vector, which stays
// marked; every later click makes the image of a point or a curve.
void TBulGeo::TransformStep() {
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
    Redraw();
    return;
  }
  if (FHovered) TPoint::CreateImage(*FHovered, t);
  else if (FHighlight1) FHighlight1->ImageOf(t);
  else return;
  Redraw();
}

// Perpendicular and parallel: a point and a straight figure, in any order.
void TBulGeo::PointLineStep() {
  Mark(FHovered);
  if (!FHovered) Mark(As<TFigureLine>(FHighlight1));
  TPoint* m = FDoc.MarkedPoint(1);
  TFigureLine* line = FDoc.MarkedLine(1);
  if (m && line) {
    FDoc.ClearMarks();
    if (FTool == tcPerpendicular) MakePerpendicular(*line, *m);
    else MakeParallel(*line, *m);
  }
  Redraw();
}

void TBulGeo::BisectorStep() {
  Mark(FHovered);
  TPoint *p = FDoc.MarkedPoint(1), *q = FDoc.MarkedPoint(2), *r = FDoc.MarkedPoint(3);
  if (p && q && r) {
    FDoc.ClearMarks();
    MakeBisector(*p, *q, *r);
  }
  Redraw();
}

void TBulGeo::BrushStep(int px, int py) {
  if (FHighlight1) FHighlight1->Colour = FDoc.LineColour;
  else if (TFigure* region = FindRegionAt(px, py)) region->Colour = FDoc.FillColour;
  else return;
  Redraw();
}

void TBulGeo::NamingPenStep() {
  TGeo* target = FHovered;
  if (!target) target = As<TFigureLine>(FHighlight1);
  if (!target || !AskName) return;
  std::string answer;
  if (!AskName(target->Name, answer)) return;  // cancelled: the name stays
  // The dialog ran an event loop: the object may have left the board.
  if (!FDoc.Contains(target)) return;
  target->Name = As<TPoint>(target) ? LatinUpper(answer) : answer;
  Redraw();
}

void TBulGeo::MarkerStep(int px, int py) {
  if (FHovered) ToggleMark(*FHovered);
  else if (FHighlight1) ToggleMark(*FHighlight1);
  else if (TFigure* region = FindRegionAt(px, py)) ToggleMark(*region);
  else return;
  Redraw();
}

void TBulGeo::EraserStep(int px, int py) {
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
  Redraw();
}

}  // namespace vx::geo
