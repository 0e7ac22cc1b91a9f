// Grading a polygons board against its sample: the criteria companion, the
// figure made at any place, turned or mirrored ("shape"), the covering of an
// outline without overlaps ("cover", a mosaic's copies included), and the
// model graded against itself.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "platform/Errors.h"
#include "platform/Text.h"
#include "polygons/model/TngCheck.h"

using namespace vx::tng;

namespace {

using TPoints = std::vector<TXY>;

TPoints Square(double x, double y, double a = 60) { return {{x, y}, {x + a, y}, {x + a, y + a}, {x, y + a}}; }

void AddPiece(TTngDoc& doc, const TPoints& pts, std::uint8_t kind = pkMovable) {
  TPart p;
  p.Kind = kind;
  for (const TXY& v : pts) p.AddPoint(v.X, v.Y);
  doc.Add(p);
}

// An L of four squares: three in a row and one above the left end. Its
// mirror image is no turn of it.
std::vector<TPoints> LPieces() { return {Square(0, 0), Square(60, 0), Square(120, 0), Square(0, 60)}; }

void Fill(TTngDoc& doc, const std::vector<TPoints>& pieces, std::uint8_t kind = pkMovable) {
  for (const TPoints& p : pieces) AddPiece(doc, p, kind);
}

std::vector<TPoints> Map(std::vector<TPoints> pieces, const std::function<TXY(TXY)>& f) {
  for (TPoints& p : pieces)
    for (TXY& v : p) v = f(v);
  return pieces;
}

TXY Turn(TXY v, double degrees) {
  const double a = degrees * std::numbers::pi / 180;
  return {std::cos(a) * v.X - std::sin(a) * v.Y, std::sin(a) * v.X + std::cos(a) * v.Y};
}

TTngVerdict Grade(const std::vector<TPoints>& pupilPieces, TTngCriterion criterion,
                  const std::vector<TPoints>& samplePieces = LPieces(), bool mosaic = false) {
  TTngDoc pupil, sample;
  Fill(pupil, pupilPieces);
  AddPiece(pupil, Square(-500, -500, 30), pkStock);  // the stock never counts
  AddPiece(pupil, Square(-300, 300, 400), pkFixed);  // nor the background
  pupil.Mosaic = mosaic;
  Fill(sample, samplePieces);
  return CheckTng(pupil, sample, criterion, "figure.tng.sample");
}

}  // namespace

