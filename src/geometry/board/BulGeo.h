// TBulGeo: the drawing board of the plane-geometry exercise. A widget that
// owns the construction document and shows it on a world plane with an
// optional grid and axes: it redraws the whole picture into an off-screen
// bitmap that the paint event copies in one piece, makes marked objects
// blink, finds the point, curves and region under the mouse, and runs the
// construction tools (GeoTools.h) on the mouse. After the board has acted on
// a mouse press, move or release it passes it on through its signals.
//
// Files: BulGeo.cpp (view, drawing, timers, the document's host),
// BulGeoHit.cpp (hover, highlights and regions under the mouse),
// GeoTools.cpp (tool choice, the mouse, new points, previews) and
// GeoToolSteps.cpp (each tool's own step).
#pragma once
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "geometry/model/GeoDocument.h"
#include "geometry/board/GeoDraw.h"
#include "geometry/board/GeoTools.h"
#include "platform/Canvas.h"

class QTimer;

namespace vx::geo {

class TTextBatch;

class TBulGeo : public QWidget, public TGeoHost {
  Q_OBJECT

 public:
  explicit TBulGeo(QWidget* parent = nullptr);
  ~TBulGeo() override;

  // --- the construction ---
  TGeoDocument& Document() { return FDoc; }
  const TGeoDocument& Document() const { return FDoc; }

  // --- view settings ---
  double Scale() const { return FDoc.Scale(); }
  double CenterX() const { return FDoc.CenterX(); }
  double CenterY() const { return FDoc.CenterY(); }
  double GridStep() const { return FDoc.GridStep(); }
  double HitTol() const { return FDoc.HitTol(); }
  // A new scale (a positive number): grid step, hit tolerance, Redraw.
  void SetScale(double scale) { FDoc.SetScale(scale); }
  // The world point shown at the centre of the board; Redraw when it moved.
  void SetCenter(double x, double y) { FDoc.SetCenter(x, y); }
  // Zooms by `factor` keeping the world point under the pixel (px, py) there.
  void ZoomAt(double factor, double px, double py);
  bool ShowGrid() const { return FDoc.ShowGrid; }
  bool ShowAxes() const { return FDoc.ShowAxes; }
  void SetShowGrid(bool on);
  void SetShowAxes(bool on);
  // The control's colour; the board erases, blinks and hides points with it.
  TColor Color() const { return FColor; }
  void SetColor(TColor colour);
  TColor BackColour() const { return FColor; }
  TColor GridColour = DefaultGridColour;
  // The board canvas's drawing state: the pen's width is the width of every
  // line (the form's "Толщина линии"), the font that of every text.
  TPen Pen;
  TBrush Brush;
  TFont Font;
  // Whether the sounds of steps brought back by redo are played (a board
  // that only makes a picture keeps quiet).
  bool PlaySounds = true;
  // Settings of the rotation and homothety tools.
  double RotationAngle = 45;
  double HomothetyCoefficient = 0.5;

  // --- mapping (pixels of the board <-> world, y up) ---
  TGeoView View() const;
  double ScreenToWorldX(double px) const { return View().ScreenToWorldX(px); }
  double ScreenToWorldY(double py) const { return View().ScreenToWorldY(py); }
  int WorldToScreenX(double x) const { return View().WorldToScreenX(x); }
  int WorldToScreenY(double y) const { return View().WorldToScreenY(y); }

  // --- drawing ---
  // The whole picture, off-screen, then shown in one piece.
  void Redraw() override;
  // The picture as it is shown (a redraw that is due is done first).
  const TBitmap& Picture();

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

  // --- timers ---
  int BlinkTag() const { return FBlinkTag; }
  // One tick of the blink timer: the marked objects take their other look.
  void BlinkTick();
  QTimer* BlinkTimer() const { return FBlinkTimer; }
  // One tick of the zoom timer, which runs while a zoom tool is pressed:
  // the scale grows or shrinks by 1.1.
  void ZoomTick();
  QTimer* ZoomTimer() const { return FZoomTimer; }

