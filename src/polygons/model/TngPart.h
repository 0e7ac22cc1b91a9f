// A polygon piece of the polygons board: a fixed piece of the background, a
// movable piece the pupil drags, turns, mirrors and fills, or a stock piece
// from which movable copies are taken. Plain C++, no Qt.
#pragma once
#include <array>
#include <cstdint>

#include "platform/Types.h"

namespace vx::tng {

// The limits of a board: pieces on one board and vertices of one piece.
constexpr int MaxParts = 100;
constexpr int MaxVertices = 100;

enum : std::uint8_t { pkFixed = 0, pkMovable = 1, pkStock = 2 };

class TTngDoc;

class TPart {
 public:
  std::uint8_t Kind = pkFixed;  // pkFixed, pkMovable or pkStock
  bool Visible = true;          // painted (false while the piece is being dragged)
  std::int32_t Color = 0;       // fill colour, $00BBGGRR
  std::uint8_t TextureIndex = 0;  // 0 plain colour; 1.. the texture tile used as fill
  std::array<TXY, MaxVertices> Points{};  // vertices 0 .. Count-1
  std::int32_t Count = 0;       // number of vertices, MaxVertices at most
  TTngDoc* Board = nullptr;     // the board that owns the piece

  // Appends a vertex; false (and nothing changes) when the piece is full.
  bool AddPoint(double x, double y);
  // Turns every vertex by `radians` anticlockwise (y up) about (cx, cy).
  void Rotate(double radians, double cx, double cy);
  // Mirrors every vertex about the vertical line x = cx.
  void Mirror(double cx);
  // Moves every vertex by (dx, dy) board units.
  void Offset(double dx, double dy);
  // Copies Kind, Visible, Color, TextureIndex, Count and the vertices (not Board).
  void Assign(const TPart& source);
};

}  // namespace vx::tng
