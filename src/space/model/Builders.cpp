// The builders of the school solids and the making of a solid from one drag
// of the mouse on a board.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "space/model/Scene.h"

namespace vx::space {

namespace {

constexpr double kPi = std::numbers::pi;

template <class T>
T* Started(T* body, uint8_t kind, uint32_t color) {
  if (body) {
    body->Kind = kind;
    body->Color = TBodyColor::FromSystem(color);
  }
  return body;
}

// A new axis never lies in a plane of constant x, y or z.
TPoint3D NudgedEnd(const TPoint3D& p1, TPoint3D p2) {
  if (p2.x == p1.x) p2.x += 0.001f;
  if (p2.y == p1.y) p2.y += 0.001f;
  if (p2.z == p1.z) p2.z += 0.001f;
  return p2;
}

// Corner k of a regular n-gon of radius r around (x, y, z), in the plane of
// constant x.
TPoint3D RingPoint(int k, int n, float x, float y, float z, double r) {
  double a = 2 * kPi * k / n;
  return {x, float(y + r * std::cos(a)), float(z + r * std::sin(a))};
}

}  // namespace

TSphere* TSpaceScene::AddSphere(uint32_t color, float x, float y, float z, float r) {
  TSphere* s = Started(NewBody<TSphere>(), kKindSphere, color);
  if (s) {
    s->Centre = {x, y, z};
    s->Radius = r;
  }
  return s;
}

template <class TAxial>
TAxial* TSpaceScene::AddAxial(uint8_t kind, uint32_t color, TPoint3D p1, TPoint3D p2, float r) {
  TAxial* c = Started(NewBody<TAxial>(), kind, color);
  if (c) {
    c->P1 = p1;
    c->P2 = NudgedEnd(p1, p2);
    c->Radius = r;
  }
  return c;
}

TCilinder* TSpaceScene::AddCilinder(uint32_t color, TPoint3D p1, TPoint3D p2, float r) {
  return AddAxial<TCilinder>(kKindCilinder, color, p1, p2, r);
}

TConus* TSpaceScene::AddConus(uint32_t color, TPoint3D apex, TPoint3D baseCentre, float r) {
  return AddAxial<TConus>(kKindConus, color, apex, baseCentre, r);
}

TPolygonicObject3D* TSpaceScene::AddPolyhedron(uint32_t color) {
  TPolygonicObject3D* p = NewBody<TPolygonicObject3D>();
  if (p) p->Color = TBodyColor::FromSystem(color);
  return p;
}

TPolygonicObject3D* TSpaceScene::AddCube(uint32_t color, float x, float y, float z, float a) {
  TPolygonicObject3D* p = AddPolyhedron(color);
  if (!p) return nullptr;
  p->Kind = kKindCube;
  float h = std::fabs(a) / 2;
  for (int i = 0; i < 8; ++i)
    p->Vertices.push_back({(i & 4) ? x - h : x + h, (i & 2) ? y - h : y + h, (i & 1) ? z - h : z + h});
  p->Faces = {{2, 3, 1, 0}, {0, 1, 5, 4}, {1, 3, 7, 5}, {6, 7, 3, 2}, {6, 2, 0, 4}, {4, 5, 7, 6}};
  p->Orientation = 1;
  return p;
}

TPolygonicObject3D* TSpaceScene::AddTetrahedron(uint32_t color, TPoint3D a, TPoint3D b, TPoint3D c,
                                                TPoint3D e) {
  TPolygonicObject3D* p = AddPolyhedron(color);
  if (!p) return nullptr;
  p->Kind = kKindTetrahedron;
  p->Vertices = {a, b, c, e};
  p->Faces = {{0, 1, 2}, {1, 3, 2}, {3, 1, 0}, {3, 0, 2}};
  p->Orientation = 0;
  return p;
}

TPolygonicObject3D* TSpaceScene::AddPyramid(int n, uint32_t color, float x, float y, float z,
                                            float h, float r) {
  if (n < kMinSideCount) return nullptr;
  TPolygonicObject3D* p = AddPolyhedron(color);
  if (!p) return nullptr;
  p->Kind = kKindPyramid;
  h = std::fabs(h);
  r = std::fabs(r);
  p->Vertices.push_back({x + h, y, z});  // the apex, along +x
  for (int k = 0; k < n; ++k) p->Vertices.push_back(RingPoint(k, n, x, y, z, r));
  p->Faces.push_back({0, 1, uint16_t(n)});
  for (int k = 1; k < n; ++k) p->Faces.push_back({0, uint16_t(k + 1), uint16_t(k)});
  TFace base;
  for (int k = 1; k <= n; ++k) base.push_back(uint16_t(k));
  p->Faces.push_back(std::move(base));
  p->Orientation = -1;
  return p;
}

TPolygonicObject3D* TSpaceScene::AddPrism(int n, uint32_t color, float x, float y, float z,
                                          float h, float r) {
  if (n < kMinSideCount) return nullptr;
  TPolygonicObject3D* p = AddPolyhedron(color);
  if (!p) return nullptr;
  p->Kind = kKindPrism;
  h = std::fabs(h);
  r = std::fabs(r);
  for (int k = 0; k < n; ++k) p->Vertices.push_back(RingPoint(k, n, x, y, z, r));
  for (int k = 0; k < n; ++k) {
    TPoint3D v = p->Vertices[std::size_t(k)];
    p->Vertices.push_back({v.x + h, v.y, v.z});
  }
  auto u = [](int i) { return uint16_t(i); };
  p->Faces.push_back({0, u(n), u(2 * n - 1), u(n - 1)});
  for (int k = 1; k < n; ++k) p->Faces.push_back({u(k), u(n + k), u(n + k - 1), u(k - 1)});
  TFace bottom, top;
  for (int k = n - 1; k >= 0; --k) bottom.push_back(u(k));
  for (int k = n; k < 2 * n; ++k) top.push_back(u(k));
  p->Faces.push_back(std::move(bottom));
  p->Faces.push_back(std::move(top));
  p->Orientation = 1;
  return p;
}

TPolygonicObject3D* TSpaceScene::AddParallelepiped(uint32_t color, float x, float y, float z,
                                                   float h, float r) {
  TPolygonicObject3D* p = AddPrism(4, color, x, y, z, h, r);
  if (p) p->Kind = kKindParallelepiped;
  return p;
}

TMatrix3D ShowingTurn() {
  return TMatrix3D::RotationX(-kShowingTilt) * TMatrix3D::RotationY(kShowingTurn);
}

namespace {

// The middle of a body: of its axis, or of its vertices.
TPoint3D MiddleOf(const TObject3D& body) {
  std::vector<TPoint3D> points;
  if (auto* axial = dynamic_cast<const TAxialBody*>(&body)) points = {axial->P1, axial->P2};
  else if (auto* poly = dynamic_cast<const TPolygonicObject3D*>(&body)) points = poly->Vertices;
  double sx = 0, sy = 0, sz = 0;
  for (const TPoint3D& q : points) sx += q.x, sy += q.y, sz += q.z;
  const double n = double(std::max<std::size_t>(points.size(), 1));
  return {float(sx / n), float(sy / n), float(sz / n)};
}

}  // namespace

TObject3D* MakeBodyFromDrag(TSpaceScene& scene, int mode, int px, int py, int x, int y, int w,
                            int h, uint32_t color, int sideCount) {
  if (x == px && y == py) return nullptr;
  if (mode < 1 || mode > 8) return nullptr;
  const double dx = x - px, dy = y - py;
  const double d = 100 * std::sqrt((dx / 100) * (dx / 100) + (dy / 100) * (dy / 100));
  const TPoint3D p = MouseToModel(px, py, w, h, 0);  // the press depth counts as 0
  const float fd = float(d);
  // The point at height d above the press point before the scene's turn
  // (y points down).
  const TPoint3D up{p.x, p.y - fd, p.z};

  // Every body is built upright at the press point as if the scene were not
  // turned (those built along +x from the press point are stood up: +x onto
  // up), then shown from aside (ShowingTurn about its middle), then turned
  // with the scene about the press point.
  TMatrix3D turn;
  const TPointTransform pivot = PivotTransform(turn, p);
  auto standUp = [&](TObject3D* body, bool fromX) {
    if (!body) return;
    if (fromX) {
      turn = TMatrix3D::RotationZ(kPi / 2);
      body->Transform(pivot);
    }
    const TMatrix3D showing = ShowingTurn();
    body->Transform(PivotTransform(showing, MiddleOf(*body)));
    turn = scene.View;
    body->Transform(pivot);
  };

  TObject3D* body = nullptr;
  switch (mode) {
    case kKindSphere:  // the same from every side
      body = scene.AddSphere(color, p.x, p.y, p.z, fd);
      break;
    case kKindConus:
      standUp(body = scene.AddConus(color, up, p, 30), false);
      break;
    case kKindCilinder:
      standUp(body = scene.AddCilinder(color, p, up, 30), false);
      break;
    case kKindCube:
      // Its corners at distance d from its centre, its faces square to the scene.
      body = scene.AddCube(color, p.x, p.y, p.z, float(2 * d / std::sqrt(3.0)));
      standUp(body, false);
      break;
    case kKindTetrahedron: {
      auto at = [&](double ox, double oy, double oz) {
        return TPoint3D{float(p.x + ox), float(p.y + oy), float(p.z + oz)};
      };
      body = scene.AddTetrahedron(color, at(d, 0, 0),
                                  at(-d / 3, std::sqrt(2.0 / 3) * d, std::sqrt(2.0) * d / 3),
                                  at(-d / 3, -std::sqrt(2.0 / 3) * d, std::sqrt(2.0) * d / 3),
                                  at(-d / 3, 0, -std::sqrt(8.0) * d / 3));
      standUp(body, true);
      break;
    }
    case kKindPyramid:
      standUp(body = scene.AddPyramid(sideCount, color, p.x, p.y, p.z, fd, 30), true);
      break;
    case kKindPrism:
      standUp(body = scene.AddPrism(sideCount, color, p.x, p.y, p.z, fd, 30), true);
      break;
    case kKindParallelepiped:
      standUp(body = scene.AddParallelepiped(color, p.x, p.y, p.z, fd, 30), true);
      break;
  }
  if (body) scene.Current = body;
  return body;
}

}  // namespace vx::space