TEST(TngCriteria, ReadsOneWordAndRefusesAnythingElse) {
  EXPECT_EQ(ParseTngCriteria("shape\r\n", "a.tng.2"), TTngCriterion::Shape);
  EXPECT_EQ(ParseTngCriteria("\r\n  Cover  \r\n\r\n", "a.tng.2"), TTngCriterion::Cover);
  for (const char* bad : {"", " \r\n", "both\r\n", "shape\r\ncover\r\n", "shape cover"}) {
    try {
      ParseTngCriteria(bad, "a.tng.2");
      ADD_FAILURE() << bad;
    } catch (const EInOutError& e) {
      EXPECT_NE(std::string(e.what()).find("a.tng.2"), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(ParseTngCriteria(TngCriteriaText(TTngCriterion::Cover), "x"), TTngCriterion::Cover);
}

TEST(TngShape, TheFigureAnywhereTurnedOrMirroredIsRightAndAnyOtherIsNot) {
  const auto moved = [](TXY v) { return TXY{v.X + 213.5, v.Y - 77}; };
  const auto turned = [](TXY v) { return Turn({v.X + 40, v.Y}, 37); };
  const auto mirrored = [](TXY v) { return TXY{300 - v.X, v.Y}; };
  const auto mirroredTurned = [](TXY v) { return Turn({-v.X, v.Y}, 90); };
  std::vector<TPoints> missing = LPieces();
  missing.pop_back();
  std::vector<TPoints> extra = LPieces();
  extra.push_back(Square(60, 60));
  std::vector<TPoints> overlapping = LPieces();
  overlapping[3] = Square(20, 0);  // as many pieces, but one lies on another
  std::vector<TPoints> nudged = LPieces();
  nudged[3][2] = {60.3, 120.2};  // a corner a third of a unit off: 0.05 % of the area
  std::vector<TPoints> shifted = LPieces();
  shifted[3] = Square(0, 65);  // one square 5 units off: a gap and an overhang
  const std::vector<TPoints> otherCut = {{{0, 0}, {180, 0}, {180, 60}, {0, 60}}, Square(0, 60)};

  const struct {
    const char* name;
    std::vector<TPoints> pieces;
    int code;
  } cases[] = {{"equal", LPieces(), 1},
               {"moved", Map(LPieces(), moved), 1},
               {"turned 37 degrees", Map(LPieces(), turned), 1},
               {"mirrored", Map(LPieces(), mirrored), 1},
               {"mirrored and turned", Map(LPieces(), mirroredTurned), 1},
               {"cut into other pieces", otherCut, 1},
               {"within a third of a unit", nudged, 1},
               {"one piece missing", missing, 2},
               {"one piece extra", extra, 2},
               {"two pieces overlapping", overlapping, 2},
               {"one piece 5 units off", shifted, 2},
               {"nothing built", {}, 2}};
  for (const auto& c : cases) {
    const TTngVerdict v = Grade(c.pieces, TTngCriterion::Shape);
    EXPECT_EQ(v.Code, c.code) << c.name;
    EXPECT_EQ(v.Text, c.code == 1 ? TngRightVerdict() : TngWrongVerdict()) << c.name;
  }
}

TEST(TngShape, TheSamplesFigureIsItsMovablePiecesElseItsFixedOnes) {
  TTngDoc pupil, sample;
  Fill(pupil, LPieces());
  Fill(sample, LPieces(), pkFixed);  // a silhouette drawn by the author
  EXPECT_EQ(CheckTng(pupil, sample, TTngCriterion::Shape, "s").Code, 1);
  AddPiece(sample, Square(0, 0, 10), pkMovable);  // now the figure is this square alone
  EXPECT_EQ(CheckTng(pupil, sample, TTngCriterion::Shape, "s").Code, 2);
}

TEST(TngShape, ASampleWithoutAFigureOrAPieceWhoseSidesCrossCannotBeGraded) {
  TTngDoc pupil, empty, crossed;
  Fill(pupil, LPieces());
  EXPECT_THROW(CheckTng(pupil, empty, TTngCriterion::Shape, "s"), EInOutError);
  AddPiece(crossed, {{0, 0}, {60, 60}, {60, 0}, {0, 60}});  // a bow tie
  EXPECT_THROW(CheckTng(pupil, crossed, TTngCriterion::Shape, "s"), EInOutError);
}

TEST(TngCover, PiecesMustCoverTheOutlineWithoutOverlapping) {
  const std::vector<TPoints> outline = {{{0, 0}, {180, 0}, {180, 120}, {0, 120}}};
  std::vector<TPoints> tiles;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) tiles.push_back(Square(60 * i, 60 * j));
  std::vector<TPoints> overlap = tiles;
  overlap[5] = Square(110, 60);  // 10 units onto its neighbour: 17 % of it
  std::vector<TPoints> touch = tiles;
  touch[5] = Square(120.2, 60);  // a hair's breadth onto nothing, a sliver bare
  std::vector<TPoints> gap = tiles;
  gap.pop_back();
  std::vector<TPoints> beyond = tiles;
  beyond.push_back(Square(180, 0));  // sticking out past the outline does no harm
  const auto elsewhere = [](TXY v) { return Turn({v.X + 500, v.Y}, 90); };

  const struct {
    const char* name;
    std::vector<TPoints> pieces;
    int code;
    bool overlapVerdict;
  } cases[] = {{"tiled", tiles, 1, false},
               {"tiled, a sliver within tolerance", touch, 1, false},
               {"tiled and beyond", beyond, 1, false},
               {"tiled elsewhere, turned", Map(tiles, elsewhere), 1, false},
               {"one tile overlapping", overlap, 2, true},
               {"one tile missing", gap, 2, false}};
  for (const auto& c : cases) {
    const TTngVerdict v = Grade(c.pieces, TTngCriterion::Cover, outline);
    EXPECT_EQ(v.Code, c.code) << c.name;
    EXPECT_EQ(v.Text, c.overlapVerdict ? TngOverlapVerdict() : c.code == 1 ? TngRightVerdict() : TngWrongVerdict())
        << c.name;
  }
}

TEST(TngCover, AMosaicCoversWithTheCopiesOfItsTileOverTheLattice) {
  // The hexagon of the sample course; it tiles with the shifts (90, 40) and
  // (0, 80) on the board, that is (90, -40) and (0, -80) with y down.
  const TPoints hexagon = {{0, 0}, {60, 0}, {90, 40}, {60, 80}, {0, 80}, {-30, 40}};
  const std::vector<TPoints> outline = {{{-100, -100}, {200, -100}, {200, 200}, {-100, 200}}};
  const struct {
    const char* name;
    TXY a, b;
    int code;
    bool overlapVerdict;
  } cases[] = {{"tiling", {90, -40}, {0, -80}, 1, false},
               {"the other tiling", {90, 40}, {0, -80}, 1, false},
               {"the default lattice leaves gaps", {}, {}, 2, false},
               {"rows too close", {80, -40}, {0, -80}, 2, true}};
  for (const auto& c : cases) {
    TTngDoc pupil, sample;
    AddPiece(pupil, hexagon);
    pupil.Mosaic = true;
    pupil.LatticeA = c.a;
    pupil.LatticeB = c.b;
    Fill(sample, outline, pkFixed);
    const TTngVerdict v = CheckTng(pupil, sample, TTngCriterion::Cover, "s");
    EXPECT_EQ(v.Code, c.code) << c.name;
    EXPECT_EQ(v.Text == TngOverlapVerdict(), c.overlapVerdict) << c.name;
  }
}
