// Drawing of the board straight into the rows of its bitmap, for the shapes
// a picture holds by the thousand: one-pixel outlines of circles set pixel
// by pixel, clipped to the bitmap, the same pixels the canvas's ellipse sets;
// and stamps, the pixels a drawing set, kept to be set again elsewhere.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/CanvasPixels.h"

namespace vx::geo {

// The runs of pixels (x, y, length) of the one-pixel outline of the ellipse
// in the box left, top, w + 1 x h + 1 pixels (w, h >= 1), as the canvas's
// Ellipse(left, top, left + w + 1, top + h + 1) sets them with a one-pixel
// pen: the midpoint walk over a quarter, mirrored to the other three. The
// walk stops where the runs still to come lie wholly left of column 0 and
// right of column `width` - 1.
template <class Span>
void EllipseOutlineSpans(int left, int top, int w, int h, int width, Span span) {
  // The decision values of the walk with the half axes a = w / 2 and
  // b = h / 2, taken 16 times so that they are whole numbers.
  const std::int64_t aa = std::int64_t(w) * w, bb = std::int64_t(h) * h;
  const int midX = left + (w + 1) / 2, midY = top + (h + 1) / 2;
  // x only grows along the walk.
  auto beyond = [&](int fromX) { return midX + fromX >= width && midX - fromX - (w & 1) < 0; };
  // The run from (x, y) of `length` pixels in the upper right quarter, and
  // its mirror images.
  auto four = [&](int x, int y, int length) {
    if (length <= 0) return;
    x += midX;
    y = midY - y;
    const int mirrorX = midX + (midX - x) - (length - 1) - (w & 1);
    const int mirrorLength = std::min(length, x - mirrorX);
    const int mirrorY = midY + (midY - y) - (h & 1);
    span(mirrorX, y, mirrorLength);
    span(x, y, length);
    if (mirrorY != y) {
      span(mirrorX, mirrorY, mirrorLength);
      span(x, mirrorY, length);
    }
  };
  // Where the slope is under one: runs along x.
  std::int64_t d = 4 * bb - 2 * aa * h + aa;
  std::int64_t x = 0, y = (h + 1) / 2;
  int startX = 0;
  while (aa * (2 * y - 1) > 2 * bb * (x + 1)) {
    if (d < 0) {
      d += 4 * bb * (2 * x + 3);
      ++x;
    } else {
      d += 4 * bb * (2 * x + 3) + 4 * aa * (-2 * y + 2);
      if (beyond(startX)) return;
      four(startX, int(y), int(x) - startX + 1);
      startX = int(++x);
      --y;
    }
  }
  four(startX, int(y), int(x) - startX + 1);
  // The steep part: one pixel a row.
  d = bb * (2 * x + 1) * (2 * x + 1) + 4 * aa * (y - 1) * (y - 1) - aa * bb;
  const int minY = h & 1;
  while (y > minY) {
    if (d < 0) {
      d += 4 * bb * (2 * x + 2) + 4 * aa * (-2 * y + 3);
      ++x;
    } else {
      d += 4 * aa * (-2 * y + 3);
    }
    --y;
    if (beyond(int(x))) return;
    four(int(x), int(y), 1);
  }
}

// Sets the run (x, y, length) to `value`, the part inside the rows.
inline void FillRun(const TPixelRows& rows, int x, int y, int length, std::uint32_t value) {
  if (y < 0 || y >= rows.Height) return;
  int from = std::max(x, 0), to = std::min(x + length, rows.Width);
  if (from >= to) return;
  std::fill(rows.Row(y) + from, rows.Row(y) + to, value);
}

// Pixels a drawing set, kept as runs along rows, each at an offset (X, Y)
// from where the stamp is set again. A pixel the drawing covered only in
// part (the edge of a smoothed text) keeps what it lets through of the
// pixel below, per colour channel, and is blended with what lies there.
struct TStamp {
  struct TRun {
    int X, Y, Length;
    std::size_t First;  // in Pixels
    bool Partly;        // some pixels covered in part (blended), else all wholly (copied)
    bool Grey;          // what shows through is alike in every channel
  };
  std::vector<TRun> Runs;
  std::vector<std::uint32_t> Pixels;   // the drawing's part of each pixel
  std::vector<std::uint32_t> Through;  // per channel, 0..255
};

// The stamp of what a drawing set on `black` and on `white`, two bitmaps of
// one size that were filled with those colours before it: a pixel it set
// shows one colour on both, one it covered in part lets each background
// through by as much. Offsets are taken less (ox, oy).
TStamp CaptureStamp(const TBitmap& black, const TBitmap& white, int ox, int oy);

// What draw(canvas, c, c) sets on a square of 2c + 1 pixels around (c, c)
// with the pen and brush it gives the canvas: a stamp to set at the centre.
template <class Draw>
TStamp DrawnStamp(int c, Draw draw) {
  TBitmap black(2 * c + 1, 2 * c + 1, clBlack), white(2 * c + 1, 2 * c + 1, clWhite);
  draw(black.Canvas(), c, c);
  draw(white.Canvas(), c, c);
  return CaptureStamp(black, white, c, c);
}

// The rows of a bitmap (a painter its canvas holds open is ended).
TPixelRows BitmapRows(TBitmap& bitmap);

// Sets the stamp with its offsets from (x, y), the part inside the rows.
void SetStamp(const TPixelRows& rows, int x, int y, const TStamp& stamp);

// The one-pixel outline of the canvas's Ellipse(x1, y1, x2, y2) in one
// colour (nothing for an empty box).
void ThinEllipse(const TPixelRows& rows, int x1, int y1, int x2, int y2, std::uint32_t value);

}  // namespace vx::geo
