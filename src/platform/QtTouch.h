// Fingers on a board, for the touch screens and the tablets with a keyboard
// that schools buy. One finger is the mouse's left button: a tap is a click
// and a drag is a drag (the board gets a move to the finger, a press, the
// moves and a release, as from a mouse, so every tool works as it does with
// the mouse); two fingers pinch to zoom the board about their middle. A
// finger's press waits until it moves or lifts, so that a second finger
// landing with it makes a pinch and nothing else; a drag under way keeps to
// its finger. Everything else on the board's form (tool buttons, sliders)
// gets Qt's own touch-to-mouse.
//
//   new vx::TTouchBoard(board, [board](double factor, QPointF at) { board->ZoomAt(factor, at); });
#pragma once
#include <QEvent>
#include <QObject>
#include <QPointF>

#include <functional>

class QWidget;

namespace vx {

class TTouchBoard : public QObject {
  Q_OBJECT
 public:
  // factor > 1 zooms in; `at` is the fingers' middle in the board's pixels.
  using TZoom = std::function<void(double factor, QPointF at)>;
  // Takes the board's touch (and lives as long as the board).
  TTouchBoard(QWidget* board, TZoom zoom);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  enum class TState { Idle, Waiting, Dragging, Pinching };
  void Mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons);
  QWidget* FBoard;
  TZoom FZoom;
  TState FState = TState::Idle;
  int FFinger = -1;  // the finger that is the mouse
  QPointF FStart, FLast;
  double FSpan = 0;  // the distance between the two fingers of a pinch
};

}  // namespace vx
