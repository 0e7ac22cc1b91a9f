/*
 * Holds the pieces and view settings of one board. Pieces enter only as copies made by Add, so
 * each one is tied to the board that stores it.
 */
#include "polygons/model/TngDoc.h"

#include <algorithm>

namespace vx::tng {

TTngDoc::TTngDoc() { Parts.reserve(MaxParts); }

TPart* TTngDoc::Add(const TPart& source) {
  if (Full()) return nullptr;
  Parts.emplace_back();
  TPart& p = Parts.back();
  p.Assign(source);
  // Set after Assign so that the piece ends up pointing at this board, whatever the source
  // belonged to.
  p.Board = this;
  return &p;
}

void TTngDoc::Remove(int index) {
  if (index < 0 || index >= Count()) return;
  Parts.erase(Parts.begin() + index);
}

int TTngDoc::BringToTop(int index) {
  if (index < 0 || index >= Count()) return index;
  // Pieces above it slide down one place and keep their order: index 1 of A B C D gives A C D B.
  std::rotate(Parts.begin() + index, Parts.begin() + index + 1, Parts.end());
  return Count() - 1;
}

void TTngDoc::ClearParts() { Parts.clear(); }

// The source must be another document, because the own pieces are destroyed before the copying
// starts.
void TTngDoc::TakeContent(const TTngDoc& source) {
  Scale = source.Scale;
  OriginX = source.OriginX;
  OriginY = source.OriginY;
  Angle = source.Angle;
  LatticeA = source.LatticeA;
  LatticeB = source.LatticeB;
  Mosaic = source.Mosaic;
  ClearParts();
  for (const TPart& p : source.Parts) Add(p);
}

}  // namespace vx::tng
