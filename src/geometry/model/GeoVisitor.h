// Walks over the concrete classes of the construction objects. The board
// layer draws and hit-tests through it (a drawing visitor on a TCanvas), so
// the object classes stay free of any toolkit. Every Visit has a default that
// passes the object on to the Visit of its parent class, so a visitor handles
// only the classes it cares about; the defaults of TGeo do nothing.
#pragma once
#include "geometry/model/GeoObjects.h"

namespace vx::geo {

class TGeoVisitor {
 public:
  virtual ~TGeoVisitor() = default;

  virtual void VisitGeo(TGeo&) {}
  virtual void VisitPoint(TPoint& o) { VisitGeo(o); }
  virtual void VisitFigure(TFigure& o) { VisitGeo(o); }
  virtual void VisitFigureLine(TFigureLine& o) { VisitFigure(o); }
  virtual void VisitLine(TLine& o) { VisitFigureLine(o); }
  virtual void VisitLuch(TLuch& o) { VisitFigureLine(o); }
  virtual void VisitSegment(TSegment& o) { VisitFigureLine(o); }
  virtual void VisitVector(TVector& o) { VisitSegment(o); }
  virtual void VisitCircle(TCircle& o) { VisitFigure(o); }
  virtual void VisitArc(TArc& o) { VisitCircle(o); }
  virtual void VisitCircle1(TCircle1& o) { VisitCircle(o); }
  virtual void VisitKrug(TKrug& o) { VisitCircle(o); }
  virtual void VisitPolygon(TPolygon& o) { VisitFigure(o); }
  virtual void VisitPiece(TPiece& o) { VisitFigure(o); }
  virtual void VisitMeasure(TMeasure& o) { VisitGeo(o); }
  virtual void VisitDistance(TDistance& o) { VisitMeasure(o); }
  virtual void VisitAngle(TAngle& o) { VisitMeasure(o); }
};

}  // namespace vx::geo
