// Regions of the canvas: rectangles, ellipses and polygons combined with
// each other, on a QRegion.
#include "platform/CanvasImpl.h"

TRegion::TRegion() : d_(std::make_unique<Impl>()) {}
TRegion::TRegion(const TRegion& o) : d_(std::make_unique<Impl>(*o.d_)) {}
TRegion& TRegion::operator=(const TRegion& o) {
  *d_ = *o.d_;
  return *this;
}
TRegion::TRegion(TRegion&& o) noexcept : d_(std::move(o.d_)) {}
TRegion& TRegion::operator=(TRegion&& o) noexcept {
  d_ = std::move(o.d_);
  return *this;
}
TRegion::~TRegion() = default;

TRegion TRegion::Rect(const TIntRect& r) {
  TRegion g;
  g.d_->r = QRegion(r.Left, r.Top, r.Width(), r.Height());
  return g;
}

TRegion TRegion::Ellipse(const TIntRect& r) {
  TRegion g;
  g.d_->r = QRegion(r.Left, r.Top, r.Width(), r.Height(), QRegion::Ellipse);
  return g;
}

TRegion TRegion::Polygon(const std::vector<TIntPoint>& pts, TFillMode mode) {
  TRegion g;
  QPolygon poly;
  for (const auto& p : pts) poly << QPoint(p.X, p.Y);
  g.d_->r = QRegion(poly, mode == TFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
  return g;
}

void TRegion::Combine(const TRegion& o, TRegionOp op) {
  switch (op) {
    case TRegionOp::And: d_->r &= o.d_->r; break;
    case TRegionOp::Or: d_->r |= o.d_->r; break;
    case TRegionOp::Xor: d_->r ^= o.d_->r; break;
    case TRegionOp::Diff: d_->r -= o.d_->r; break;
    case TRegionOp::Copy: d_->r = o.d_->r; break;
  }
}

void TRegion::Offset(int dx, int dy) { d_->r.translate(dx, dy); }
bool TRegion::Contains(int x, int y) const { return d_->r.contains(QPoint(x, y)); }
bool TRegion::IsEmpty() const { return d_->r.isEmpty(); }
TIntRect TRegion::Bounds() const {
  QRect b = d_->r.boundingRect();
  return {b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
}
bool TRegion::operator==(const TRegion& o) const { return d_->r == o.d_->r; }

namespace vx {

QRegion RegionOf(const TRegion& r) { return r.impl().r; }

}  // namespace vx
