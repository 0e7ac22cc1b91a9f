// Fields, transforms and scene-file records of the bodies. Their Draw
// operations live with the renderer (RenderSphere.cpp, RenderPolyhedron.cpp,
// RenderAxial.cpp).
#include "space/model/Bodies.h"

#include <cmath>

#include "space/model/SceneFile.h"

namespace vx::space {

bool IsKnownKind(int kind) { return (kind >= 1 && kind <= 8) || kind == kKindPolyhedron; }

bool IsPolyhedronKind(int kind) { return (kind >= 1 && kind <= 5) || kind == kKindPolyhedron; }

void TObject3D::SaveHeader(std::string& out) const {
  AppendLine(out, std::to_string(Kind));
  // Red, blue, green: the order the file has always used.
  AppendLine(out, std::to_string(Color.Red) + " " + std::to_string(Color.Blue) + " " +
                      std::to_string(Color.Green));
  AppendLine(out, Transparent ? "t" : "o");
  AppendLine(out, FormatSceneReal(Opacity));
}

// ---- sphere ----

void TSphere::Transform(const TPointTransform& t) {
  // The radius is measured: a point on the sphere goes along with the centre.
  TPoint3D q{Centre.x + Radius, Centre.y, Centre.z};
  Centre = t(Centre);
  Radius = float(Distance(t(q), Centre));
}

void TSphere::Save(std::string& out) const {
  SaveHeader(out);
  AppendLine(out, FormatScenePoint(Centre));
  AppendLine(out, FormatSceneReal(Radius));
}

// ---- cylinder and cone ----

void TAxialBody::Transform(const TPointTransform& t) {
  // Q lies at distance Radius from P1; its image gives the new radius.
  double l = std::hypot(double(P1.x) - P2.x, double(P1.y) - P2.y);
  TPoint3D q;
  if (l == 0) {
    q = {P1.x + Radius, P1.y, P1.z};
  } else {
    q = {float(P1.x + (double(P1.y) - P2.y) * Radius / l),
         float(P1.y + (double(P1.x) - P2.x) * Radius / l), P1.z};
  }
  P1 = t(P1);
  P2 = t(P2);
  Radius = float(Distance(t(q), P1));
}

void TAxialBody::Save(std::string& out) const {
  SaveHeader(out);
  AppendLine(out, FormatScenePoint(P1));
  AppendLine(out, FormatScenePoint(P2));
  AppendLine(out, FormatSceneReal(Radius));
}

// ---- polyhedron ----

void TPolygonicObject3D::Transform(const TPointTransform& t) {
  for (TPoint3D& v : Vertices) v = t(v);
}

void TPolygonicObject3D::Save(std::string& out) const {
  SaveHeader(out);
  AppendLine(out, std::to_string(Vertices.size()));
  for (const TPoint3D& v : Vertices) AppendLine(out, FormatScenePoint(v));
  AppendLine(out, std::to_string(Faces.size()));
  for (const TFace& f : Faces) {
    std::string line;
    for (size_t i = 0; i < f.size(); ++i) {
      if (i) line += ' ';
      line += std::to_string(f[i]);
    }
    AppendLine(out, line);
  }
}

}  // namespace vx::space
