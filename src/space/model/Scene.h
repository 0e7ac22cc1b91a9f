// TSpaceScene: the bodies of one space board, owned in list order, with the
// operations that act on the whole scene (turn, scale, load, save) and the
// builders of the school solids. It knows no widget: the board owns one scene
// and one renderer and redraws after changing the scene.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "space/model/Bodies.h"
#include "space/model/Math3D.h"

namespace vx::space {

class TSpaceScene {
 public:
  // 60000 is both the farthest depth and the index buffer's "no body", so a
  // scene holds fewer bodies than that.
  static constexpr std::size_t kMaxBodies = 59999;
  // Pyramids and prisms need at least this many sides.
  static constexpr int kMinSideCount = 3;

  TSpaceScene() = default;
  TSpaceScene(const TSpaceScene&) = delete;
  TSpaceScene& operator=(const TSpaceScene&) = delete;

  std::size_t Count() const { return FBodies.size(); }
  TObject3D* Body(std::size_t index) const { return FBodies[index].get(); }
  const std::vector<std::unique_ptr<TObject3D>>& Bodies() const { return FBodies; }

  // The selected body, or none; cleared when that body is removed.
  TObject3D* Current = nullptr;
  // Matrix of the scene transform, set by RotateAllX/RotateAllY/ScaleAll.
  TMatrix3D SceneMatrix = TMatrix3D::Identity();
  // How the scene stands now: every turn of RotateAllX/RotateAllY since it
  // was cleared or read, so that new bodies stand upright in it.
  TMatrix3D View = TMatrix3D::Identity();

  // Makes a body of class T with Id = Count() and appends it. Returns none,
  // adding nothing, when the scene is full.
  template <class T>
  T* NewBody() {
    if (FBodies.size() >= kMaxBodies) return nullptr;
    auto body = std::make_unique<T>(this, uint16_t(FBodies.size()));
    T* raw = body.get();
    FBodies.push_back(std::move(body));
    return raw;
  }
  // Appends a body made elsewhere, setting its Board and Id. Returns it, or
  // none (freeing it) when the scene is full.
  TObject3D* Append(std::unique_ptr<TObject3D> body);
  // Frees the body at index; the Id of every body after it drops by one.
  void Remove(std::size_t index);
  // Frees every body from index `from` on for which doomed is true; the
  // others keep their order and get their new indices as Id. Current is
  // cleared when it goes.
  void RemoveIf(std::size_t from, const std::function<bool(const TObject3D&)>& doomed);
  // Frees every body and clears Current.
  void Clear();

  // Transform(t) of every body in list order.
  void TransformAll(const TPointTransform& t);
  void RotateAllX(double a);
  void RotateAllY(double a);
  void ScaleAll(double k);

  // Frees every body, then reads the file. Errors (EInOutError) reach the
  // caller; the bodies read before one stay. The caller redraws.
  void LoadFromFile(std::string_view path);
  void LoadFromText(std::string_view text);
  // Writes the scene file, replacing any old file in one step.
  void SaveToFile(std::string_view path) const;
  std::string SaveToText() const;

  // ---- builders (Builders.cpp) ----
  // Each makes its body with Id = Count(), the given colour (a system colour
  // value 0x00BBGGRR), opaque with opacity 0, appends it and returns it; none
  // when the scene is full or, for pyramids and prisms, the side count is
  // below kMinSideCount. Nothing is redrawn.
  TSphere* AddSphere(uint32_t color, float x, float y, float z, float r);
  TCilinder* AddCilinder(uint32_t color, TPoint3D p1, TPoint3D p2, float r);
  TConus* AddConus(uint32_t color, TPoint3D apex, TPoint3D baseCentre, float r);
  TPolygonicObject3D* AddCube(uint32_t color, float x, float y, float z, float a);
  TPolygonicObject3D* AddTetrahedron(uint32_t color, TPoint3D a, TPoint3D b, TPoint3D c, TPoint3D e);
  TPolygonicObject3D* AddPyramid(int n, uint32_t color, float x, float y, float z, float h, float r);
  TPolygonicObject3D* AddPrism(int n, uint32_t color, float x, float y, float z, float h, float r);
  TPolygonicObject3D* AddParallelepiped(uint32_t color, float x, float y, float z, float h, float r);
  // The shared first step of the polyhedron builders: an empty polyhedron.
  TPolygonicObject3D* AddPolyhedron(uint32_t color);

 private:
  // The shared step of the cylinder and cone builders (Builders.cpp).
  template <class TAxial>
  TAxial* AddAxial(uint8_t kind, uint32_t color, TPoint3D p1, TPoint3D p2, float r);

  std::vector<std::unique_ptr<TObject3D>> FBodies;
};

// How a new body is shown, so that its faces show (a prism head-on would be
// a rectangle): turned by kShowingTurn about the vertical, then its top
// tilted by kShowingTilt towards the viewer, about its middle.
inline constexpr double kShowingTurn = 30 * 3.14159265358979323846 / 180;
inline constexpr double kShowingTilt = 20 * 3.14159265358979323846 / 180;
TMatrix3D ShowingTurn();

// The drag that makes a new body on a board (press at (px, py), release at
// (x, y), board pixels of a board w x h). The body is built upright at the
// press point, shown from aside (ShowingTurn about its middle) and turned
// with the scene's View: a sphere of radius d (the drag's length);
// a cube with its corners d from its centre; a tetrahedron, pyramid, cone
// with its apex d above the press point; a prism, parallelepiped, cylinder
// of height d with its base centred there. mode is the board's body mode 1-8,
// color its paint colour and sideCount its side count. The new body is
// appended, becomes the scene's Current and is returned; none is made (and
// none returned) for a release at the press point, a mode outside 1-8, a side
// count below kMinSideCount for pyramids and prisms, or a full scene.
TObject3D* MakeBodyFromDrag(TSpaceScene& scene, int mode, int px, int py, int x, int y, int w,
                            int h, uint32_t color, int sideCount);

}  // namespace vx::space
