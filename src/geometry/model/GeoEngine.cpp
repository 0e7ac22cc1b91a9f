#include "geometry/model/GeoEngine.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_set>
#include <vector>

#include "geometry/model/GeoDocument.h"
#include "platform/Random.h"

namespace vx::geo {

namespace {

TXY operator+(TXY a, TXY b) { return {a.X + b.X, a.Y + b.Y}; }
TXY operator-(TXY a, TXY b) { return {a.X - b.X, a.Y - b.Y}; }
TXY operator*(double k, TXY a) { return {k * a.X, k * a.Y}; }
double Dot(TXY a, TXY b) { return a.X * b.X + a.Y * b.Y; }
double Cross(TXY a, TXY b) { return a.X * b.Y - a.Y * b.X; }
double Norm2(TXY a) { return Dot(a, a); }
double Len(TXY a) { return std::hypot(a.X, a.Y); }
bool Finite(TXY a) { return std::isfinite(a.X) && std::isfinite(a.Y); }

// The points whose update is in progress, shared by every board of the
// process (everything runs on the user-interface thread).
std::vector<const TPoint*>& UpdateGuard() {
  static std::vector<const TPoint*> guard;
  return guard;
}

bool Guarded(const TPoint& p) {
  const auto& g = UpdateGuard();
  return std::find(g.begin(), g.end(), &p) != g.end();
}

class TGuardScope {
 public:
  explicit TGuardScope(const TPoint& p) : FPoint(p) { UpdateGuard().push_back(&p); }
  ~TGuardScope() {
    auto& g = UpdateGuard();
    g.erase(std::find(g.begin(), g.end(), &FPoint));
  }
  TGuardScope(const TGuardScope&) = delete;
  TGuardScope& operator=(const TGuardScope&) = delete;

