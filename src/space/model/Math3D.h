// The small 3D vocabulary of the space boards: points, body colours, 4x4
// transform matrices and the point transforms through which bodies move.
//
// Model coordinates are board pixels: origin at the board's centre, x to the
// right, y downward, z away from the viewer (a smaller z is nearer). The
// projection is orthographic along z.
#pragma once
#include <cstdint>
#include <functional>

namespace vx::space {

struct TPoint3D {
  float x = 0, y = 0, z = 0;
};

inline bool operator==(const TPoint3D& a, const TPoint3D& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Distance between two points, computed in double precision.
double Distance(const TPoint3D& a, const TPoint3D& b);
// a + k * (b - a): scaling b about a by k.
TPoint3D ScaleAbout(const TPoint3D& centre, const TPoint3D& p, double k);

// A body's colour in the byte order of a 24-bit pixel (blue, green, red), so
// the renderer copies it straight into the picture.
struct TBodyColor {
  uint8_t Blue = 0, Green = 0, Red = 0;

  // From a system colour value laid out as 0x00BBGGRR.
  static TBodyColor FromSystem(uint32_t c) {
    return {uint8_t((c >> 16) & 255), uint8_t((c >> 8) & 255), uint8_t(c & 255)};
  }
  uint32_t ToSystem() const { return uint32_t(Red) | uint32_t(Green) << 8 | uint32_t(Blue) << 16; }
};

inline bool operator==(const TBodyColor& a, const TBodyColor& b) {
  return a.Blue == b.Blue && a.Green == b.Green && a.Red == b.Red;
}

// 4x4 matrix of 32-bit floats, row-major. Rows 0..2 map a point:
// p'[i] = m[i][0]*x + m[i][1]*y + m[i][2]*z + m[i][3]; row 3 is not used.
struct TMatrix3D {
  float m[4][4] = {};

  static TMatrix3D Identity();
  static TMatrix3D RotationX(double a);  // angles in radians
  static TMatrix3D RotationY(double a);
  static TMatrix3D RotationZ(double a);
  static TMatrix3D Scaling(double k);    // also puts k into m[3][3]

  TPoint3D Apply(const TPoint3D& p) const;
};

// The matrix product: (a * b).Apply(p) is a.Apply(b.Apply(p)).
TMatrix3D operator*(const TMatrix3D& a, const TMatrix3D& b);

// A procedure that yields the image of a point; bodies move only through
// these and know nothing else of the transform.
using TPointTransform = std::function<TPoint3D(const TPoint3D&)>;

// The three transforms a board offers. Each keeps a reference to the matrix
// it is built on, so the matrix must outlive the transform.
// Scene transform: the matrix applied about the origin (the board's centre).
TPointTransform SceneTransform(const TMatrix3D& sceneMatrix);
// Pivot transform: pivot + M * (p - pivot).
TPointTransform PivotTransform(const TMatrix3D& bodyMatrix, TPoint3D pivot);
// Drag transform: p + (dx, dy, 0).
TPointTransform DragTransform(float dx, float dy);

// The model point under board pixel (X, Y) of a board W x H pixels, converted
// with real division as mouse points are: (X - W/2, Y - H/2, z).
TPoint3D MouseToModel(int X, int Y, int W, int H, float z = 0);

}  // namespace vx::space
