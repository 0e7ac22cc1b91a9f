// Regions of the canvas: rectangles, ellipses and polygons combined with
// each other, on a QRegion.
#include "platform/CanvasImpl.h"

TRegion::TRegion() : FImpl(std::make_unique<Impl>()) {}
TRegion::TRegion(const TRegion& o) : FImpl(std::make_unique<Impl>(*o.FImpl)) {}
TRegion& TRegion::operator=(const TRegion& o) {
  *FImpl = *o.FImpl;
  return *this;
}
// Moving leaves the source without an Impl: after that it may only be destroyed or move-assigned,
// since the other methods, copy assignment included, dereference FImpl.
TRegion::TRegion(TRegion&& o) noexcept : FImpl(std::move(o.FImpl)) {}
TRegion& TRegion::operator=(TRegion&& o) noexcept {
  FImpl = std::move(o.FImpl);
  return *this;
}
TRegion::~TRegion() = default;

TRegion TRegion::Rect(const TIntRect& r) {
  TRegion g;
  g.FImpl->r = QRegion(r.Left, r.Top, r.Width(), r.Height());
  return g;
}

TRegion TRegion::Ellipse(const TIntRect& r) {
  TRegion g;
  g.FImpl->r = QRegion(r.Left, r.Top, r.Width(), r.Height(), QRegion::Ellipse);
  return g;
}

TRegion TRegion::Polygon(const std::vector<TIntPoint>& pts, TFillMode mode) {
  TRegion g;
  QPolygon poly;
  for (const auto& p : pts) poly << QPoint(p.X, p.Y);
  // The mode matters where the outline crosses itself: Winding fills the middle of a five-pointed
  // star drawn in one stroke, the other rule leaves it out.
  g.FImpl->r = QRegion(poly, mode == TFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
  return g;
}

// The result replaces this region and the other stays as it was, unless both are the same object:
// Xor and Diff with itself leave it empty.
void TRegion::Combine(const TRegion& o, TRegionOp op) {
  switch (op) {
    case TRegionOp::And: FImpl->r &= o.FImpl->r; break;
    case TRegionOp::Or: FImpl->r |= o.FImpl->r; break;
    case TRegionOp::Xor: FImpl->r ^= o.FImpl->r; break;
    case TRegionOp::Diff: FImpl->r -= o.FImpl->r; break;
    case TRegionOp::Copy: FImpl->r = o.FImpl->r; break;
  }
}

void TRegion::Offset(int dx, int dy) { FImpl->r.translate(dx, dy); }
bool TRegion::Contains(int x, int y) const { return FImpl->r.contains(QPoint(x, y)); }
bool TRegion::IsEmpty() const { return FImpl->r.isEmpty(); }
TIntRect TRegion::Bounds() const {
  QRect b = FImpl->r.boundingRect();
  // Right and bottom are one past the last pixel, whereas QRect::right() is the last pixel itself:
  // left 10 and width 5 give 15, not 14. An empty region gives all zeros.
  return {b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
}
bool TRegion::operator==(const TRegion& o) const { return FImpl->r == o.FImpl->r; }

namespace vx {

QRegion RegionOf(const TRegion& r) { return r.Internals().r; }

}  // namespace vx
