// TBulSpa: the 3D board. A widget that owns a scene of bodies (TSpaceScene)
// and the renderer's buffers (TDepthRenderer), shows the colour buffer, and
// lets the pupil handle the bodies with the mouse in the current mode: move
// (left, hand mode) and turn (right, every mode) a body or the whole scene,
// make a body by dragging, paint, erase, and zoom on a 50 ms timer about the
// pressed point. The demonstration turns the whole scene round y and x.
//
// A board whose Tag is 1 or more leaves the mouse to its form: presses and
// moves only fire the events. The events (MousePressed, MouseMoved,
// MouseReleased) are fired after the board has acted; a release at the press
// point fires none, and on a board with Tag below 1 neither does a move
// without a held button.
//
// Files: BulSpa.cpp (buffers, painting, modes, hints, the demonstration),
// BulSpaMouse.cpp (press, move, release, zoom).
#pragma once
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

#include "space/model/Math3D.h"
#include "space/model/Renderer.h"
#include "space/model/Scene.h"

class QLabel;
class QTimer;

namespace vx::space {

// Board modes besides the body modes 1-8 (the kind codes of the solids).
enum : uint8_t {
  kModeHand = 0,
  kModeFill = 230,
  kModeZoomIn = 231,
  kModeZoomOut = 232,
  kModeEraser = 255,
};

class TBulSpa : public QWidget {
  Q_OBJECT

 public:
  explicit TBulSpa(QWidget* owner = nullptr);
  ~TBulSpa() override;

  // The bodies (Scene.Current is the selected body) and the buffers.
  TSpaceScene Scene;
  TDepthRenderer Renderer;

  int PressX = 0, PressY = 0;  // board pixel of the last press
  int LastX = 0, LastY = 0;    // previous mouse position during a drag
  int CurX = 0, CurY = 0;      // current mouse position (drag transform)
  float PressZ = 0;            // depth under the last press; 0 after a release
  uint16_t HitIndex = TDepthRenderer::kNoBody;  // body under the last press
  TMatrix3D BodyMatrix = TMatrix3D::Identity();  // matrix of the pivot transform
  QTimer* ZoomTimer = nullptr;  // 50 ms while a zoom mode's left button is held
  uint8_t SideCount = 5;        // sides of new pyramids and prisms
  uint32_t PaintColor = 0;      // colour of new bodies and of the fill tool (0x00BBGGRR)
  // Where hints are written (the status bar's last panel); not owned.
  QLabel* StatusBar = nullptr;
  // 1 or more: the mouse goes straight to the form's events.
  int Tag = 0;

  uint8_t Mode() const { return FMode; }
  // Sets the mode, the board's cursor and the mode's hint.
  void SetMode(int mode);
  // Writes text into StatusBar (if any); Hint() keeps the last one.
  void SetHint(const std::string& text);
  const std::string& Hint() const { return FHint; }

  // The background colour (0x00BBGGRR); the next Redraw shows it.
  uint32_t BackgroundColor() const { return Renderer.BackgroundColor; }
  void SetBackgroundColor(uint32_t c) { Renderer.BackgroundColor = c; }

  // Renders the whole scene at the board's size and shows it.
  void Redraw();
  // Frees every body, reads the scene file and redraws; errors (EInOutError)
  // reach the caller, with the bodies read before the error on the board.
  void LoadFromFile(const std::string& path);
  void SaveToFile(const std::string& path) const;
  // The colour buffer as it is shown.
  QImage Picture() const;

  // The mouse as the board handles it, in board pixels.
  void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);
  void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  // One tick of the zoom timer: the pressed body, or the scene, grows by
  // 1.05 (mode 231) or shrinks by 1/1.05 (mode 232) about the pressed point.
  void ZoomStep();
  // Ctrl+wheel and a pinch of two fingers zoom the whole scene by a factor
  // (> 1 in): through OnZoom when the form sets it (its zoom keeps more
  // than the scene), else the scene scaled and redrawn.
  std::function<void(double factor)> OnZoom;
  void Zoom(double factor);

  // Starts turning the whole scene by 360 degrees about y, then about x, in
  // steps of 2 degrees on a timer, until a key or a press of the left or
  // right button on the board stops it (that key or press goes nowhere
  // else; presses elsewhere pass as usual). A call while it runs does
  // nothing. DemonstrationEnded is fired when it ends either way.
  void Demonstrate();
  bool Demonstrating() const;
  void StopDemonstration();

 signals:
  void MousePressed(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
  void MouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, QPoint pos);
  void MouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
  void DemonstrationEnded();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // Ctrl+wheel zooms; the wheel alone goes on to what holds the board.
  void wheelEvent(QWheelEvent* event) override;

 private:
  // The body the last press hit, or none.
  TObject3D* HitBody() const;
  // The pivot of the pivot transform: the pressed model point at PressZ.
  TPoint3D Pivot() const;
  // The rubber line of a body being made: an exclusive-or line on the colour
  // buffer, so that drawing it again removes it.
  void XorLine(int x0, int y0, int x1, int y1);

  class TDemoFilter;
  void DemoStep();

  uint8_t FMode = kModeHand;
  std::string FHint;
  QTimer* FDemoTimer = nullptr;
  TDemoFilter* FDemoFilter = nullptr;  // installed on the application while it runs
  int FDemoStep = 0;
};

}  // namespace vx::space
