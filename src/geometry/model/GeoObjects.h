// The objects of a plane-geometry construction: points, straight figures,
// circles, arcs, discs, polygons, pieces and measures, with the links between
// them. Every object belongs to one document (TGeoDocument), which creates it
// through the classes' Create operations and frees it; objects are never
// copied. Geometry (projections, images) is computed by GeoEngine; drawing is
// done by the board layer through TGeoVisitor; file lines come from GeoFile.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace vx::geo {

class TGeoDocument;
class TGeoVisitor;
class TGeo;
class TPoint;
class TFigure;
class TMeasure;

// Stands for a missing solution (parallel lines, circles that do not meet);
// a point placed with it lies far outside any view. Also the distance of
// objects that are never near the mouse.
constexpr double NoSolution = 2147483647.0;

// Flag bits of TGeo::Flags.
constexpr std::uint8_t gfVisible = 1;
constexpr std::uint8_t gfMarked = 2;
constexpr std::uint8_t gfShowSize = 4;

// Kinds of point transformation.
enum TTransformKind : std::uint8_t {
  tkNone = 0,
  tkRotation = 1,    // about a point by TransformParam degrees
  tkSymmetry = 2,    // in a straight figure
  tkHomothety = 3,   // centre a point, coefficient TransformParam
  tkTranslation = 4  // by a vector (its P1 to its P2)
};

// The kinds of objects, for TGeo::Is. A kind holds its subkinds: a vector
// is a segment, a segment is straight, an arc or a disc is a circle, every
// one of them is a figure.
enum class TGeoKind : std::uint8_t {
  Point,
  Figure,
  Straight,  // TFigureLine: line, ray, segment, vector
  Line,
  Ray,
  Segment,
  Vector,
  Circle,  // every circle kind: by a point, arc, fixed radius, disc
  Arc,
  Circle1,
  Disc,
  Polygon,
  Piece,
  Measure,
  Distance,
  Angle,
};

// A transformation as the board's tools build it and an image point keeps it.
struct TGeoTransform {
  std::uint8_t TransformKind = tkNone;
  TGeo* TransformObject = nullptr;  // centre point, axis or vector
  double TransformParam = 0;        // degrees (rotation) or coefficient (homothety)
};

// Any object on the board.
class TGeo {
 public:
  TGeo(const TGeo&) = delete;
  TGeo& operator=(const TGeo&) = delete;
  virtual ~TGeo() = default;

  TGeoDocument* Board;  // the document that holds the object (not owned)
  std::string Name;     // label; pieces carry none
  std::string Sound;    // wave file relative to the construction file's folder

  std::uint8_t Flags() const { return FFlags; }
  // The only way to change the flags: keeps the document's Selected list in
  // step with the Marked bit and asks the board to redraw the object.
  void SetFlags(std::uint8_t value);
  bool Visible() const { return FFlags & gfVisible; }
  bool Marked() const { return FFlags & gfMarked; }
  bool ShowSize() const { return FFlags & gfShowSize; }

  // Whether the object is of the kind (or of a kind inside it); As<T> below
  // reads it.
  virtual bool Is(TGeoKind kind) const = 0;
  // Double dispatch for the board layer (drawing, hit tests) and any other
  // walk that needs the concrete class.
  virtual void Accept(TGeoVisitor& visitor) = 0;
  // The object's line of the construction file (GeoFileWrite.cpp).
  virtual std::string SaveLine() const = 0;
  // The objects this one is defined by (each listed once).
  virtual std::vector<TGeo*> References() const = 0;

 protected:
  explicit TGeo(TGeoDocument& board) : Board(&board) {}

 private:
  friend class TGeoDocument;
  // Called by the document right before the object is freed: drops the links
  // that objects it refers to hold back to it.
  virtual void Detach() {}
  std::uint8_t FFlags = gfVisible;
  int FIndex = -1;  // position in the board's Objects, -1 when not there
};

// A point: free, on a figure, an intersection or an image.
class TPoint final : public TGeo {
 public:
  static constexpr TGeoKind Kind = TGeoKind::Point;
  bool Is(TGeoKind kind) const override { return kind == Kind; }
  // Creates the point and appends it to the board's objects.
  static TPoint* Create(TGeoDocument& board, double x, double y, TFigure* parent1 = nullptr,
                        TFigure* parent2 = nullptr, int rootNo = 0);
  // A new point at the image of `source` under the transformation; it keeps
  // `source` and the transformation and follows them (GeoEngine Update).
  static TPoint* CreateImage(TPoint& source, const TGeoTransform& transform);

