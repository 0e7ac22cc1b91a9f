// The bodies a space board holds: the abstract TObject3D and its four classes
// (sphere, cylinder, cone, polyhedron). A body knows its defining points, how
// to move them through a point transform, how to write its scene-file record
// and how to rasterise itself into the renderer's buffers.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "space/model/Math3D.h"

namespace vx::space {

class TSpaceScene;
class TDepthRenderer;

// Kind codes, as stored in scene files.
enum : uint8_t {
  kKindCube = 1,
  kKindTetrahedron = 2,
  kKindPyramid = 3,
  kKindPrism = 4,
  kKindParallelepiped = 5,
  kKindConus = 6,
  kKindCilinder = 7,
  kKindSphere = 8,
  kKindPolyhedron = 10,  // any shape; only ever read from a scene file
};

// True for the codes above.
bool IsKnownKind(int kind);
// True for the kinds drawn as TPolygonicObject3D (1-5 and 10).
bool IsPolyhedronKind(int kind);

// Clip rectangle in model coordinates; right and bottom are exclusive.
struct TClipRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class TObject3D {
 public:
  // A body with every other field zero: black, opaque, opacity 0, kind 0.
  TObject3D(TSpaceScene* board, uint16_t id) : Board(board), Id(id) {}
  virtual ~TObject3D() = default;
  TObject3D(const TObject3D&) = delete;
  TObject3D& operator=(const TObject3D&) = delete;

  TSpaceScene* Board;  // the scene that owns the body; not owned here
  TBodyColor Color;
  bool Transparent = false;  // drawn in the second pass and blended
  float Opacity = 0;         // weight of the body's own colour when blended
  uint16_t Id;               // index in the board's list, written to the index buffer
  uint8_t Kind = 0;

  // Rasterises the body into the renderer's buffers, writing only inside clip.
  virtual void Draw(TDepthRenderer& target, const TClipRect& clip) const = 0;
  // Replaces each defining point by its image; radii are measured again.
  virtual void Transform(const TPointTransform& t) = 0;
  // Appends the body's scene-file record (lines ending in CR LF) to out.
  virtual void Save(std::string& out) const = 0;

 protected:
  // The first four lines of a record: kind, colour, transparency, opacity.
  void SaveHeader(std::string& out) const;
};

class TSphere : public TObject3D {
 public:
  using TObject3D::TObject3D;
  TPoint3D Centre;
  float Radius = 0;

  void Draw(TDepthRenderer& target, const TClipRect& clip) const override;
  void Transform(const TPointTransform& t) override;
  void Save(std::string& out) const override;
};

// Shared by the cylinder and the cone: two axis points and a radius.
class TAxialBody : public TObject3D {
 public:
  using TObject3D::TObject3D;
  TPoint3D P1, P2;
  float Radius = 0;

  void Transform(const TPointTransform& t) override;
  void Save(std::string& out) const override;
};

// P1 and P2 are the centres of the two bases; Radius is that of both.
class TCilinder : public TAxialBody {
 public:
  using TAxialBody::TAxialBody;
  void Draw(TDepthRenderer& target, const TClipRect& clip) const override;
};

// P1 is the apex, P2 the centre of the base, Radius the base's radius.
class TConus : public TAxialBody {
 public:
  using TAxialBody::TAxialBody;
  void Draw(TDepthRenderer& target, const TClipRect& clip) const override;
};

using TFace = std::vector<uint16_t>;

class TPolygonicObject3D : public TObject3D {
 public:
  using TObject3D::TObject3D;
  std::vector<TPoint3D> Vertices;
  std::vector<TFace> Faces;  // corners in order around each face
  // Winding of the faces: +1 when (V1 - V0) x (V2 - V0) of a face points out
  // of the body, -1 when it points in, 0 when unknown (nothing is culled).
  int32_t Orientation = 0;

  void Draw(TDepthRenderer& target, const TClipRect& clip) const override;
  void Transform(const TPointTransform& t) override;
  void Save(std::string& out) const override;
};

}  // namespace vx::space
