// The arithmetic of the polygons board, free of any widget: mapping between
// board units and pixels, vertex snapping of a dropped piece, the mosaic
// lattice (its default vectors, the pixel offset of a copy, snapping a vector).
#pragma once
#include <optional>
#include <vector>

#include "platform/Types.h"
#include "polygons/model/TngDoc.h"

namespace vx::tng {

// Rounds to the nearest integer (halves to even) after limiting v to
// [lo, hi]; a value that is not a number gives 0.
int RoundClamped(double v, double lo, double hi);

// The mapping of a board of Width x Height pixels: the origin at the centre
// (integer halves), `Scale` pixels per unit, y pointing up on the board.
struct TTngView {
  const TTngDoc& Doc;
  int Width, Height;
  TIntPoint ToScreen(double x, double y) const;
  TIntPoint ToScreen(const TXY& p) const { return ToScreen(p.X, p.Y); }
  TXY ToBoard(int sx, int sy) const;
};

// Cuts a screen polygon to `r` (Sutherland-Hodgman), keeping its area inside
// `r` under alternate filling. A polygon that lies within `r` is left as it is.
// The board uses it before painting and hit testing, so that a piece reaching
// far beyond the board (at a great zoom) costs no more than one that fits.
void ClipPolygon(std::vector<TIntPoint>& pts, const TIntRect& r);

// Dropping a piece: the closest pair of one vertex of piece `index` and one
// vertex of another piece, nearer than 30 pixels.
struct TVertexSnap {
  int Other;         // index of the other piece
  double DX, DY;     // board shift that makes the two vertices coincide
};
std::optional<TVertexSnap> FindVertexSnap(const TTngDoc& doc, int index);

// Mosaic mode. Gives a zero lattice vector its default from the joint
// bounding box of the movable pieces: A := (round(max x) - round(min x), 0),
// B := (0, round(min y) - round(max y)). Nothing when there is no movable piece.
void DefaultLattice(TTngDoc& doc);
// The lattice vectors with those defaults, leaving the board as it is.
struct TLattice {
  TXY A, B;
};
TLattice EffectiveLattice(const TTngDoc& doc);
// The pixel offset of the copy (i, j) of the movable pieces.
TIntPoint MosaicOffset(const TTngDoc& doc, int i, int j);
// Snaps a lattice vector (y down) so that a vertex q of a movable piece,
// translated by it on the screen, meets a vertex p of a movable piece: over
// every such pair the smallest mismatch nearer than 30 pixels is taken.
// Returns false (and leaves v) when no pair is that near.
bool SnapLattice(const TTngDoc& doc, TXY& v);

}  // namespace vx::tng