  double X = 0, Y = 0;
  std::vector<TFigure*> Figures;    // figures defined by this point (not owned)
  std::vector<TMeasure*> Measures;  // measures that use this point (not owned)
  TFigure* Parent1 = nullptr;       // the figure the point lies on
  TFigure* Parent2 = nullptr;       // with Parent1: the point is their intersection
  // 0 not chosen yet; 1 or 2 the root of a circle intersection; -1 a line-line
  // intersection off a ray or segment (the point is drawn invisible).
  std::int32_t RootNo = 0;
  TPoint* Source = nullptr;  // for an image point: the point transformed
  TGeoTransform Transform;   // for an image point

  bool IsFree() const { return !Parent1 && !Parent2 && !Source; }
  bool IsImage() const { return Source != nullptr; }
  bool IsIntersection() const { return !Source && Parent2; }
  bool IsOnFigure() const { return !Source && Parent1 && !Parent2; }

  void Accept(TGeoVisitor& visitor) override;
  std::string SaveLine() const override;
  std::vector<TGeo*> References() const override;

 private:
  TPoint(TGeoDocument& board, double x, double y) : TGeo(board), X(x), Y(y) {}
};

// Any drawn figure other than a point.
class TFigure : public TGeo {
 public:
  static constexpr TGeoKind Kind = TGeoKind::Figure;
  bool Is(TGeoKind kind) const override { return kind == Kind; }
  TColor Colour = 0;

  // Distance from (x, y) to the figure; (px, py) gets the nearest point of it
  // ((x, y) itself when there is none).
  virtual double Project(double x, double y, double& px, double& py) const = 0;
  // The image of the figure under a transformation: new image points for its
  // defining points and a new figure of the same kind on them, which is
  // returned. Kinds that cannot be transformed return nullptr and make nothing.
  virtual TFigure* ImageOf(const TGeoTransform& transform);
  // Length of a straight figure or a circle, area of a disc; 0 for the kinds
  // that have none (polygons and pieces, see PolygonArea and PolygonPerimeter).
  virtual double Size() const { return 0; }

 protected:
  // Takes the board's line colour; the caller appends the figure.
  explicit TFigure(TGeoDocument& board);
};

// A straight figure through two points.
class TFigureLine : public TFigure {
 public:
  static constexpr TGeoKind Kind = TGeoKind::Straight;
  bool Is(TGeoKind kind) const override { return kind == Kind || TFigure::Is(kind); }
  TPoint* P1;
  TPoint* P2;

  double Size() const override;  // length P1P2
  std::vector<TGeo*> References() const override;

 protected:
  TFigureLine(TGeoDocument& board, TPoint& p1, TPoint& p2);

 private:
  void Detach() override;
};

class TLine final : public TFigureLine {
 public:
  static constexpr TGeoKind Kind = TGeoKind::Line;
  bool Is(TGeoKind kind) const override { return kind == Kind || TFigureLine::Is(kind); }
  static TLine* Create(TGeoDocument& board, TPoint& p1, TPoint& p2);
  double Project(double x, double y, double& px, double& py) const override;
  TFigure* ImageOf(const TGeoTransform& transform) override;
  void Accept(TGeoVisitor& visitor) override;
  std::string SaveLine() const override;

 private:
  using TFigureLine::TFigureLine;
};

// Ray from P1 through P2.
class TLuch final : public TFigureLine {
 public:
  static constexpr TGeoKind Kind = TGeoKind::Ray;
  bool Is(TGeoKind kind) const override { return kind == Kind || TFigureLine::Is(kind); }
  static TLuch* Create(TGeoDocument& board, TPoint& p1, TPoint& p2);
  double Project(double x, double y, double& px, double& py) const override;
  TFigure* ImageOf(const TGeoTransform& transform) override;
  void Accept(TGeoVisitor& visitor) override;
  std::string SaveLine() const override;

 private:
  using TFigureLine::TFigureLine;
};

