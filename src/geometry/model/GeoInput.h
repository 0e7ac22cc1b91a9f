// The construction tools as an input state machine, without any toolkit: the
// chosen tool, the stage of its click sequence with the inputs it holds, what
// lies under the mouse (the hovered point, the two highlighted curves, the
// region), and one operation per mouse event in pixel positions of the board.
// The board widget translates its events into these calls and draws what the
// machine asks for (TGeoInputHost: redraws, the preview, the pointer).
//
// Pending inputs are pointers into the document; the document's host passes
// on every object that leaves the board (undone or freed) to LeftBoard, which
// drops them, so no step ever meets an object that is gone.
//
// Files: GeoInput.cpp (tool table, tool choice, the mouse, new points,
// previews), GeoInputSteps.cpp (each tool's own step), GeoInputHit.cpp (what
// lies under the mouse).
#pragma once
#include <cstdint>
#include <string>

#include "geometry/model/GeoDocument.h"
#include "geometry/model/GeoHistory.h"
#include "geometry/model/GeoView.h"

namespace vx::geo {

// Tool codes (the form's buttons carry them as tags; exercises switch tools
// off by them).
enum TToolCode : std::uint8_t {
  tcHand = 0,
  tcPoint = 1,
  tcSegment = 2,
  tcVector = 4,
  tcRay = 5,
  tcLine = 6,
  tcCircle = 7,
  tcCompass = 8,  // circle of a given radius
  tcArc = 9,
  tcPolygon = 10,
  tcDisc = 11,
  tcRuler = 100,
  tcProtractor = 101,
  tcArea = 102,
  tcZoomIn = 130,
  tcZoomOut = 131,
  tcRotation = 202,
  tcSymmetry = 204,
  tcHomothety = 206,
  tcTranslation = 208,
  tcMidpoint = 220,
  tcPerpendicular = 221,
  tcParallel = 222,
  tcBisector = 223,
  tcBrush = 230,
  tcNamingPen = 240,
  tcMarker = 254,
  tcEraser = 255,
};

// Stages of a click sequence (ClickStage).
enum TClickStage : std::uint8_t {
  csIdle = 0,
  csPanning = 1,     // the hand tool drags the plane
  csFirstPoint = 2,  // first point of a two-click figure, or first radius end
  csProtractor = 3,  // vertex and one side point taken
  csCompass = 4,     // both radius ends taken
};

// The status hint of a tool (code page), "" for a code that is no tool.
std::string ToolHint(int code);
// The hint that replaces it once a transformation tool has its centre, axis
// or vector; "" for the other tools.
std::string TransformHint(int code);
// Whether the code is one of the tools of the table.
bool IsTool(int code);

// Mouse buttons, as bits of a set.
enum TMouseButton : std::uint8_t { mbNone = 0, mbLeft = 1, mbRight = 2, mbMiddle = 4 };

// How the pointer looks while the tools work (the host picks the cursor).
enum class TPointerLook : std::uint8_t {
  Default,  // the tool's own cursor
  Grab,     // over a point the hand can take, or holding it
  Pan,      // dragging the plane
};

// A preview of a tool in board pixels: the line from the first point to the
// pointer, the circle being made, or the protractor's sector (radius 20).
struct TGeoPreview {
  enum TKind : std::uint8_t { None, Line, Circle, Sector } Kind = None;
  int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, X3 = 0, Y3 = 0;  // line ends; centre; vertex and sides
  int Radius = 0;
};

// What the tools ask of the board that shows them.
class TGeoInputHost {
 public:
  virtual ~TGeoInputHost() = default;
  // The board's size and mapping at this moment.
  virtual TGeoView View() const = 0;
  // The picture changed (a new object, marks, hover, highlights).
  virtual void Redraw() {}
  // A drag step moved the held point: only it and what follows it changed.
  virtual void DragStep() { Redraw(); }
  virtual void ShowHint(const std::string& /*hint*/) {}
  virtual void SetPointerLook(TPointerLook /*look*/) {}
  // The tool's cursor, when the tool changes.
  virtual void ToolChanged(int /*tool*/) {}
  // A new point was placed elsewhere than the pointer: the pointer jumps
  // onto it (board pixels).
  virtual void MovePointer(int /*px*/, int /*py*/) {}
  // The zoom tools zoom while the button is held.
  virtual void StartZoom() {}
  virtual void StopZoom() {}
  // Show this preview in place of the one shown; take the shown one away.
  virtual void ShowPreview(const TGeoPreview& /*preview*/) {}
  virtual void ErasePreview() {}
  // The preview's inputs left the board while a document operation runs:
  // draw nothing now, the next picture comes without the preview.
  virtual void DropPreview() {}
  // The naming pen's input box ("Ввод", "Введи имя:"): false when cancelled.
  // It may run an event loop. Texts in the code page.
  virtual bool EnterName(const std::string& /*current*/, std::string& /*answer*/) { return false; }
  // A tool changed the construction without adding an object: a name, a
  // colour, an erased object, a moved point or plane.
  virtual void Changed() {}
  // A drag ended that moved a point or the plane (told before Changed).
  virtual void Moved(const TGeoMove& /*move*/) {}
};

class TGeoInput {
 public:
  TGeoInput(TGeoDocument& doc, TGeoInputHost& host) : FDoc(doc), FHost(host) {}
  TGeoInput(const TGeoInput&) = delete;
  TGeoInput& operator=(const TGeoInput&) = delete;

