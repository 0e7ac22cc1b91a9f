// Driving a 3D board (TBulSpa) with mouse events as the window system
// delivers them, and finding where a body shows on it.
#pragma once
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPoint>

#include <optional>

#include "space/board/BulSpa.h"

namespace spacetest {

// One mouse event at board pixel p; `held` is the buttons held after it.
inline void Send(vx::space::TBulSpa* board, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
                 QPoint p) {
  QMouseEvent e(type, QPointF(p), board->mapToGlobal(QPointF(p)), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(board, &e);
}

inline void Press(vx::space::TBulSpa* b, Qt::MouseButton button, QPoint p) {
  Send(b, QEvent::MouseButtonPress, button, button, p);
}
inline void Move(vx::space::TBulSpa* b, Qt::MouseButtons held, QPoint p) {
  Send(b, QEvent::MouseMove, Qt::NoButton, held, p);
}
inline void Release(vx::space::TBulSpa* b, Qt::MouseButton button, QPoint p) {
  Send(b, QEvent::MouseButtonRelease, button, Qt::NoButton, p);
}
inline void Click(vx::space::TBulSpa* b, Qt::MouseButton button, QPoint p) {
  Press(b, button, p);
  Release(b, button, p);
}
// Press at `from`, one move to `to` and the release there.
inline void Drag(vx::space::TBulSpa* b, Qt::MouseButton button, QPoint from, QPoint to) {
  Press(b, button, from);
  Move(b, button, to);
  Release(b, button, to);
}

// A pixel that shows the body with this index, as far inside it as can be
// told cheaply: the one nearest to the middle of all its pixels. None when
// the body shows nowhere.
inline std::optional<QPoint> PixelOf(const vx::space::TBulSpa& board, int index) {
  const auto& r = board.Renderer;
  double sx = 0, sy = 0;
  long long n = 0;
  for (int y = 0; y < r.Height(); ++y)
    for (int x = 0; x < r.Width(); ++x)
      if (r.IndexAt(x, y) == index) sx += x, sy += y, ++n;
  if (n == 0) return std::nullopt;
  const double cx = sx / double(n), cy = sy / double(n);
  std::optional<QPoint> best;
  double bestD = 0;
  for (int y = 0; y < r.Height(); ++y)
    for (int x = 0; x < r.Width(); ++x) {
      if (r.IndexAt(x, y) != index) continue;
      const double d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
      if (!best || d < bestD) best = QPoint(x, y), bestD = d;
    }
  return best;
}

}  // namespace spacetest