class TSegment : public TFigureLine {
 public:
  static constexpr TGeoKind Kind = TGeoKind::Segment;
  bool Is(TGeoKind kind) const override { return kind == Kind || TFigureLine::Is(kind); }
  static TSegment* Create(TGeoDocument& board, TPoint& p1, TPoint& p2);
  double Project(double x, double y, double& px, double& py) const override;
  TFigure* ImageOf(const TGeoTransform& transform) override;
  void Accept(TGeoVisitor& visitor) override;
  std::string SaveLine() const override;

 protected:
  using TFigureLine::TFigureLine;
};

// Vector from P1 to P2: a segment with an arrow.
class TVector final : public TSegment {
 public:
  static constexpr TGeoKind Kind = TGeoKind::Vector;
  bool Is(TGeoKind kind) const override { return kind == Kind || TSegment::Is(kind); }
  static TVector* Create(TGeoDocument& board, TPoint& p1, TPoint& p2);
  TFigure* ImageOf(const TGeoTransform& transform) override;
  void Accept(TGeoVisitor& visitor) override;
  std::string SaveLine() const override;

 private:
  using TSegment::TSegment;
};

// Circle by centre and a point on it; the base of the circle kinds.
class TCircle : public TFigure {
 public:
  static constexpr TGeoKind Kind = TGeoKind::Circle;
  bool Is(TGeoKind kind) const override { return kind == Kind || TFigure::Is(kind); }
  static TCircle* Create(TGeoDocument& board, TPoint& centre, TPoint& onPoint);

  TPoint* Centre;
  TPoint* OnPoint;  // nil for TCircle1 and TArc

  virtual double Radius() const;  // |Centre OnPoint|
  double Size() const override;   // 2 pi R
  double Project(double x, double y, double& px, double& py) const override;
  TFigure* ImageOf(const TGeoTransform& transform) override;
  void Accept(TGeoVisitor& visitor) override;
  std::string SaveLine() const override;
  std::vector<TGeo*> References() const override;

 protected:
  TCircle(TGeoDocument& board, TPoint& centre, TPoint* onPoint);
  void Detach() override;
};

// Arc of a circle, counter-clockwise from StartPoint to EndPoint.
class TArc final : public TCircle {
 public:
  static constexpr TGeoKind Kind = TGeoKind::Arc;
  bool Is(TGeoKind kind) const override { return kind == Kind || TCircle::Is(kind); }
  static TArc* Create(TGeoDocument& board, TPoint& centre, TPoint& startPoint, TPoint& endPoint);

  TPoint* StartPoint;
  TPoint* EndPoint;

  double Radius() const override;  // |Centre StartPoint|
  double Project(double x, double y, double& px, double& py) const override;
  TFigure* ImageOf(const TGeoTransform& transform) override;
  void Accept(TGeoVisitor& visitor) override;
  std::string SaveLine() const override;
  std::vector<TGeo*> References() const override;

 private:
  TArc(TGeoDocument& board, TPoint& centre, TPoint& startPoint, TPoint& endPoint);
  void Detach() override;
};

// Circle by centre and a radius fixed at creation.
class TCircle1 final : public TCircle {
 public:
  static constexpr TGeoKind Kind = TGeoKind::Circle1;
  bool Is(TGeoKind kind) const override { return kind == Kind || TCircle::Is(kind); }
  static TCircle1* Create(TGeoDocument& board, TPoint& centre, double radius);

  double FixedRadius;  // the stored radius

  double Radius() const override { return FixedRadius; }
  TFigure* ImageOf(const TGeoTransform& transform) override;
  void Accept(TGeoVisitor& visitor) override;
  std::string SaveLine() const override;

 private:
  TCircle1(TGeoDocument& board, TPoint& centre, double radius);
};

// Disc by centre and a point on its rim; takes the board's fill colour.
class TKrug final : public TCircle {
 public:
  static constexpr TGeoKind Kind = TGeoKind::Disc;
  bool Is(TGeoKind kind) const override { return kind == Kind || TCircle::Is(kind); }
  static TKrug* Create(TGeoDocument& board, TPoint& centre, TPoint& onPoint);

