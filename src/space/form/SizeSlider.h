// A size slider a hand can set exactly: the arrow keys step by 1 and Page Up
// and Page Down by 10 (it takes the focus when clicked), and a drag with
// Shift held moves ten times slower than the pointer (a slider of 500 values
// on 200 pixels otherwise moves about 2.5 a pixel). Without Shift a drag
// moves the value with the pointer, as any slider's.
#pragma once
#include <QSlider>

namespace vx::space {

class TSizeSlider : public QSlider {
 public:
  explicit TSizeSlider(QWidget* parent = nullptr);

  // Values a pixel of the pointer moves: (range) / (groove length), a tenth
  // of it with Shift.
  double ValuesPerPixel(bool fine) const;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  // The drag in progress: where the value stood at the anchor and where the
  // pointer was then; a change of Shift sets a new anchor.
  bool FDragging = false;
  bool FFine = false;
  double FAnchorX = 0;
  int FAnchorValue = 0;
};

}  // namespace vx::space
