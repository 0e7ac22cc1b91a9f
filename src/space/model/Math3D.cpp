/*
 * Does the point and matrix arithmetic through which bodies are placed and moved. Sums run in
 * double and are rounded to float when stored. Matrices act on column vectors, and the transform
 * functions wrap them in closures that a body applies to its points one by one.
 */
#include "space/model/Math3D.h"

#include <cmath>

namespace vx::space {

double Distance(const TPoint3D& a, const TPoint3D& b) {
  double dx = double(a.x) - b.x, dy = double(a.y) - b.y, dz = double(a.z) - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

TPoint3D ScaleAbout(const TPoint3D& c, const TPoint3D& p, double k) {
  return {float(c.x + k * (double(p.x) - c.x)), float(c.y + k * (double(p.y) - c.y)),
          float(c.z + k * (double(p.z) - c.z))};
}

TMatrix3D TMatrix3D::Identity() {
  TMatrix3D r;
  for (int i = 0; i < 4; ++i) r.m[i][i] = 1;
  return r;
}

namespace {

// A rotation by `a` in the plane of the axes i and j (i < j).
TMatrix3D PlaneRotation(int i, int j, double a) {
  TMatrix3D r = TMatrix3D::Identity();
  float c = float(std::cos(a)), s = float(std::sin(a));
  r.m[i][i] = c;
  r.m[i][j] = s;
  r.m[j][i] = -s;
  r.m[j][j] = c;
  return r;
}

}  // namespace

TMatrix3D TMatrix3D::RotationX(double a) { return PlaneRotation(1, 2, a); }
TMatrix3D TMatrix3D::RotationY(double a) { return PlaneRotation(0, 2, a); }
TMatrix3D TMatrix3D::RotationZ(double a) { return PlaneRotation(0, 1, a); }

TMatrix3D TMatrix3D::Scaling(double k) {
  TMatrix3D r = Identity();
  float f = float(k);
  r.m[0][0] = r.m[1][1] = r.m[2][2] = r.m[3][3] = f;
  return r;
}

TPoint3D TMatrix3D::Apply(const TPoint3D& p) const {
  double x = p.x, y = p.y, z = p.z;
  auto row = [&](int i) {
    return float(double(m[i][0]) * x + double(m[i][1]) * y + double(m[i][2]) * z + double(m[i][3]));
  };
  return {row(0), row(1), row(2)};
}

// The right factor acts first, so RotationX * RotationY turns about y and then about x.
TMatrix3D operator*(const TMatrix3D& a, const TMatrix3D& b) {
  TMatrix3D r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += double(a.m[i][k]) * double(b.m[k][j]);
      r.m[i][j] = float(sum);
    }
  return r;
}

TPointTransform SceneTransform(const TMatrix3D& sceneMatrix) {
  const TMatrix3D* m = &sceneMatrix;
  return [m](const TPoint3D& p) { return m->Apply(p); };
}

TPointTransform PivotTransform(const TMatrix3D& bodyMatrix, TPoint3D pivot) {
  // The matrix is held by address and the pivot by value. MakeBodyFromDrag relies on this: it
  // builds one transform, then assigns new turns to the matrix between uses.
  const TMatrix3D* m = &bodyMatrix;
  return [m, pivot](const TPoint3D& p) {
    TPoint3D r = m->Apply({p.x - pivot.x, p.y - pivot.y, p.z - pivot.z});
    return TPoint3D{pivot.x + r.x, pivot.y + r.y, pivot.z + r.z};
  };
}

TPointTransform DragTransform(float dx, float dy) {
  return [dx, dy](const TPoint3D& p) { return TPoint3D{p.x + dx, p.y + dy, p.z}; };
}

TPoint3D MouseToModel(int X, int Y, int W, int H, float z) {
  // Dividing by 2.0 keeps the half pixel of an odd size: X = 2 on a width of 5 gives -0.5, not 0.
  return {float(X - W / 2.0), float(Y - H / 2.0), z};
}

}  // namespace vx::space
