// What a polygons board holds and what its file stores: the pieces in
// painting order and the view settings (scale, origin, rotation step, the
// mosaic lattice). Plain C++, no Qt; the board widget derives from it.
#pragma once
#include <cstdint>
#include <vector>

#include "polygons/model/TngPart.h"

namespace vx::tng {

class TTngDoc {
 public:
  double Scale = 1;                 // pixels per board unit
  double OriginX = 0, OriginY = 0;  // board point shown at the centre of the board
  std::int32_t Angle = 0;           // rotation step, degrees
  TXY LatticeA, LatticeB;       // mosaic translations, board units with y pointing DOWN
  bool Mosaic = false;              // mosaic display mode
  // Pieces in painting order: a later piece is drawn over an earlier one and
  // is found first by the mouse. Never more than MaxParts; the storage is
  // reserved once, so a piece keeps its address until it is removed.
  std::vector<TPart> Parts;

  TTngDoc();
  TTngDoc(const TTngDoc&) = delete;
  TTngDoc& operator=(const TTngDoc&) = delete;
  virtual ~TTngDoc() = default;

  int Count() const { return int(Parts.size()); }
  bool Full() const { return Count() >= MaxParts; }
  // Appends a copy of `source` (Assign) owned by this board; nullptr when full.
  TPart* Add(const TPart& source);
  // Destroys piece `index` (0-based).
  void Remove(int index);
  // Moves piece `index` to the end of the list (on top); returns its new index.
  int BringToTop(int index);
  // Destroys every piece.
  void ClearParts();
  // Takes the pieces and the view settings of `source` (a file just read).
  void TakeContent(const TTngDoc& source);
};

}  // namespace vx::tng
