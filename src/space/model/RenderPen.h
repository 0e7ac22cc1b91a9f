// Inside the renderer: rounding helpers and the pen with which one body
// writes its pixels. Not for use outside src/space.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "space/model/Bodies.h"
#include "space/model/Renderer.h"

namespace vx::space::render {

// Coordinates far outside any board are held at this magnitude before they
// become integers, so no conversion overflows.
inline constexpr double kCoordLimit = 1099511627776.0;  // 2^40

// Round to nearest, ties to even, for |v| < 2^31.
inline int RoundEven(double v) {
#if defined(__SSE2__)
  return _mm_cvtsd_si32(_mm_set_sd(v));  // the default rounding mode: nearest-even
#else
  return int(std::nearbyint(v));
#endif
}

// Round to nearest (ties to even) for any value; NaN counts as 0.
inline int64_t RoundClamp(double v) {
  if (!(v == v)) return 0;
  if (v > kCoordLimit) v = kCoordLimit;
  if (v < -kCoordLimit) v = -kCoordLimit;
  return int64_t(std::nearbyint(v));
}

// Truncation toward zero, limited to lo..hi; NaN gives lo.
inline int TruncClamp(double v, int lo, int hi) {
  if (!(v >= lo)) return lo;
  if (v >= hi) return hi;
  return int(v);
}

inline bool Finite(double a) { return std::isfinite(a); }

// The colour with each channel Round(channel * k), k held within 0..1.
inline TBodyColor Shade(TBodyColor c, double k) {
  if (!(k > 0)) k = 0;
  if (k > 1) k = 1;
  return {uint8_t(RoundEven(c.Blue * k)), uint8_t(RoundEven(c.Green * k)), uint8_t(RoundEven(c.Red * k))};
}

// The part of clip that the renderer's buffers hold.
inline TClipRect Visible(const TDepthRenderer& r, const TClipRect& clip) {
  const TClipRect& b = r.ClipRect();
  TClipRect v{clip.Left > b.Left ? clip.Left : b.Left, clip.Top > b.Top ? clip.Top : b.Top,
              clip.Right < b.Right ? clip.Right : b.Right,
              clip.Bottom < b.Bottom ? clip.Bottom : b.Bottom};
  if (v.Right < v.Left) v.Right = v.Left;
  if (v.Bottom < v.Top) v.Bottom = v.Top;
  return v;
}

// Writes the pixels of one body. Put takes buffer coordinates already inside
// the clip rectangle and does the depth test and the blending.
class TBodyPen {
 public:
  TBodyPen(TDepthRenderer& r, const TObject3D& body)
      : TBodyPen(r, body.Id, body.Opacity, body.Transparent) {}
  TBodyPen(TDepthRenderer& r, uint16_t id, float opacity, bool transparent)
      : FRenderer(r), FId(id), FTransparent(transparent) {
    double op = opacity;
    if (!(op > 0)) op = 0;
    if (op > 1) op = 1;
    FOp = op;
    FInv = 1 - op;
  }
  ~TBodyPen() { FRenderer.AddWritten(FWritten); }
  TBodyPen(const TBodyPen&) = delete;
  TBodyPen& operator=(const TBodyPen&) = delete;

  struct Row {
    uint8_t* Color;
    float* Depth;
    uint16_t* Index;
  };
  Row RowAt(int bufferRow) {
    return {FRenderer.ColorRow(bufferRow), FRenderer.DepthRow(bufferRow), FRenderer.IndexRow(bufferRow)};
  }

  bool IsTransparent() const { return FTransparent; }

  inline void Put(const Row& row, int col, float z, TBodyColor c) {
    if (FTransparent)
      PutAs<true>(row, col, z, c);
    else
      PutAs<false>(row, col, z, c);
  }

  // Put for a body known to be opaque or transparent, for the inner loops.
  template <bool Blend>
  inline void PutAs(const Row& row, int col, float z, TBodyColor c) {
    if (!(z < row.Depth[col])) return;
    uint8_t* p = row.Color + 3 * col;
    if constexpr (!Blend) {
      std::memcpy(p, &c, 3);  // blue, green, red: the pixel's own byte order
    } else {
      p[0] = uint8_t(int(c.Blue * FOp + p[0] * FInv));
      p[1] = uint8_t(int(c.Green * FOp + p[1] * FInv));
      p[2] = uint8_t(int(c.Red * FOp + p[2] * FInv));
    }
    row.Depth[col] = z;
    row.Index[col] = FId;
    ++FWritten;
  }

 private:
  TDepthRenderer& FRenderer;
  uint16_t FId;
  bool FTransparent;
  double FOp = 0, FInv = 1;
  std::size_t FWritten = 0;
};

}  // namespace vx::space::render
