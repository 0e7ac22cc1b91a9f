/*
 * Writes 32-bit pixels straight into bitmap rows, either as thin ellipse outlines in one value or
 * as stamps. CaptureStamp compares one drawing made on black and on white, and stores each run's
 * own colours beside what shows through them. SetStamp clips those runs to the target rows, copies
 * the wholly covered ones and blends the others with the pixels already there.
 */
#include "geometry/board/GeoPixels.h"

namespace vx::geo {

void ThinEllipse(const TPixelRows& rows, int x1, int y1, int x2, int y2, std::uint32_t value) {
  // The outline walk needs w and h of at least 1, so a box one pixel wide sets nothing.
  if (x2 - x1 <= 1 || y2 - y1 <= 1) return;
  EllipseOutlineSpans(x1, y1, x2 - x1 - 1, y2 - y1 - 1, rows.Width,
                      [&](int x, int y, int length) { FillRun(rows, x, y, length, value); });
}

TPixelRows BitmapRows(TBitmap& bitmap) {
  TPixelRows rows;
  if (bitmap.Width() <= 0 || bitmap.Height() <= 0) return rows;
  rows.Bits = reinterpret_cast<std::uint32_t*>(bitmap.ScanLine(0));
  // Counted in pixels, not bytes; a single row has no second one to measure from.
  rows.Stride = bitmap.Height() > 1 ? reinterpret_cast<std::uint32_t*>(bitmap.ScanLine(1)) - rows.Bits : 0;
  rows.Width = bitmap.Width();
  rows.Height = bitmap.Height();
  return rows;
}

TStamp CaptureStamp(const TBitmap& black, const TBitmap& white, int ox, int oy) {
  TStamp stamp;
  // Sizes come from `black` alone, so `white` must be at least as large.
  const int w = black.Width(), h = black.Height();
  for (int y = 0; y < h; ++y) {
    auto* onBlack = reinterpret_cast<const std::uint32_t*>(black.ScanLine(y));
    auto* onWhite = reinterpret_cast<const std::uint32_t*>(white.ScanLine(y));
    // Both tests are needed: black ink shows only on white, white ink only on black.
    auto set = [&](int x) { return (onBlack[x] & 0xFFFFFF) != 0 || (onWhite[x] & 0xFFFFFF) != 0xFFFFFF; };
    // What shows through is the difference the backgrounds make.
    auto through = [&](int x) {
      std::uint32_t t = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        int dark = (onBlack[x] >> shift) & 0xFF, light = (onWhite[x] >> shift) & 0xFF;
        // 100 on black and 180 on white let 80 through. A negative difference would spill into the
        // other channels, hence the floor of 0.
        t |= std::uint32_t(std::max(0, light - dark)) << shift;
      }
      return t;
    };
    for (int x = 0; x < w;) {
      if (!set(x)) {
        ++x;
        continue;
      }
      TStamp::TRun run{x - ox, y - oy, 0, stamp.Pixels.size(), false, true};
      for (; x < w && set(x); ++x) {
        const std::uint32_t t = through(x);
        run.Partly = run.Partly || t != 0;
        run.Grey = run.Grey && t == (t & 0xFF) * 0x010101u;
        // Black adds nothing, so the colour seen there is the drawing's own part.
        stamp.Pixels.push_back(onBlack[x] | 0xFF000000u);
        stamp.Through.push_back(t);
      }
      run.Length = x - ox - run.X;
      stamp.Runs.push_back(run);
    }
  }
  return stamp;
}

namespace {

// own + below * t / 255 in each channel, rounded to nearest, when t is
// alike in all: two channels at a time in 16-bit lanes ((v + 128 +
// ((v + 128) >> 8)) >> 8 is v / 255 rounded for v up to 255 * 255).
std::uint32_t BlendGrey(std::uint32_t own, std::uint32_t t, std::uint32_t below) {
  std::uint32_t rb = (below & 0xFF00FFu) * t + 0x800080u;
  rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
  std::uint32_t g = ((below >> 8) & 0xFFu) * t + 0x80u;
  g = ((g + (g >> 8)) >> 8) & 0xFFu;
  rb += own & 0xFF00FFu;
  g += (own >> 8) & 0xFFu;
  // Each lane at most 255.
  std::uint32_t over = rb & 0x1000100u;
  // A lane of 300 (0x12C) has carry 0x100; 0x100 - 1 = 0xFF fills it to 255.
  rb = (rb | (over - (over >> 8))) & 0xFF00FFu;
  g = g > 0xFF ? 0xFF : g;
  return 0xFF000000u | rb | (g << 8);
}

std::uint32_t Blend(std::uint32_t own, std::uint32_t through, std::uint32_t below) {
  std::uint32_t out = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    std::uint32_t t = (through >> shift) & 0xFF, b = (below >> shift) & 0xFF, o = (own >> shift) & 0xFF;
    // Rounds to nearest like BlendGrey, so both agree where the channels are alike.
    out |= std::min<std::uint32_t>(255, o + (b * t + 127) / 255) << shift;
  }
  return out;
}

}  // namespace

void SetStamp(const TPixelRows& rows, int x, int y, const TStamp& stamp) {
  for (const TStamp::TRun& run : stamp.Runs) {
    const int row = y + run.Y, from = x + run.X;
    if (row < 0 || row >= rows.Height) continue;
    const int first = std::max(from, 0), last = std::min(from + run.Length, rows.Width);
    if (first >= last) continue;
    // Pixels cut off at the left are skipped in the stamp too: from = -3 starts at First + 3.
    const std::size_t i = run.First + std::size_t(first - from);
    std::uint32_t* out = rows.Row(row) + first;
    if (!run.Partly) {
      std::copy_n(stamp.Pixels.begin() + std::ptrdiff_t(i), last - first, out);
      continue;
    }
    const std::uint32_t* own = stamp.Pixels.data() + i;
    const std::uint32_t* through = stamp.Through.data() + i;
    if (run.Grey)
      for (int k = 0; k < last - first; ++k) out[k] = BlendGrey(own[k], through[k] & 0xFF, out[k]);
    else
      for (int k = 0; k < last - first; ++k) out[k] = Blend(own[k], through[k], out[k]);
  }
}

}  // namespace vx::geo