  // Settings of the rotation and homothety tools.
  double RotationAngle = 45;
  double HomothetyCoefficient = 0.5;

  // --- the tool ---
  std::uint8_t Tool() const { return FTool; }
  std::uint8_t ClickStage() const { return FClickStage; }
  // Chooses a tool: marks cleared, an open polygon dropped, a sequence ended,
  // the cursor and the hint set.
  void SetTool(int code);
  // The status hint of the tool (code page); the host hears of changes.
  const std::string& Hint() const { return FHint; }

  // --- the mouse, in board pixels ---
  void Press(TMouseButton button, int px, int py);
  // `buttons`: the set of buttons held.
  void Move(std::uint8_t buttons, int px, int py);
  void Release(TMouseButton button, int px, int py);
  // Whether the right button drags the plane (then the board keeps the move
  // to itself).
  bool RightPanning() const { return FRightPan; }
  // The point the hand tool holds while a drag runs, else nullptr.
  TPoint* Dragged() const { return FDragged; }

  // --- the document's news ---
  // The object left the board (undone or about to be freed): every pointer
  // to it is dropped; a sequence that held it as an input starts over.
  void LeftBoard(const TGeo& obj);

  // --- what lies under the mouse (world coordinates) ---
  TPoint* Hovered() const { return FHovered; }
  TFigure* Highlight1() const { return FHighlight1; }
  TFigure* Highlight2() const { return FHighlight2; }
  TFigure* RegionUnder() const { return FRegionUnder; }
  void UpdateHovered(double x, double y);
  void UpdateHighlights(double x, double y);
  void UpdateRegionUnder(double x, double y);
  // The topmost visible polygon whose screen polygon holds the pixel, or disc
  // whose centre is nearer than its radius to the pixel's world position.
  TFigure* FindRegionAt(int px, int py) const;
  // The nearest visible point within the hit tolerance (of equally near ones
  // the later), leaving out `skip`.
  TPoint* PointAt(double x, double y, const TPoint* skip = nullptr) const;
  // "0" and "1" for the visible discs and polygons in list order: whether the
  // position lies in each.
  std::string SignatureAt(double x, double y) const;

 private:
  // Where a new point goes: the intersection of two highlighted curves, a
  // grid node, the nearest point of a highlighted curve, or a region.
  struct TPlacement {
    double X = 0, Y = 0;
    TFigure* Parent1 = nullptr;
    TFigure* Parent2 = nullptr;
    int RootNo = 0;
  };

  // GeoInput.cpp
  void SetHint(const std::string& hint);
  void EndSequence();
  void DropSequence();
  void Pan(int px, int py);
  TPlacement PlaceNewPoint(int px, int py);
  // The hovered point, or a new point at the placement.
  TPoint* TakePoint(const TPlacement& place);
  void UpdatePreview(int px, int py);
  void ReleaseDraggedPoint(double x, double y);
  // A pan begins, and one that ends tells the host when the plane moved.
  void StartPan(int px, int py);
  void EndPan();
  void SetHighlights(TFigure* h1, TFigure* h2);

  // GeoInputSteps.cpp
  void ToolStep(int px, int py, const TPlacement& place);
  void HandStep(int px, int py);
  void TwoClickStep(const TPlacement& place);
  void CompassStep(const TPlacement& place);
  void ArcStep();
  void PolygonStep();
  void DiscStep();
  void RulerStep();
  void ProtractorStep();
  void AreaStep(int px, int py);
  void TransformStep();
  void MidpointStep();
  void PointLineStep();
  void BisectorStep();
  void BrushStep(int px, int py);
  void NamingPenStep();
  void MarkerStep(int px, int py);
  void EraserStep(int px, int py);

  TGeoDocument& FDoc;
  TGeoInputHost& FHost;

  TPoint* FHovered = nullptr;
  TFigure* FHighlight1 = nullptr;
  TFigure* FHighlight2 = nullptr;
  TFigure* FRegionUnder = nullptr;

  std::uint8_t FTool = tcHand;
  std::uint8_t FClickStage = csIdle;
  std::string FHint;
  // The pending inputs of a click sequence.
  TPoint* FFirstPoint = nullptr;
  TPoint* FRadiusStart = nullptr;
  TPoint* FRadiusEnd = nullptr;
  TPolygon* FPolygon = nullptr;
  TPoint* FDragged = nullptr;  // the point the hand tool holds
  double FDragFromX = 0, FDragFromY = 0;  // where it was taken
  int FLastX = 0, FLastY = 0;  // last position of a pan
  double FPanFromX = 0, FPanFromY = 0;  // the plane's centre when the pan began
  bool FRightPan = false;
};

}  // namespace vx::geo
