// TBulGeo: the drawing board of the plane-geometry exercise. A widget that
// owns the construction document and shows it on a world plane with an
// optional grid and axes: it redraws the whole picture into an off-screen
// bitmap that the paint event copies in one piece and makes marked objects
// blink. The construction tools are the input state machine of the model
// (geometry/model/GeoInput.h): the board passes it the mouse and draws what
// it asks for (previews in exclusive-or, the cursor). After the board has
// acted on a mouse press, move or release it passes it on through its
// signals.
//
// Files: BulGeo.cpp (view, drawing, timers, the document's host) and
// GeoTools.cpp (the tools' cursors, the mouse, the previews).
#pragma once
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "geometry/board/GeoDraw.h"
#include "geometry/board/ToolCursor.h"
#include "geometry/model/GeoDocument.h"
#include "geometry/model/GeoInput.h"
#include "platform/Canvas.h"

class QTimer;

namespace vx::geo {

class TTextBatch;
class TDragPicture;
struct TBoardDrawing;

class TBulGeo : public QWidget, public TGeoHost, private TGeoInputHost {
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
  TColor GridColour = DefaultGridColour;
  // The board canvas's drawing state: the pen's width is the width of every
  // line (the form's "Толщина линии"), the font that of every text.
  TPen Pen;
  TBrush Brush;
  TFont Font;
  // Whether the sounds of steps brought back by redo are played (a board
  // that only makes a picture keeps quiet).
  bool PlaySounds = true;
  // The tools' state machine (the tool, its inputs, what lies under the
  // mouse); the settings of the rotation and homothety tools are there.
  TGeoInput& Input() { return FInput; }
  const TGeoInput& Input() const { return FInput; }

  // --- mapping (pixels of the board <-> world, y up) ---
  TGeoView View() const override;
  double ScreenToWorldX(double px) const { return View().ScreenToWorldX(px); }
  double ScreenToWorldY(double py) const { return View().ScreenToWorldY(py); }
  int WorldToScreenX(double x) const { return View().WorldToScreenX(x); }
  int WorldToScreenY(double y) const { return View().WorldToScreenY(y); }

  // --- drawing ---
  // The whole picture, off-screen, then shown in one piece.
  void Redraw() override;
  // A drag step: the picture of what stays while the point is held, with
  // what follows it drawn over (GeoDragPicture.h).
  void DragStep() override;
  // The picture as it is shown (a redraw that is due is done first).
  const TBitmap& Picture();

  // --- what lies under the mouse (the tools' machine) ---
  TPoint* Hovered() const { return FInput.Hovered(); }
  TFigure* Highlight1() const { return FInput.Highlight1(); }
  TFigure* Highlight2() const { return FInput.Highlight2(); }
  TPoint* PointAt(double x, double y, const TPoint* skip = nullptr) const { return FInput.PointAt(x, y, skip); }
  std::string SignatureAt(double x, double y) const { return FInput.SignatureAt(x, y); }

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
  std::uint8_t Tool() const { return FInput.Tool(); }
  std::uint8_t ClickStage() const { return FInput.ClickStage(); }
  // Chooses a tool (TGeoInput::SetTool): the board's cursor follows.
  void SetTool(int code) { FInput.SetTool(code); }
  // The status hint of the tool (code page); HintChanged tells of changes.
  const std::string& Hint() const { return FInput.Hint(); }
  // The mouse as the board handles it (pixel positions). The refusals of the
  // constructions are shown as messages.
  void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int px, int py);
  void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int px, int py);
  void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int px, int py);
  // The naming pen's input box ("Ввод", "Введи имя:"): false when cancelled.
  // Replaceable, e.g. by tests; texts in the code page.
  std::function<bool(const std::string& current, std::string& answer)> AskName;

  // --- what the document asks of its board ---
  void RedrawObject(TGeo& obj) override;
  void LeftBoard(TGeo& obj) override;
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
  // A tool changed the construction without adding an object (a name, a
  // colour, an erased object, a drag).
  void Edited();
  // A drag moved a point or the plane (before Edited).
  void Dragged(const vx::geo::TGeoMove& move);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The whole picture, or with `dragStep` the picture of a drag step.
  void DrawPicture(bool dragStep = false);
  TGeoLook Look() const;
  TBoardDrawing Drawing() const;

  // What the tools ask of the board (GeoTools.cpp).
  void ShowHint(const std::string& hint) override;
  void SetPointerLook(TPointerLook look) override;
  void ToolChanged(int tool) override;
  void MovePointer(int px, int py) override;
  void StartZoom() override;
  void StopZoom() override;
  void ShowPreview(const TGeoPreview& preview) override;
  void ErasePreview() override;
  void DropPreview() override;
  bool EnterName(const std::string& current, std::string& answer) override;
  void Changed() override;
  void Moved(const TGeoMove& move) override;
  void DrawPreview();

  TGeoDocument FDoc;
  TBitmap FScreen;  // what the board shows
  std::unique_ptr<TTextBatch> FTexts;  // names and values, kept from picture to picture
  std::unique_ptr<TDragPicture> FDrag;  // what stays while a point is dragged
  TColor FColor = clWhite;
  bool FDirty = false;  // a redraw is due
  int FBusy = 0;        // a load or save runs: nothing is drawn
  int FBlinkTag = 0;
  QTimer* FBlinkTimer = nullptr;
  QTimer* FZoomTimer = nullptr;

  TGeoInput FInput{FDoc, *this};
  TGeoPreview FPreview;
  bool FPreviewShown = false;
  bool FPreviewSpoilt = false;  // drawn over since: remove it by a redraw
};

}  // namespace vx::geo
