// Creation, links, flags and the plain measures of the construction objects.
// Projections live in GeoEngine.cpp, file lines in GeoFileWrite.cpp.
#include "geometry/model/GeoObjects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "geometry/model/GeoDocument.h"
#include "geometry/model/GeoEngine.h"
#include "geometry/model/GeoVisitor.h"
#include "platform/Errors.h"
#include "platform/Text.h"

namespace vx::geo {

namespace {

// Links are made while the object that links is being made (or, for a
// polygon, while its vertices are added one after another), so a link it
// already has is the list's last: one look keeps a point with thousands of
// figures on it from costing a search per link.
template <class T>
void AddLink(std::vector<T*>& list, T* obj) {
  // If both ends of a segment were the same point, the second call would find the segment already
  // last, and the point would hold one link instead of two.
  if (list.empty() || list.back() != obj) list.push_back(obj);
}

// Objects go last first (undo, clearing the board), so the link is usually
// the list's last: taken off at once. Only a polygon may be linked twice
// (a vertex repeated further on): it removes every link of its own.
template <class T>
void RemoveLink(std::vector<T*>& list, T* obj) {
  // Calling this again for the same point does no harm: the second call finds no link, and the
  // erase below then removes an empty range, even from an empty list.
  if (!list.empty() && list.back() == obj) {
    list.pop_back();
    return;
  }
  list.erase(std::remove(list.begin(), list.end(), obj), list.end());
}

// The polygon's variant, which scans the whole list. If a point's list reads polygon, segment,
// polygon because the segment was made between two uses of the vertex, popping only the last entry
// would leave a pointer to the freed polygon at the front.
template <class T>
void RemoveEveryLink(std::vector<T*>& list, T* obj) {
  list.erase(std::remove(list.begin(), list.end(), obj), list.end());
}

// Drops nulls and repeats while keeping the order of first appearance, so an angle whose A and C
// are the same point yields A, Vertex. The linear search suits the handful of references passed
// here.
std::vector<TGeo*> Unique(std::initializer_list<TGeo*> refs) {
  std::vector<TGeo*> out;
  for (TGeo* r : refs)
    if (r && std::find(out.begin(), out.end(), r) == out.end()) out.push_back(r);
  return out;
}

double Dist(const TPoint& a, const TPoint& b) { return std::hypot(b.X - a.X, b.Y - a.Y); }

// Takes ownership of a new object and appends it to its board.
template <class T>
T* Adopt(T* obj) {
  // The board receives an object whose constructor has already made its links; a polygon is the
  // exception, as it gets its vertices afterwards. The raw pointer returned is for use only, since
  // the board now owns the object.
  obj->Board->Append(std::unique_ptr<TGeo>(obj));
  return obj;
}

}  // namespace

// --- TGeo ---

void TGeo::SetFlags(std::uint8_t value) {
  // The new value is stored first because both calls below get only the object and must read its
  // flags from it. The whole byte is replaced, so callers combine bits themselves: 1 | 2 = 3 marks
  // a visible object, while 2 alone would also hide it.
  FFlags = value;
  Board->MarkChanged(*this);
  Board->Host().RedrawObject(*this);
}

// --- TPoint ---

TPoint* TPoint::Create(TGeoDocument& board, double x, double y, TFigure* parent1, TFigure* parent2,
                       int rootNo) {
  board.RequireOnBoard({parent1, parent2});
  auto* p = new TPoint(board, x, y);
  // The parents get no link back, as a figure keeps no list of the points lying on it. That
  // dependence shows up only through References().
  p->Parent1 = parent1;
  p->Parent2 = parent2;
  p->RootNo = rootNo;
  return Adopt(p);
}

TPoint* TPoint::CreateImage(TPoint& source, const TGeoTransform& transform) {
  TGeoDocument& board = *source.Board;
  board.RequireOnBoard({&source, transform.TransformObject});
  // With no image (an axis of zero length) the point starts on its source.
  double x = source.X, y = source.Y;
  TransformPoint(source, transform, x, y);
  auto* p = new TPoint(board, x, y);
  // Source is what makes the point an image: IsFree, IsOnFigure and IsIntersection all turn false
  // once it is set. It and the transformation are filled in before Adopt, so the board never
  // receives a half-made image.
  p->Source = &source;
  p->Transform = transform;
  return Adopt(p);
}

void TPoint::Accept(TGeoVisitor& v) { v.VisitPoint(*this); }

// A free point yields an empty list. A point rotated about itself is both Source and
// TransformObject, yet is listed once.
std::vector<TGeo*> TPoint::References() const {
  return Unique({Parent1, Parent2, Source, Transform.TransformObject});
}

// --- TFigure ---

TFigure::TFigure(TGeoDocument& board) : TGeo(board), Colour(board.LineColour) {}

// The default for kinds that cannot be transformed; polygons and pieces keep it, so callers must
// be ready for nullptr.
TFigure* TFigure::ImageOf(const TGeoTransform&) { return nullptr; }

// --- straight figures ---

TFigureLine::TFigureLine(TGeoDocument& board, TPoint& p1, TPoint& p2)
    : TFigure(board), P1(&p1), P2(&p2) {
  AddLink<TFigure>(p1.Figures, this);
  AddLink<TFigure>(p2.Figures, this);
}

// Reads both points, so they must still be alive when the figure is detached: the figure has to be
// freed before its points.
void TFigureLine::Detach() {
  RemoveLink<TFigure>(P1->Figures, this);
  RemoveLink<TFigure>(P2->Figures, this);
}

// Lines and rays use this too and give the distance between their defining points: (0, 0) and (3,
// 4) give 5.
double TFigureLine::Size() const { return Dist(*P1, *P2); }

std::vector<TGeo*> TFigureLine::References() const { return Unique({P1, P2}); }

TLine* TLine::Create(TGeoDocument& board, TPoint& p1, TPoint& p2) {
  // Checked before the constructor runs, because the constructor writes links into the points. A
  // refusal thrown here leaves neither an allocation nor a link behind.
  board.RequireOnBoard({&p1, &p2});
  return Adopt(new TLine(board, p1, p2));
}

TLuch* TLuch::Create(TGeoDocument& board, TPoint& p1, TPoint& p2) {
  board.RequireOnBoard({&p1, &p2});
  return Adopt(new TLuch(board, p1, p2));
}

TSegment* TSegment::Create(TGeoDocument& board, TPoint& p1, TPoint& p2) {
  board.RequireOnBoard({&p1, &p2});
  return Adopt(new TSegment(board, p1, p2));
}

TVector* TVector::Create(TGeoDocument& board, TPoint& p1, TPoint& p2) {
  board.RequireOnBoard({&p1, &p2});
  return Adopt(new TVector(board, p1, p2));
}

// Each image point is appended by its own Create before the figure, so the figure follows its
// points in the board's order. The new figure stores no transformation; it moves because its
// points do. It takes the board's current line colour, not the colour of the original.
TFigure* TLine::ImageOf(const TGeoTransform& t) {
  TPoint* a = TPoint::CreateImage(*P1, t);
  TPoint* b = TPoint::CreateImage(*P2, t);
  return TLine::Create(*Board, *a, *b);
}

TFigure* TLuch::ImageOf(const TGeoTransform& t) {
  TPoint* a = TPoint::CreateImage(*P1, t);
  TPoint* b = TPoint::CreateImage(*P2, t);
  return TLuch::Create(*Board, *a, *b);
}

TFigure* TSegment::ImageOf(const TGeoTransform& t) {
  TPoint* a = TPoint::CreateImage(*P1, t);
  TPoint* b = TPoint::CreateImage(*P2, t);
  return TSegment::Create(*Board, *a, *b);
}

// Overridden again although a vector is a segment: the inherited version would return a plain
// TSegment.
TFigure* TVector::ImageOf(const TGeoTransform& t) {
  TPoint* a = TPoint::CreateImage(*P1, t);
  TPoint* b = TPoint::CreateImage(*P2, t);
  return TVector::Create(*Board, *a, *b);
}

void TLine::Accept(TGeoVisitor& v) { v.VisitLine(*this); }
void TLuch::Accept(TGeoVisitor& v) { v.VisitLuch(*this); }
void TSegment::Accept(TGeoVisitor& v) { v.VisitSegment(*this); }
void TVector::Accept(TGeoVisitor& v) { v.VisitVector(*this); }

// --- circles ---

TCircle::TCircle(TGeoDocument& board, TPoint& centre, TPoint* onPoint)
    : TFigure(board), Centre(&centre), OnPoint(onPoint) {
  // Arcs and fixed-radius circles pass no onPoint, so here only their centre is linked.
  AddLink<TFigure>(centre.Figures, this);
  if (onPoint) AddLink<TFigure>(onPoint->Figures, this);
}

void TCircle::Detach() {
  RemoveLink<TFigure>(Centre->Figures, this);
  if (OnPoint) RemoveLink<TFigure>(OnPoint->Figures, this);
}

TCircle* TCircle::Create(TGeoDocument& board, TPoint& centre, TPoint& onPoint) {
  board.RequireOnBoard({&centre, &onPoint});
  return Adopt(new TCircle(board, centre, &onPoint));
}

double TCircle::Radius() const { return OnPoint ? Dist(*Centre, *OnPoint) : 0; }

// Radius() is virtual, so a fixed-radius circle gets its length from FixedRadius without
// overriding this.
double TCircle::Size() const { return 2 * std::numbers::pi * Radius(); }

// Dereferences OnPoint, so any kind built without one must override this, as TArc and TCircle1 do.
TFigure* TCircle::ImageOf(const TGeoTransform& t) {
  TPoint* c = TPoint::CreateImage(*Centre, t);
  TPoint* o = TPoint::CreateImage(*OnPoint, t);
  return TCircle::Create(*Board, *c, *o);
}

// Unique drops a null OnPoint, which lets TCircle1 inherit this and report just its centre.
std::vector<TGeo*> TCircle::References() const { return Unique({Centre, OnPoint}); }

void TCircle::Accept(TGeoVisitor& v) { v.VisitCircle(*this); }

TArc::TArc(TGeoDocument& board, TPoint& centre, TPoint& startPoint, TPoint& endPoint)
    : TCircle(board, centre, nullptr), StartPoint(&startPoint), EndPoint(&endPoint) {
  AddLink<TFigure>(startPoint.Figures, this);
  AddLink<TFigure>(endPoint.Figures, this);
}

void TArc::Detach() {
  // The base call removes only the centre's link, since an arc has no OnPoint; the two end points
  // were linked by the arc's own constructor and are released here.
  TCircle::Detach();
  RemoveLink<TFigure>(StartPoint->Figures, this);
  RemoveLink<TFigure>(EndPoint->Figures, this);
}

TArc* TArc::Create(TGeoDocument& board, TPoint& centre, TPoint& startPoint, TPoint& endPoint) {
  board.RequireOnBoard({&centre, &startPoint, &endPoint});
  return Adopt(new TArc(board, centre, startPoint, endPoint));
}

// EndPoint has no say in the radius: with centre (0, 0), start (2, 0) and end (0, 5) the result is
// 2.
double TArc::Radius() const { return Dist(*Centre, *StartPoint); }

TFigure* TArc::ImageOf(const TGeoTransform& t) {
  TPoint* c = TPoint::CreateImage(*Centre, t);
  TPoint* s = TPoint::CreateImage(*StartPoint, t);
  TPoint* e = TPoint::CreateImage(*EndPoint, t);
  // A reflection reverses the direction of the arc.
  if (t.TransformKind == tkSymmetry) std::swap(s, e);
  // Mirrored in the x axis, the quarter arc from (1, 0) to (0, 1) has image ends (1, 0) and (0,
  // -1). Counter-clockwise in that order would sweep 270 degrees; swapped, it sweeps the right 90.
  // A homothety with a negative coefficient needs no swap, as it amounts to a half turn with
  // scaling.
  return TArc::Create(*Board, *c, *s, *e);
}

std::vector<TGeo*> TArc::References() const { return Unique({Centre, StartPoint, EndPoint}); }

void TArc::Accept(TGeoVisitor& v) { v.VisitArc(*this); }

TCircle1::TCircle1(TGeoDocument& board, TPoint& centre, double radius)
    : TCircle(board, centre, nullptr), FixedRadius(radius) {}

TCircle1* TCircle1::Create(TGeoDocument& board, TPoint& centre, double radius) {
  board.RequireOnBoard({&centre});
  return Adopt(new TCircle1(board, centre, radius));
}

TFigure* TCircle1::ImageOf(const TGeoTransform& t) {
  TPoint* c = TPoint::CreateImage(*Centre, t);
  double r = FixedRadius;
  // Only homothety changes lengths; the other kinds keep the radius. The absolute value keeps it
  // from going negative: radius 3 with coefficient -2 gives 6.
  if (t.TransformKind == tkHomothety) r *= std::fabs(t.TransformParam);
  return TCircle1::Create(*Board, *c, r);
}

void TCircle1::Accept(TGeoVisitor& v) { v.VisitCircle1(*this); }

TKrug::TKrug(TGeoDocument& board, TPoint& centre, TPoint& onPoint)
    : TCircle(board, centre, &onPoint) {
  // Replaces the line colour that the TFigure constructor has just set.
  Colour = board.FillColour;
}

TKrug* TKrug::Create(TGeoDocument& board, TPoint& centre, TPoint& onPoint) {
  board.RequireOnBoard({&centre, &onPoint});
  return Adopt(new TKrug(board, centre, onPoint));
}

double TKrug::Size() const {
  double r = Radius();
  return std::numbers::pi * r * r;
}

TFigure* TKrug::ImageOf(const TGeoTransform& t) {
  TPoint* c = TPoint::CreateImage(*Centre, t);
  TPoint* o = TPoint::CreateImage(*OnPoint, t);
  return TKrug::Create(*Board, *c, *o);
}

void TKrug::Accept(TGeoVisitor& v) { v.VisitKrug(*this); }

// --- polygons and pieces ---

TPolygon::TPolygon(TGeoDocument& board) : TFigure(board) { Colour = board.FillColour; }

// The polygon goes on the board empty, and AddVertex fills it afterwards. Its vertices must
// therefore exist before this call.
TPolygon* TPolygon::Create(TGeoDocument& board) { return Adopt(new TPolygon(board)); }

// Both checks come before any change, so a refused vertex leaves the polygon as it was. With the
// polygon at index 5, a vertex at 3 is accepted and one at 7 is refused.
void TPolygon::AddVertex(TPoint& vertex) {
  Board->RequireOnBoard({&vertex});
  // A vertex must stand before the polygon, so the polygon follows it.
  if (Board->ObjectIndex(&vertex) > Board->ObjectIndex(this) && Board->Contains(this))
    throw EVexloError(Cp("Вершина многоугольника стоит после него"));
  // Repeats are kept here even when the link is not doubled: adding A, B, A stores three vertices,
  // while A may hold a single link to the polygon.
  Vertices.push_back(&vertex);
  AddLink<TFigure>(vertex.Figures, this);
}

void TPolygon::Detach() {
  // A repeated vertex is visited again, and the later visit finds nothing left to remove.
  for (TPoint* v : Vertices) RemoveEveryLink<TFigure>(v->Figures, this);
}

std::vector<TGeo*> TPolygon::References() const {
  std::vector<TGeo*> out;
  for (TPoint* v : Vertices)
    if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
  return out;
}

void TPolygon::Accept(TGeoVisitor& v) { v.VisitPolygon(*this); }

// A piece refers to no points, so it makes no links and needs no Detach of its own.
TPiece::TPiece(TGeoDocument& board, const std::string& signature)
    : TFigure(board), Signature(signature) {
  Colour = board.PieceColour;
}

TPiece* TPiece::Create(TGeoDocument& board, const std::string& signature) {
  return Adopt(new TPiece(board, signature));
}

void TPiece::Accept(TGeoVisitor& v) { v.VisitPiece(*this); }

// --- measures ---

TDistance::TDistance(TGeoDocument& board, TPoint& p1, TPoint& p2) : TMeasure(board), P1(&p1), P2(&p2) {
  // Measures are linked in a list of their own, so a walk over a point's Figures does not meet
  // them.
  AddLink<TMeasure>(p1.Measures, this);
  AddLink<TMeasure>(p2.Measures, this);
}

void TDistance::Detach() {
  RemoveLink<TMeasure>(P1->Measures, this);
  RemoveLink<TMeasure>(P2->Measures, this);
}

TDistance* TDistance::Create(TGeoDocument& board, TPoint& p1, TPoint& p2) {
  board.RequireOnBoard({&p1, &p2});
  return Adopt(new TDistance(board, p1, p2));
}

double TDistance::Value() const { return Dist(*P1, *P2); }

// Built on each call, so a renamed point shows at once in an unnamed measure: points A and B give
// AB.
std::string TDistance::Caption() const { return Name.empty() ? P1->Name + P2->Name : Name; }

std::vector<TGeo*> TDistance::References() const { return Unique({P1, P2}); }

void TDistance::Accept(TGeoVisitor& v) { v.VisitDistance(*this); }

TAngle::TAngle(TGeoDocument& board, TPoint& a, TPoint& vertex, TPoint& c)
    : TMeasure(board), A(&a), Vertex(&vertex), C(&c) {
  AddLink<TMeasure>(a.Measures, this);
  AddLink<TMeasure>(vertex.Measures, this);
  AddLink<TMeasure>(c.Measures, this);
}

void TAngle::Detach() {
  RemoveLink<TMeasure>(A->Measures, this);
  RemoveLink<TMeasure>(Vertex->Measures, this);
  RemoveLink<TMeasure>(C->Measures, this);
}

TAngle* TAngle::Create(TGeoDocument& board, TPoint& a, TPoint& vertex, TPoint& c) {
  board.RequireOnBoard({&a, &vertex, &c});
  return Adopt(new TAngle(board, a, vertex, c));
}

// Takes the angle from the dot product of the two sides, so the result lies between 0 and pi and
// swapping A and C does not change it. With Vertex (0, 0), A (1, 0) and C (0, 2) the product is 0
// and the angle pi / 2.
double TAngle::Value() const {
  double ux = A->X - Vertex->X, uy = A->Y - Vertex->Y;
  double wx = C->X - Vertex->X, wy = C->Y - Vertex->Y;
  double lu = std::hypot(ux, uy), lw = std::hypot(wx, wy);
  // A zero length would make the division below 0 / 0, and clamp would pass the resulting NaN on
  // to acos.
  if (lu == 0 || lw == 0) return 0;
  // Rounding may carry the cosine a hair past +-1, where acos has no value.
  double cosine = std::clamp((ux * wx + uy * wy) / (lu * lw), -1.0, 1.0);
  return std::acos(cosine);
}

std::string TAngle::Caption() const {
  // The vertex name goes in the middle, as angles are usually written.
  return Name.empty() ? A->Name + Vertex->Name + C->Name : Name;
}

std::vector<TGeo*> TAngle::References() const { return Unique({A, Vertex, C}); }

void TAngle::Accept(TGeoVisitor& v) { v.VisitAngle(*this); }

}  // namespace vx::geo
