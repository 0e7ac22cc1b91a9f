/*
 * Turns board pieces into polygons, joins them into one figure and lists the ways that figure may
 * be laid onto another. PiecePolygon gives either a checked polygon or an empty one, which UnionOf
 * skips; CandidatePlacements compares two figures by centroid and side directions, and Place
 * carries out one placement. The functions share no state and leave their arguments unchanged.
 */
#include "polygons/model/TngShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Errors.h"
#include "platform/Text.h"

namespace vx::tng {

namespace {

// Turns beyond this many are not tried: a figure with more sides of the
// longest length than that is near a circle, and the first ones suffice.
constexpr std::size_t kMaxTurns = 48;

struct TSide {
  double Length, Direction;
};

// The sides of every outer ring of a shape, after merging nearly straight
// corners.
std::vector<TSide> Sides(const TShape& shape, double tolerance) {
  TShape simple;
  bg::simplify(shape, simple, tolerance / 2);
  std::vector<TSide> sides;
  for (const TShapePolygon& poly : simple) {
    const auto& ring = poly.outer();
    // The ring is closed, its last point repeating the first, so this also visits the closing
    // side: a square has 5 points and gives 4 sides.
    for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
      const double dx = ring[i + 1].x() - ring[i].x(), dy = ring[i + 1].y() - ring[i].y();
      const double len = std::hypot(dx, dy);
      if (len > 0) sides.push_back({len, std::atan2(dy, dx)});
    }
  }
  return sides;
}

TShapePoint Centroid(const TShape& shape) {
  TShapePoint c(0, 0);
  // bg::centroid throws on an empty geometry, so a shape without area gets the origin instead.
  if (bg::area(shape) > 0) bg::centroid(shape, c);
  return c;
}

}  // namespace

TShapePolygon PiecePolygon(const TPart& piece, const std::string& what, double dx, double dy) {
  TShapePolygon poly;
  for (int i = 0; i < piece.Count; ++i)
    bg::append(poly.outer(), TShapePoint(piece.Points[i].X + dx, piece.Points[i].Y + dy));
  if (piece.Count < 3) return {};
  for (const TShapePoint& p : poly.outer())
    if (!std::isfinite(p.x()) || !std::isfinite(p.y())) throw EInOutError(what + Cp(": вершина вне доски."));
  bg::correct(poly);
  // Written as a negation so that an area that is not a number is rejected along with zero.
  if (!(std::abs(bg::area(poly)) > 0)) return {};
  std::string why;
  if (!bg::is_valid(poly, why)) {
    // Repeated vertices are harmless; sides that cross are not.
    TShapePolygon unique = poly;
    bg::unique(unique);
    if (!bg::is_valid(unique)) throw EInOutError(what + Cp(": стороны фигуры пересекаются."));
    return unique;
  }
  return poly;
}

TShapeBox BoxOf(const TShapePolygon& poly) {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // The first point sets all four bounds; starting from the zeros would stretch the box to the
  // origin. An empty polygon gives a box of no size at (0, 0).
  bool first = true;
  for (const TShapePoint& p : poly.outer()) {
    x0 = first ? p.x() : std::min(x0, p.x());
    y0 = first ? p.y() : std::min(y0, p.y());
    x1 = first ? p.x() : std::max(x1, p.x());
    y1 = first ? p.y() : std::max(y1, p.y());
    first = false;
  }
  return TShapeBox(TShapePoint(x0, y0), TShapePoint(x1, y1));
}

TShape UnionOf(const std::vector<TShapePolygon>& pieces) {
  std::vector<TShape> level;
  level.reserve(pieces.size());
  for (const TShapePolygon& p : pieces)
    if (!p.outer().empty()) level.push_back(TShape{p});
  if (level.empty()) return {};
  // Each round joins neighbours in pairs and carries an odd last one over, so 5 shapes become 3,
  // then 2, then 1.
  while (level.size() > 1) {
    std::vector<TShape> next;
    next.reserve(level.size() / 2 + 1);
    for (std::size_t i = 0; i + 1 < level.size(); i += 2) {
      TShape joined;
      bg::union_(level[i], level[i + 1], joined);
      next.push_back(std::move(joined));
    }
    if (level.size() % 2) next.push_back(std::move(level.back()));
    level = std::move(next);
  }
  return std::move(level.front());
}

TShape Place(const TShape& shape, const TPlacement& placement) {
  const double c = std::cos(placement.Angle), s = std::sin(placement.Angle);
  const auto move = [&](TShapePoint& p) {
    // The order matters: shift, mirror, turn, shift. With From (1, 0), To (5, 5), a quarter turn
    // and Mirrored, (3, 0) goes to (2, 0), (-2, 0), (0, -2) and ends at (5, 3).
    double x = p.x() - placement.From.x(), y = p.y() - placement.From.y();
    if (placement.Mirrored) x = -x;
    p = TShapePoint(c * x - s * y + placement.To.x(), s * x + c * y + placement.To.y());
  };
  TShape out = shape;
  for (TShapePolygon& poly : out) {
    for (TShapePoint& p : poly.outer()) move(p);
    for (auto& inner : poly.inners())
      for (TShapePoint& p : inner) move(p);
  }
  // A mirror image reverses every ring's direction.
  if (placement.Mirrored) bg::correct(out);
  return out;
}

std::vector<TPlacement> CandidatePlacements(const TShape& figure, const TShape& target, double tolerance) {
  const TShapePoint from = Centroid(figure), to = Centroid(target);
  std::vector<TPlacement> out{{from, to, 0, false}};
  const std::vector<TSide> targetSides = Sides(target, tolerance);
  if (targetSides.empty()) return out;
  const TSide longest =
      *std::max_element(targetSides.begin(), targetSides.end(),
                        [](const TSide& a, const TSide& b) { return a.Length < b.Length; });
  for (const TSide& side : Sides(figure, tolerance)) {
    if (std::abs(side.Length - longest.Length) > tolerance) continue;
    // The side may run either way along the longest one; after the mirror
    // image x -> -x its direction d becomes pi - d.
    for (double half : {0.0, std::numbers::pi}) {
      out.push_back({from, to, longest.Direction - side.Direction + half, false});
      // Turning the mirrored direction pi - d by longest + d + half gives longest + pi + half,
      // which lies along the longest side for both values of half.
      out.push_back({from, to, longest.Direction + side.Direction + half, true});
    }
    // The list starts with 1 entry and gains 4 per matching side, so it reaches 193 and stops
    // after the 48th.
    if (out.size() > 4 * kMaxTurns) break;
  }
  out.push_back({from, to, 0, true});
  return out;
}

}  // namespace vx::tng
