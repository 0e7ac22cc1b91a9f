/*
 * Turns the touch events of one board into mouse events and zoom calls. The constructor installs
 * the object as the board's event filter, and eventFilter moves FState between Idle, Waiting,
 * Dragging and Pinching as fingers land, move and lift. Mouse delivers each made-up event to the
 * board before it returns and notes its position in FLast, which later serves to skip repeated
 * moves and to end a cancelled drag.
 */
#include "platform/QtTouch.h"

#include <QApplication>
#include <QLineF>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QWidget>

#include <cmath>

namespace vx {
namespace {

// How far a finger moves before it drags (a tap wobbles a little).
constexpr double kSlop = 6;

bool IsTouch(QEvent::Type t) {
  return t == QEvent::TouchBegin || t == QEvent::TouchUpdate || t == QEvent::TouchEnd || t == QEvent::TouchCancel;
}

}  // namespace

TTouchBoard::TTouchBoard(QWidget* board, TZoom zoom) : QObject(board), FBoard(board), FZoom(std::move(zoom)) {
  board->setAttribute(Qt::WA_AcceptTouchEvents);
  board->installEventFilter(this);
}

void TTouchBoard::Mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
  QMouseEvent e(type, at, FBoard->mapToGlobal(at), button, buttons, QApplication::keyboardModifiers());
  // The event passes through this same filter, which lets it by because it is not a touch.
  QApplication::sendEvent(FBoard, &e);
  FLast = at;
}

bool TTouchBoard::eventFilter(QObject* watched, QEvent* e) {
  if (watched != FBoard || !IsTouch(e->type())) return false;
  auto* touch = static_cast<QTouchEvent*>(e);
  // Accepting the touch keeps Qt from making mouse events of its own from it.
  e->accept();
  const QList<QEventPoint>& points = touch->points();
  if (e->type() == QEvent::TouchCancel) {
    // Without this release the board would go on as if the button were held. A finger still
    // waiting has sent no press, so it needs none.
    if (FState == TState::Dragging) Mouse(QEvent::MouseButtonRelease, FLast, Qt::LeftButton, Qt::NoButton);
    FState = TState::Idle;
    return true;
  }
  int down = 0;
  // Fingers lifted in this event are still in the list, so they are left out of the count.
  for (const QEventPoint& p : points) down += p.state() == QEventPoint::State::Released ? 0 : 1;

  // Two fingers, unless one of them already drags: a pinch.
  if (FState != TState::Dragging && (down >= 2 || FState == TState::Pinching)) {
    if (down >= 2) {
      const QPointF a = points[0].position(), b = points[1].position();
      const double span = QLineF(a, b).length();
      // The factor is relative to the previous event: a span going from 100 to 120 gives 1.2. The
      // first event of a pinch only records the span.
      if (FState == TState::Pinching && FSpan > 0 && span > 0 && FZoom) FZoom(span / FSpan, (a + b) / 2);
      FSpan = span;
      FState = TState::Pinching;
    }
    if (e->type() == QEvent::TouchEnd) FState = TState::Idle;  // the last finger lifted
    return true;
  }

  // One finger: the mouse.
  const QEventPoint* finger = nullptr;
  for (const QEventPoint& p : points)
    if (FState == TState::Idle || p.id() == FFinger) {
      finger = &p;
      break;
    }
  if (!finger) return true;  // another finger of a drag under way
  const QPointF at = finger->position();
  const bool lifted = finger->state() == QEventPoint::State::Released;
  switch (FState) {
    case TState::Idle:
      FFinger = finger->id();
      FStart = at;
      FState = TState::Waiting;
      Mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);  // the board sees what is under the finger
      // A finger that lands and lifts in one event goes on to the next case, so its tap is not
      // lost.
      if (!lifted) break;
      [[fallthrough]];
    case TState::Waiting:
      if (lifted) {  // a tap: a click where the finger came down
        Mouse(QEvent::MouseButtonPress, FStart, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, FStart, Qt::LeftButton, Qt::NoButton);
        FState = TState::Idle;
      } else if (std::abs(at.x() - FStart.x()) + std::abs(at.y() - FStart.y()) >= kSlop) {
        // The press goes to where the finger landed, not to where it passed the threshold; offsets
        // of 3 and 3 add up to 6 and are enough.
        Mouse(QEvent::MouseButtonPress, FStart, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
        FState = TState::Dragging;
      }
      break;
    case TState::Dragging:
      if (lifted) {
        Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        FState = TState::Idle;
      } else if (at != FLast) {
        Mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
      }
      break;
    case TState::Pinching: break;
  }
  if (e->type() == QEvent::TouchEnd && FState != TState::Dragging) FState = TState::Idle;
  return true;
}

}  // namespace vx