 private:
  const TPoint& FPoint;
};

// Root choice of the circle intersections: while rootNo is 0 the root nearer
// to the hint is taken (root 2 on a tie) and remembered.
TXY ChooseRoot(TXY root1, TXY root2, TXY hint, int& rootNo) {
  if (rootNo == 0) rootNo = Len(root2 - hint) <= Len(root1 - hint) ? 2 : 1;
  return rootNo == 1 ? root1 : root2;
}

bool IntersectLines(const TFigureLine& f, const TFigureLine& g, TXY& out, int& rootNo) {
  TXY a = XY(*f.P1), b = XY(*f.P2), c = XY(*g.P1), d = XY(*g.P2);
  if (Norm2(b - a) == 0 || Norm2(d - c) == 0) return false;  // no direction
  double den = (d.X - c.X) * (b.Y - a.Y) - (b.X - a.X) * (d.Y - c.Y);
  double t = NoSolution, s = NoSolution;
  if (den != 0) {
    t = ((d.X - c.X) * (c.Y - a.Y) - (c.X - a.X) * (d.Y - c.Y)) / den;
    s = ((b.X - a.X) * (c.Y - a.Y) - (c.X - a.X) * (b.Y - a.Y)) / den;
  }
  TXY p = a + t * (b - a);
  if (!Finite(p)) return false;
  out = p;
  auto off = [](const TFigureLine& fig, double u) {
    if (As<const TLuch>(&fig)) return u < 0;
    if (As<const TSegment>(&fig)) return u < 0 || u > 1;  // TVector too
    return false;
  };
  rootNo = off(f, t) || off(g, s) ? -1 : 0;
  return true;
}

// The roots of qa t^2 + qb t + qc = 0 for qa > 0, the smaller first; both
// NoSolution when there is no real root.
void SolveQuadratic(double qa, double qb, double qc, double& t1, double& t2) {
  double disc = qb * qb - 4 * qa * qc;
  t1 = t2 = NoSolution;
  if (disc >= 0) {
    t1 = (-qb - std::sqrt(disc)) / 2 / qa;
    t2 = (std::sqrt(disc) - qb) / 2 / qa;
  }
}

// The root that the hint or the kept root number chooses, into io; false
// (nothing changed) when a root is not a finite position.
bool TakeRoot(TXY root1, TXY root2, TXY& io, int& rootNo) {
  if (!Finite(root1) || !Finite(root2)) return false;
  int chosen = rootNo;
  TXY p = ChooseRoot(root1, root2, io, chosen);
  io = p;
  rootNo = chosen;
  return true;
}

bool IntersectLineCircle(const TFigureLine& f, const TCircle& c, TXY& io, int& rootNo) {
  TXY a = XY(*f.P1), b = XY(*f.P2), o = XY(*c.Centre);
  double r = c.Radius();
  double qa = Norm2(b - a);
  if (qa == 0) return false;  // a line of zero length has no direction
  double qb = -2 * (b.X - a.X) * (o.X - a.X) - 2 * (b.Y - a.Y) * (o.Y - a.Y);
  double qc = Norm2(o - a) - r * r;
  double t1, t2;
  SolveQuadratic(qa, qb, qc, t1, t2);
  return TakeRoot(a + t1 * (b - a), a + t2 * (b - a), io, rootNo);
}

bool IntersectCircles(const TCircle& c1, const TCircle& c2, TXY& io, int& rootNo) {
  TXY o1 = XY(*c1.Centre), o2 = XY(*c2.Centre);
  double r1 = c1.Radius(), r2 = c2.Radius();
  double d = Len(o2 - o1);
  TXY root1{0, 0}, root2{0, 0};
  if (d != 0) {
    double k = (r1 * r1 + d * d - r2 * r2) / 2 / (d * d);
    TXY m = o1 + k * (o2 - o1);
    TXY n{o1.Y - o2.Y, o2.X - o1.X};
    double qa = Norm2(n);
    double qb = 2 * (o1.Y - o2.Y) * (m.X - o2.X) + 2 * (o2.X - o1.X) * (m.Y - o2.Y);
    double qc = (m.X - o2.X) * (m.X - o2.X) + (m.Y - o2.Y) * (m.Y - o2.Y) - r2 * r2;
    double u1, u2;
    SolveQuadratic(qa, qb, qc, u1, u2);
    root1 = m + u1 * n;
    root2 = m + u2 * n;
  }
  // Concentric circles: both roots are the origin.
  return TakeRoot(root1, root2, io, rootNo);
}

// Foot of the perpendicular from q on the line through p1, p2 and its
// parameter; the foot is p1 (t = 0) when the two points coincide.
TXY LineFoot(TXY p1, TXY p2, TXY q, double& t) {
  TXY d = p2 - p1;
  double dd = Norm2(d);
  t = dd > 0 ? Dot(q - p1, d) / dd : 0;
  return p1 + t * d;
}

// Nearest point of the whole circle to q. The centre itself has every rim
// point at the same distance: it projects to the rim point to its right.
TXY CircleFoot(TXY o, double r, TXY q) {
  double dist = Len(q - o);
  if (dist > 0) return o + (r / dist) * (q - o);
  return {o.X + r, o.Y};
}

// Stores the result of a projection when it is a finite position.
double Deliver(TXY foot, TXY q, double& px, double& py) {
  if (!Finite(foot)) {
    px = q.X;
    py = q.Y;
    return NoSolution;
  }
  px = foot.X;
  py = foot.Y;
  return Len(q - foot);
}

// Whether q depends on a point or figure that has just moved.
bool DependsOn(const TPoint& q, const std::unordered_set<const TGeo*>& moved) {
  if (q.Parent1 && moved.count(q.Parent1)) return true;
  if (q.Parent2 && moved.count(q.Parent2)) return true;
  if (q.Source && moved.count(q.Source)) return true;
  const TGeo* obj = q.Transform.TransformObject;
  if (!obj) return false;
  if (moved.count(obj)) return true;
  if (q.Transform.TransformKind == tkSymmetry || q.Transform.TransformKind == tkTranslation)
    if (auto* line = As<const TFigureLine>(obj))
      return moved.count(line->P1) || moved.count(line->P2);
  return false;
}

void NoteMoved(const TPoint& p, std::unordered_set<const TGeo*>& moved) {
  moved.insert(&p);
  for (const TFigure* f : p.Figures) moved.insert(f);
}

}  // namespace

// --- updating ---

bool ComputePoint(TPoint& p) {
  double x = p.X, y = p.Y;
  bool ok = false;
  if (p.Source) {
    ok = TransformPoint(*p.Source, p.Transform, x, y);
  } else if (p.Parent2 && p.Parent1) {
    int root = p.RootNo;
    ok = Intersect(*p.Parent1, *p.Parent2, x, y, root);
    if (ok) p.RootNo = root;
  } else if (p.Parent1) {
    // A figure without a nearest point (a piece) leaves (x, y) as it was.
    p.Parent1->Project(p.X, p.Y, x, y);
    ok = true;
  }
  if (!ok || !std::isfinite(x) || !std::isfinite(y)) return false;
  p.X = x;
  p.Y = y;
  return true;
}

void Update(TPoint& point) {
  if (Guarded(point)) return;
  TGuardScope guard(point);
  ComputePoint(point);
  if (!point.Board) return;
  // A point refers only to objects before it, so one walk in list order
  // recomputes each dependent after everything it depends on.
  std::unordered_set<const TGeo*> moved;
  NoteMoved(point, moved);
  for (TGeo* obj : point.Board->Objects()) {
    auto* q = As<TPoint>(obj);
    if (!q || q == &point || Guarded(*q) || !DependsOn(*q, moved)) continue;
    ComputePoint(*q);
    NoteMoved(*q, moved);
  }
}

std::vector<TGeo*> Dependants(const TPoint& point) {
  std::vector<TGeo*> out;
  if (!point.Board) return out;
  std::unordered_set<const TGeo*> follows{&point};
  auto refersToFollower = [&](const TGeo& obj) {
    for (const TGeo* ref : obj.References())
      if (follows.count(ref)) return true;
    return false;
  };
  bool shapes = false;
  // An object refers only to objects before it: one walk in list order.
  auto walk = [&](bool pieces) {
    out.clear();
    for (TGeo* obj : point.Board->Objects()) {
      if (!follows.count(obj) && !(pieces && As<TPiece>(obj)) && !refersToFollower(*obj)) continue;
      follows.insert(obj);
      out.push_back(obj);
      if (As<TKrug>(obj) || As<TPolygon>(obj)) shapes = true;
    }
  };
  walk(false);
  if (shapes) walk(true);
  return out;
}

void UpdateAll(TGeoDocument& board) {
  for (TGeo* obj : board.Objects())
    if (auto* p = As<TPoint>(obj))
      if (!Guarded(*p)) ComputePoint(*p);
}

// --- intersections and transformations ---

bool Intersect(const TFigure& first, const TFigure& second, double& x, double& y, int& rootNo) {
  TXY io{x, y};
  bool ok = false;
  auto* l1 = As<const TFigureLine>(&first);
  auto* l2 = As<const TFigureLine>(&second);
  auto* c1 = As<const TCircle>(&first);
  auto* c2 = As<const TCircle>(&second);
  if (l1 && l2) {
    ok = IntersectLines(*l1, *l2, io, rootNo);
  } else if (l1 && c2) {
    ok = IntersectLineCircle(*l1, *c2, io, rootNo);
  } else if (c1 && l2) {
    // A file may name the circle first; the straight figure leads anyway.
    ok = IntersectLineCircle(*l2, *c1, io, rootNo);
  } else if (c1 && c2) {
    ok = IntersectCircles(*c1, *c2, io, rootNo);
  }
  if (ok) {
    x = io.X;
    y = io.Y;
  }
  return ok;
}

bool TransformXY(TXY p, const TGeoTransform& t, TXY& image) {
  const auto* centre = As<const TPoint>(t.TransformObject);
  const auto* line = As<const TFigureLine>(t.TransformObject);
  TXY r;
  switch (t.TransformKind) {
    case tkNone:
      r = p;
      break;
    case tkRotation: {
      if (!centre) return false;
      double a = std::numbers::pi * t.TransformParam / 180;
      TXY o = XY(*centre), v = p - o;
      r = {o.X + std::cos(a) * v.X - std::sin(a) * v.Y, o.Y + std::sin(a) * v.X + std::cos(a) * v.Y};
      break;
    }
    case tkSymmetry: {
      if (!line) return false;
      TXY a = XY(*line->P1), d = XY(*line->P2) - a;
      double dd = Norm2(d);
      if (dd == 0) return false;  // an axis of zero length: no image
      TXY f = a + (Dot(p - a, d) / dd) * d;
      r = 2 * f - p;
      break;
    }
    case tkHomothety: {
      if (!centre) return false;
      TXY o = XY(*centre);
      r = o + t.TransformParam * (p - o);
      break;
    }
    case tkTranslation:
      if (!line) return false;
      r = p + (XY(*line->P2) - XY(*line->P1));
      break;
    default:
      return false;
  }
  if (!Finite(r)) return false;
  image = r;
  return true;
}

bool TransformPoint(const TPoint& p, const TGeoTransform& t, double& x, double& y) {
  TXY image;
  if (!TransformXY(XY(p), t, image)) return false;
  x = image.X;
  y = image.Y;
  return true;
}

// --- projections ---

double SegmentDistance(TXY a, TXY b, TXY p, TXY& foot) {
  double t;
  TXY f = LineFoot(a, b, p, t);
  if (t < 0) f = a;
  else if (t > 1) f = b;
  foot = f;
  return Len(p - f);
}

double TLine::Project(double x, double y, double& px, double& py) const {
  double t;
  TXY q{x, y};
  return Deliver(LineFoot(XY(*P1), XY(*P2), q, t), q, px, py);
}

double TLuch::Project(double x, double y, double& px, double& py) const {
  double t;
  TXY q{x, y};
  TXY foot = LineFoot(XY(*P1), XY(*P2), q, t);
  if (t < 0) foot = XY(*P1);
  return Deliver(foot, q, px, py);
}

double TSegment::Project(double x, double y, double& px, double& py) const {
  TXY q{x, y}, foot;
  SegmentDistance(XY(*P1), XY(*P2), q, foot);
  return Deliver(foot, q, px, py);
}

double TCircle::Project(double x, double y, double& px, double& py) const {
  TXY q{x, y};
  TXY o = XY(*Centre);
  double r = Radius();
  TXY foot = CircleFoot(o, r, q);
  if (!Finite(foot)) return Deliver(foot, q, px, py);
  px = foot.X;
  py = foot.Y;
  return std::fabs(Len(q - o) - r);
}

double TKrug::Project(double x, double y, double& px, double& py) const {
  TXY q{x, y};
  TXY o = XY(*Centre);
  double r = Radius(), dist = Len(q - o);
  if (dist < r) {
    px = x;
    py = y;
    return 0;
  }
  TXY foot = CircleFoot(o, r, q);
  if (!Finite(foot)) return Deliver(foot, q, px, py);
  px = foot.X;
  py = foot.Y;
  return dist - r;
}

double TArc::Project(double x, double y, double& px, double& py) const {
  double dist = TCircle::Project(x, y, px, py);
  TXY o = XY(*Centre);
  TXY u = XY(*StartPoint) - o, w = TXY{px, py} - o, e = XY(*EndPoint) - o;
  // A pseudo-angle that falls as the direction turns counter-clockwise from u.
  auto pseudo = [&](TXY v) { return Cross(u, v) >= 0 ? Dot(u, v) : -Dot(u, v) - 2 * Norm2(u); };
  if (pseudo(w) >= pseudo(e)) return dist;
  // Beyond the end: the nearer end point (the end point on a tie).
  TXY q{x, y}, s = XY(*StartPoint), en = XY(*EndPoint);
  TXY foot = Len(q - s) < Len(q - en) ? s : en;
  return Deliver(foot, q, px, py);
}

double TPolygon::Project(double x, double y, double& px, double& py) const {
  px = x;
  py = y;
  if (Vertices.empty()) return NoSolution;
  if (PolygonContains(*this, x, y)) return 0;
  TXY q{x, y}, best = q;
  double bestDist = NoSolution;
  TXY prev = XY(*Vertices.back());
  for (const TPoint* v : Vertices) {
    TXY foot;
    double d = SegmentDistance(prev, XY(*v), q, foot);
    if (d < bestDist) {
      bestDist = d;
      best = foot;
    }
    prev = XY(*v);
  }
  if (bestDist >= NoSolution || !Finite(best)) return NoSolution;
  px = best.X;
  py = best.Y;
  return bestDist;
}

double TPiece::Project(double x, double y, double& px, double& py) const {
  px = x;
  py = y;
  return NoSolution;
}

// --- polygons ---

bool PolygonContains(const TPolygon& polygon, double x, double y) {
  if (polygon.Vertices.empty()) return false;
  double a = vx::Random() * 2 * std::numbers::pi;
  TXY q{x, y}, r{std::cos(a), std::sin(a)};
  int count = 0;
  TXY e1 = XY(*polygon.Vertices.back());
  for (const TPoint* v : polygon.Vertices) {
    TXY e2 = XY(*v), e = e2 - e1, w = e1 - q;
    double den = e.X * r.Y - r.X * e.Y;
    if (den != 0) {
      double t = (e.X * w.Y - w.X * e.Y) / den;
      double s = (r.X * w.Y - r.Y * w.X) / den;
      if (t >= 0 && s >= 0 && s <= 1) ++count;
    }
    e1 = e2;
  }
  return count % 2 == 1;
}

double PolygonArea(const TPolygon& polygon) {
  const auto& v = polygon.Vertices;
  if (v.size() < 3) return 0;
  TXY v0 = XY(*v[0]);
  double sum = 0;
  for (std::size_t i = 1; i + 1 < v.size(); ++i) sum += Cross(XY(*v[i]) - v0, XY(*v[i + 1]) - v0);
  return std::fabs(sum / 2);
}

double PolygonPerimeter(const TPolygon& polygon) {
  const auto& v = polygon.Vertices;
  if (v.empty()) return 0;
  double sum = Len(XY(*v.front()) - XY(*v.back()));
  for (std::size_t i = 0; i + 1 < v.size(); ++i) sum += Len(XY(*v[i + 1]) - XY(*v[i]));
  return sum;
}

}  // namespace vx::geo
