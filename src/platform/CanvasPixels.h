// Straight access to the pixels of a canvas that draws on a bitmap, for
// drawing routines that set many single pixels (a painter call per pixel or
// per short run costs far more than the pixel). Only for canvases without a
// clip: a clipped canvas, or one that draws through a widget's painter, has
// no rows to give.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/Canvas.h"

// The rows of a bitmap: Width x Height pixels of 32 bits (0xFFRRGGBB), row y
// at Bits + y * Stride.
struct TPixelRows {
  std::uint32_t* Bits = nullptr;
  std::ptrdiff_t Stride = 0;  // in pixels
  int Width = 0, Height = 0;
  explicit operator bool() const { return Bits != nullptr; }
  std::uint32_t* Row(int y) const { return Bits + y * Stride; }
};

// The canvas's rows, or empty ones when it has a clip or no bitmap.
TPixelRows PixelRowsOf(TCanvas& canvas);
// The pixel value of a colour in those rows.
std::uint32_t PixelValue(TColor colour);
