/*
 * Gives direct access to the 32-bit rows of an unclipped bitmap canvas, counting the stride in
 * pixels rather than bytes, and packs colours to match.
 */
#include "platform/CanvasPixels.h"

#include "platform/CanvasImpl.h"

TPixelRows PixelRowsOf(TCanvas& canvas) {
  TCanvas::Impl& d = canvas.Internals();
  if (!d.image || d.clipRect || d.clipRegion || d.image->isNull()) return {};
  QImage& img = *d.image;
  TPixelRows rows;
  rows.Bits = reinterpret_cast<std::uint32_t*>(img.bits());
  rows.Stride = img.bytesPerLine() / 4;
  rows.Width = img.width();
  rows.Height = img.height();
  return rows;
}

std::uint32_t PixelValue(TColor colour) { return vx::canvas::ToRgb(colour); }
