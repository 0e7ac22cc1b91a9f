#include "polygons/model/TngCheck.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/model/Criteria.h"
#include "platform/Errors.h"
#include "platform/Text.h"
#include "polygons/model/TngGeometry.h"
#include "polygons/model/TngShapes.h"

namespace vx::tng {

namespace {

// Mosaic copies run from -10 to 10 along each lattice vector, as drawn.
constexpr int kMosaicReach = 10;

std::string PieceName(int index) { return Cp("Фигура ") + std::to_string(index + 1); }

// The sample's figure: its movable pieces, or its fixed ones when it has no
// movable piece (a silhouette drawn by the author).
std::vector<TShapePolygon> FigurePieces(const TTngDoc& sample) {
  const bool anyMovable =
      std::any_of(sample.Parts.begin(), sample.Parts.end(), [](const TPart& p) { return p.Kind == pkMovable; });
  const std::uint8_t kind = anyMovable ? pkMovable : pkFixed;
  std::vector<TShapePolygon> out;
  for (int i = 0; i < sample.Count(); ++i)
    if (sample.Parts[i].Kind == kind) out.push_back(PiecePolygon(sample.Parts[i], PieceName(i)));
  return out;
}

// The pupil's movable pieces, each a polygon of some area.
std::vector<TShapePolygon> MovablePieces(const TTngDoc& pupil, double dx = 0, double dy = 0) {
  std::vector<TShapePolygon> out;
  for (int i = 0; i < pupil.Count(); ++i)
    if (pupil.Parts[i].Kind == pkMovable) {
      TShapePolygon p = PiecePolygon(pupil.Parts[i], PieceName(i), dx, dy);
      if (!p.outer().empty()) out.push_back(std::move(p));
    }
  return out;
}

// In a mosaic the pieces are the copies of the movable pieces over the
// lattice; only the copies that reach the figure's box take part.
std::vector<TShapePolygon> MosaicPieces(const TTngDoc& pupil, const TShapeBox& figureBox) {
  const TLattice lattice = EffectiveLattice(pupil);
  std::vector<TShapePolygon> out;
  std::vector<TXY> offsets;
  for (int i = -kMosaicReach; i <= kMosaicReach; ++i)
    for (int j = -kMosaicReach; j <= kMosaicReach; ++j) {
      // The lattice's y points down, the board's up.
      const TXY shift{i * lattice.A.X + j * lattice.B.X, -(i * lattice.A.Y + j * lattice.B.Y)};
      if (std::find(offsets.begin(), offsets.end(), shift) != offsets.end()) continue;  // a zero vector
      offsets.push_back(shift);
      for (TShapePolygon& p : MovablePieces(pupil, shift.X, shift.Y))
        if (bg::intersects(BoxOf(p), figureBox)) out.push_back(std::move(p));
    }
  return out;
}

TShapeBox FigureBox(const TShape& figure) {
  TShapeBox box = BoxOf(figure.front());
  for (const TShapePolygon& p : figure) bg::expand(box, BoxOf(p));
  return box;
}

// Whether two of the pieces overlap by more than the tolerance of the
// smaller one; `overlaps` gets the area all pairs share.
bool Overlapping(const std::vector<TShapePolygon>& pieces, double& overlaps) {
  std::vector<TShapeBox> boxes;
  std::vector<double> areas;
  for (const TShapePolygon& p : pieces) {
    boxes.push_back(BoxOf(p));
    areas.push_back(bg::area(p));
  }
  overlaps = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i)
    for (std::size_t j = i + 1; j < pieces.size(); ++j) {
      if (!bg::intersects(boxes[i], boxes[j])) continue;
      const double common = CommonArea(pieces[i], pieces[j]);
      if (common > kAreaTolerance * std::min(areas[i], areas[j])) return true;
      overlaps += common;
    }
  return false;
}

// The smallest area of `figure` that `pieces` (placed by one of the
// candidates) leave bare, or that the two differ by (`both`: also what the
// pieces cover beyond the figure).
double BestMismatch(const TShape& figure, const TShape& pieces, double tolerance, bool both) {
  const double figureArea = bg::area(figure), piecesArea = bg::area(pieces);
  double best = figureArea + piecesArea;
  for (const TPlacement& placement : CandidatePlacements(pieces, figure, tolerance)) {
    const double common = CommonArea(figure, Place(pieces, placement));
    best = std::min(best, both ? figureArea + piecesArea - 2 * common : figureArea - common);
    if (best < kAreaTolerance * figureArea) break;
  }
  return best;
}

TTngVerdict Right() { return {1, TngRightVerdict()}; }
TTngVerdict Wrong() { return {2, TngWrongVerdict()}; }

}  // namespace

TTngCriterion ParseTngCriteria(std::string_view text, const std::string& path) {
  std::string word;
  for (const std::string& line : SplitLines(text)) {
    const std::string t = AnsiLowerCase(Trim(line));
    if (t.empty()) continue;
    if (!word.empty()) BadCriteria(path, Cp("в нём больше одной строки."));
    word = t;
  }
  if (word == "shape") return TTngCriterion::Shape;
  if (word == "cover") return TTngCriterion::Cover;
  if (word.empty()) BadCriteria(path, Cp("он пуст."));
  BadCriteria(path, Cp("вместо «") + Printable(word, 40) + Cp("» ожидается shape или cover."));
}

std::string TngCriteriaText(TTngCriterion criterion) {
  return criterion == TTngCriterion::Shape ? "shape\r\n" : "cover\r\n";
}

std::string TngRightVerdict() { return Cp("Фигура верная"); }
std::string TngWrongVerdict() { return Cp("Фигура не совпадает с образцом"); }
std::string TngOverlapVerdict() { return Cp("Фигуры перекрываются"); }

TTngVerdict CheckTng(const TTngDoc& pupil, const TTngDoc& sample, TTngCriterion criterion,
                     const std::string& samplePath) {
  try {
    const TShape figure = UnionOf(FigurePieces(sample));
    const double figureArea = bg::area(figure);
    if (!(figureArea > 0)) BadCriteria(samplePath, Cp("в образце нет фигуры."));
    // One pixel of the pupil's board, in board units.
    const double pixel = pupil.Scale > 0 ? 1 / pupil.Scale : 1;
    const double allowed = kAreaTolerance * figureArea;

    if (criterion == TTngCriterion::Shape) {
      const TShape pieces = UnionOf(MovablePieces(pupil));
      if (std::abs(bg::area(pieces) - figureArea) >= allowed) return Wrong();
      return BestMismatch(figure, pieces, pixel, true) < allowed ? Right() : Wrong();
    }

    const std::vector<TShapePolygon> pieces =
        pupil.Mosaic ? MosaicPieces(pupil, FigureBox(figure)) : MovablePieces(pupil);
    double overlaps = 0;
    if (Overlapping(pieces, overlaps)) return {2, TngOverlapVerdict()};
    // Where the figure lies on the board: what the pieces cover of it, less
    // what they cover twice, is at most what they cover.
    double covered = -overlaps;
    for (const TShapePolygon& p : pieces) covered += CommonArea(figure, p);
    if (figureArea - covered < allowed) return Right();
    // Elsewhere: the pieces laid onto the figure whole.
    if (pupil.Mosaic) return Wrong();
    return BestMismatch(figure, UnionOf(pieces), pixel, false) < allowed ? Right() : Wrong();
  } catch (const bg::exception& e) {
    throw EInOutError(Cp("Фигуры не удаётся сравнить: ") + e.what());
  }
}

}  // namespace vx::tng
