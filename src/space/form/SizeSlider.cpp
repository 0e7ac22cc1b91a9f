/*
 * Moves the value by the pointer's distance from an anchor, so that Shift can slow a drag. The
 * press sets the anchor, moves are measured from it, and the release ends the drag.
 */
#include "space/form/SizeSlider.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>

namespace vx::space {

TSizeSlider::TSizeSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
  setSingleStep(1);
  setPageStep(10);
  setFocusPolicy(Qt::ClickFocus);
}

double TSizeSlider::ValuesPerPixel(bool fine) const {
  QStyleOptionSlider opt;
  initStyleOption(&opt);
  const QRect handle = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
  // A range of 499 over a 189 pixel groove gives about 2.64 a pixel, 0.264 with Shift; the lower
  // limit of 1 avoids dividing by zero.
  const double groove = std::max(1, width() - handle.width());
  const double perPixel = (maximum() - minimum()) / groove;
  return fine ? perPixel / 10 : perPixel;
}

void TSizeSlider::mousePressEvent(QMouseEvent* e) {
  QSlider::mousePressEvent(e);
  if (e->button() != Qt::LeftButton) return;
  setFocus(Qt::MouseFocusReason);
  FDragging = true;
  FFine = e->modifiers() & Qt::ShiftModifier;
  FAnchorX = e->position().x();
  // Read after the base's press handling, which may already have moved the value.
  FAnchorValue = value();
}

void TSizeSlider::mouseMoveEvent(QMouseEvent* e) {
  if (!FDragging || !(e->buttons() & Qt::LeftButton)) {
    QSlider::mouseMoveEvent(e);
    return;
  }
  const bool fine = e->modifiers() & Qt::ShiftModifier;
  if (fine != FFine) {  // Shift pressed or let go: go on from here
    FFine = fine;
    FAnchorX = e->position().x();
    FAnchorValue = value();
  }
  // Measured from the anchor, not from the last event, so rounding errors do not add up.
  const double moved = (e->position().x() - FAnchorX) * ValuesPerPixel(fine);
  setValue(std::clamp(FAnchorValue + static_cast<int>(std::lround(moved)), minimum(), maximum()));
}

void TSizeSlider::mouseReleaseEvent(QMouseEvent* e) {
  FDragging = false;
  QSlider::mouseReleaseEvent(e);
}

}  // namespace vx::space