  // --- tools (GeoTools.cpp) ---
  std::uint8_t Tool() const { return FTool; }
  std::uint8_t ClickStage() const { return FClickStage; }
  // Chooses a tool: marks cleared, an open polygon dropped, a sequence ended,
  // the board's cursor and the hint set.
  void SetTool(int code);
  // The status hint of the tool (code page); HintChanged tells of changes.
  const std::string& Hint() const { return FHint; }
  // The mouse as the board handles it (pixel positions).
  void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int px, int py);
  void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int px, int py);
  void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int px, int py);
  // The naming pen's input box ("Ввод", "Введи имя:"): false when cancelled.
  // Replaceable, e.g. by tests; texts in the code page.
  std::function<bool(const std::string& current, std::string& answer)> AskName;

  // --- what the document asks of its board ---
  void RedrawObject(TGeo& obj) override;
  void Forget(TGeo& obj) override;
  void PlayWaveAndWait(const std::string& path) override;
  void BeginBusy(bool hideBoard) override;
  void EndBusy() override;
  // Emits MessageShown; with nobody listening, a message box.
  void ShowMessage(const std::string& text) override;

 signals:
  void HintChanged(const QString& hint);
  void MessageShown(const QString& text);
  // The mouse, after the board has acted on it.
  void MousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
  void MouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint pos);
  void MouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // A preview of a tool, drawn in exclusive-or so that drawing it again
  // removes it.
  struct TPreview {
    enum TKind { None, Line, Circle, Sector } Kind = None;
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, X3 = 0, Y3 = 0;  // line ends; centre; vertex and sides
    int Radius = 0;
  };

  void DrawPicture();
  TGeoLook Look() const;
  // Drops pointers to objects that left the board (undone).
  void DropStale();
  void SetHighlights(TFigure* h1, TFigure* h2);

  // GeoTools.cpp
  void ToolPress(Qt::MouseButton button, int px, int py);
  void ToolMove(Qt::MouseButtons buttons, int px, int py);
  void ToolRelease(Qt::MouseButton button, int px, int py);
  void SetHint(const std::string& hint);
  void EndSequence();
  void Pan(int px, int py);
  // Where a new point goes: the intersection of two highlighted curves, a
  // grid node, the nearest point of a highlighted curve, or a region.
  struct TPlacement {
    double X = 0, Y = 0;
    TFigure* Parent1 = nullptr;
    TFigure* Parent2 = nullptr;
    int RootNo = 0;
  };
  TPlacement PlaceNewPoint(int px, int py);
  // The hovered point, or a new point at the placement.
  TPoint* TakePoint(const TPlacement& place);
  void ShowPreview(const TPreview& preview);
  void ErasePreview();
  void DrawPreview();
  void UpdatePreview(int px, int py);
  void ReleaseDraggedPoint(double x, double y);

  // GeoToolSteps.cpp
  void ToolStep(int px, int py, const TPlacement& place);
  void TwoClickStep(const TPlacement& place);
  void CompassStep(const TPlacement& place);
  void ArcStep();
  void PolygonStep();
  void DiscStep();
  void RulerStep();
  void ProtractorStep();
  void TransformStep();
  void PointLineStep();
  void BisectorStep();
  void BrushStep(int px, int py);
  void NamingPenStep();
  void MarkerStep(int px, int py);
  void EraserStep(int px, int py);
  void ToggleMark(TGeo& obj);

  TGeoDocument FDoc;
  TBitmap FScreen;  // what the board shows
  std::unique_ptr<TTextBatch> FTexts;  // names and values, kept from picture to picture
  TColor FColor = clWhite;
  bool FDirty = false;  // a redraw is due
  int FBusy = 0;        // a load or save runs: nothing is drawn
  int FBlinkTag = 0;
  QTimer* FBlinkTimer = nullptr;
  QTimer* FZoomTimer = nullptr;

  TPoint* FHovered = nullptr;
  TFigure* FHighlight1 = nullptr;
  TFigure* FHighlight2 = nullptr;
  TFigure* FRegionUnder = nullptr;

  std::uint8_t FTool = tcHand;
  std::uint8_t FClickStage = csIdle;
  std::string FHint;
  // The pending inputs of a click sequence, held per board.
  TPoint* FFirstPoint = nullptr;
  TPoint* FRadiusStart = nullptr;
  TPoint* FRadiusEnd = nullptr;
  TPolygon* FPolygon = nullptr;
  TPoint* FDragged = nullptr;  // the point the hand tool holds
  int FLastX = 0, FLastY = 0;  // last position of a pan
  bool FRightPan = false;
  TPreview FPreview;
  bool FPreviewShown = false;
  bool FPreviewSpoilt = false;  // drawn over since: remove it by a redraw
};

}  // namespace vx::geo