  double Size() const override;  // pi R^2
  double Project(double x, double y, double& px, double& py) const override;
  TFigure* ImageOf(const TGeoTransform& transform) override;
  void Accept(TGeoVisitor& visitor) override;
  std::string SaveLine() const override;

 private:
  TKrug(TGeoDocument& board, TPoint& centre, TPoint& onPoint);
};

// Filled closed polygon through its vertices; takes the board's fill colour.
class TPolygon final : public TFigure {
 public:
  static constexpr TGeoKind Kind = TGeoKind::Polygon;
  bool Is(TGeoKind kind) const override { return kind == Kind || TFigure::Is(kind); }
  static TPolygon* Create(TGeoDocument& board);

  std::vector<TPoint*> Vertices;  // not owned
  // Appends a vertex; the polygon joins the vertex's Figures.
  void AddVertex(TPoint& vertex);

  double Project(double x, double y, double& px, double& py) const override;
  void Accept(TGeoVisitor& visitor) override;
  std::string SaveLine() const override;
  std::vector<TGeo*> References() const override;

 private:
  explicit TPolygon(TGeoDocument& board);
  void Detach() override;
};

// A filled region cut out by the discs and polygons: character k of the
// signature says whether it lies inside ("1") or outside the k-th of them.
class TPiece final : public TFigure {
 public:
  static constexpr TGeoKind Kind = TGeoKind::Piece;
  bool Is(TGeoKind kind) const override { return kind == Kind || TFigure::Is(kind); }
  static TPiece* Create(TGeoDocument& board, const std::string& signature);

  std::string Signature;

  // Never near: NoSolution, and (px, py) = (x, y).
  double Project(double x, double y, double& px, double& py) const override;
  void Accept(TGeoVisitor& visitor) override;
  std::string SaveLine() const override;
  std::vector<TGeo*> References() const override { return {}; }

 private:
  TPiece(TGeoDocument& board, const std::string& signature);
};

// A measurement shown on the board.
class TMeasure : public TGeo {
 public:
  static constexpr TGeoKind Kind = TGeoKind::Measure;
  bool Is(TGeoKind kind) const override { return kind == Kind; }
  virtual double Value() const = 0;
  // Measures are never picked by distance.
  double Project(double, double) const { return NoSolution; }
  // Name when set, else the names of the points run together.
  virtual std::string Caption() const = 0;

 protected:
  using TGeo::TGeo;
};

class TDistance final : public TMeasure {
 public:
  static constexpr TGeoKind Kind = TGeoKind::Distance;
  bool Is(TGeoKind kind) const override { return kind == Kind || TMeasure::Is(kind); }
  static TDistance* Create(TGeoDocument& board, TPoint& p1, TPoint& p2);

  TPoint* P1;
  TPoint* P2;

  double Value() const override;  // |P1 P2|
  std::string Caption() const override;
  void Accept(TGeoVisitor& visitor) override;
  std::string SaveLine() const override;
  std::vector<TGeo*> References() const override;

 private:
  TDistance(TGeoDocument& board, TPoint& p1, TPoint& p2);
  void Detach() override;
};

// The angle at Vertex between the rays to A and to C.
class TAngle final : public TMeasure {
 public:
  static constexpr TGeoKind Kind = TGeoKind::Angle;
  bool Is(TGeoKind kind) const override { return kind == Kind || TMeasure::Is(kind); }
  static TAngle* Create(TGeoDocument& board, TPoint& a, TPoint& vertex, TPoint& c);

  TPoint* A;
  TPoint* Vertex;
  TPoint* C;

  // Radians, 0 when a side has length 0.
  double Value() const override;
  std::string Caption() const override;
  void Accept(TGeoVisitor& visitor) override;
  std::string SaveLine() const override;
  std::vector<TGeo*> References() const override;

 private:
  TAngle(TGeoDocument& board, TPoint& a, TPoint& vertex, TPoint& c);
  void Detach() override;
};

// The object as a T when it is of T's kind, else nullptr (also for nullptr).
template <class T>
T* As(TGeo* obj) {
  return obj && obj->Is(T::Kind) ? static_cast<T*>(obj) : nullptr;
}
template <class T>
const T* As(const TGeo* obj) {
  return obj && obj->Is(T::Kind) ? static_cast<const T*>(obj) : nullptr;
}

}  // namespace vx::geo
