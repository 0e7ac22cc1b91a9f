// An offscreen board of the size the exercise form gives it, driven with
// synthetic mouse events, and helpers to read its picture.
#pragma once
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "geometry/board/BulGeo.h"
#include "geometry/model/GeoFile.h"
#include "platform/QtText.h"
#include "platform/Text.h"

namespace vx::geo::test {

inline std::string BoardData(const std::string& name) {
  return std::string(VEXLO_TEST_DATA) + "/geometry_board/" + name;
}

class BoardTest : public ::testing::Test {
 protected:
  static constexpr int W = 862, H = 580;

  void SetUp() override {
    board = std::make_unique<TBulGeo>();
    board->resize(W, H);
    board->BlinkTimer()->stop();  // ticks are driven by the tests
    QObject::connect(board.get(), &TBulGeo::MessageShown,
                     [this](const QString& text) { messages.push_back(FromQString(text)); });
  }

  TGeoDocument& doc() { return board->Document(); }

  // Pixel positions of world points.
  int SX(double x) const { return board->WorldToScreenX(x); }
  int SY(double y) const { return board->WorldToScreenY(y); }

  void Send(QEvent::Type type, int px, int py, Qt::MouseButton button, Qt::MouseButtons buttons,
            Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QPointF local(px, py);
    QMouseEvent event(type, local, board->mapToGlobal(local), button, buttons, mods);
    QCoreApplication::sendEvent(board.get(), &event);
  }
  // A move with no button held: hover and highlights follow.
  void Hover(int px, int py) { Send(QEvent::MouseMove, px, py, Qt::NoButton, Qt::NoButton); }
  void Press(int px, int py, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    Send(QEvent::MouseButtonPress, px, py, b, b, mods);
  }
  void Drag(int px, int py, Qt::MouseButton b = Qt::LeftButton) { Send(QEvent::MouseMove, px, py, Qt::NoButton, b); }
  void Release(int px, int py, Qt::MouseButton b = Qt::LeftButton) {
    Send(QEvent::MouseButtonRelease, px, py, b, Qt::NoButton);
  }
  // Moves there, presses and releases, as a pupil clicks.
  void Click(int px, int py) {
    Hover(px, py);
    Press(px, py);
    Release(px, py);
  }
  void ClickWorld(double x, double y) { Click(SX(x), SY(y)); }

  TColor Pixel(int px, int py) { return board->Picture().Pixel(px, py); }
  TColor PixelAt(double x, double y) { return Pixel(SX(x), SY(y)); }
  // Whether any pixel within `radius` of (px, py) has the colour.
  bool ColourNear(int px, int py, TColor c, int radius = 1) {
    for (int dy = -radius; dy <= radius; ++dy)
      for (int dx = -radius; dx <= radius; ++dx)
        if (Pixel(px + dx, py + dy) == c) return true;
    return false;
  }
  // Count of pixels of a colour in a rectangle.
  int CountColour(int x1, int y1, int x2, int y2, TColor c) {
    int n = 0;
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x)
        if (Pixel(x, y) == c) ++n;
    return n;
  }
  // A copy of the picture's pixels, for comparing two moments.
  std::vector<TColor> Snapshot() {
    const TBitmap& b = board->Picture();
    std::vector<TColor> out;
    out.reserve(std::size_t(b.Width()) * b.Height());
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x) out.push_back(b.Pixel(x, y));
    return out;
  }

  template <class T>
  T* Last() {
    return dynamic_cast<T*>(doc().Objects().back());
  }
  template <class T>
  int Count() {
    int n = 0;
    for (TGeo* obj : doc().Objects())
      if (dynamic_cast<T*>(obj)) ++n;
    return n;
  }

  std::unique_ptr<TBulGeo> board;
  std::vector<std::string> messages;
};

}  // namespace vx::geo::test
