/*
 * Keeps the colour, depth and index buffers in step and runs a frame over them. Redraw sizes the
 * buffers, wipes them and then lets each body draw itself; the bodies write through the row tables
 * and test against the shared depth buffer. Plot takes the same path for a single pixel, and the
 * At readers look results up by board pixel, not by model point.
 */
#include "space/model/Renderer.h"

#include <algorithm>
#include <cstring>

#include "space/model/RenderPen.h"
#include "space/model/Scene.h"

namespace vx::space {

void TDepthRenderer::Resize(int w, int h) {
  w = std::max(w, 0);
  h = std::max(h, 0);
  // An unchanged size returns early and keeps the old picture, so Redraw still has to call Clear.
  if (w == FWidth && h == FHeight && FColorRows.size() == std::size_t(h)) return;
  FWidth = w;
  FHeight = h;
  // Rounds the row up to a multiple of 4 bytes: width 5 needs 15, and (15 + 3) with the low two
  // bits cleared gives 16.
  FColorStride = (std::size_t(w) * 3 + 3) & ~std::size_t(3);
  FColorBuf.assign(FColorStride * std::size_t(h), 0);
  FDepthBuf.assign(std::size_t(w) * std::size_t(h), kFarDepth);
  FIndexBuf.assign(std::size_t(w) * std::size_t(h), kNoBody);
  FColorRows.resize(std::size_t(h));
  FDepthRows.resize(std::size_t(h));
  FIndexRows.resize(std::size_t(h));
  for (std::size_t r = 0; r < std::size_t(h); ++r) {
    // These addresses point into the vectors, so they must be rebuilt whenever assign may have
    // moved the storage.
    FColorRows[r] = FColorBuf.data() + r * FColorStride;
    FDepthRows[r] = FDepthBuf.data() + r * std::size_t(w);
    FIndexRows[r] = FIndexBuf.data() + r * std::size_t(w);
  }
  FScratch.assign(std::size_t(w) + 1, TSpanPixel{});
  FClip = {-(w / 2), -(h / 2), w / 2, h / 2};
}

void TDepthRenderer::Clear() {
  if (FHeight == 0 || FWidth == 0) return;
  // The first row of each buffer is filled value by value, the others are
  // copies of it: block copies are several times faster than element loops.
  TBodyColor bg = TBodyColor::FromSystem(BackgroundColor);
  uint8_t* color = FColorRows[0];
  float* depth = FDepthRows[0];
  uint16_t* index = FIndexRows[0];
  for (int x = 0; x < FWidth; ++x) {
    color[3 * x] = bg.Blue;
    color[3 * x + 1] = bg.Green;
    color[3 * x + 2] = bg.Red;
    depth[x] = kFarDepth;
    index[x] = kNoBody;
  }
  const std::size_t depthBytes = std::size_t(FWidth) * sizeof(float);
  const std::size_t indexBytes = std::size_t(FWidth) * sizeof(uint16_t);
  for (std::size_t r = 1; r < std::size_t(FHeight); ++r) {
    // Copies the whole stride, padding included.
    std::memcpy(FColorRows[r], color, FColorStride);
    std::memcpy(FDepthRows[r], depth, depthBytes);
    std::memcpy(FIndexRows[r], index, indexBytes);
  }
}

void TDepthRenderer::Redraw(const TSpaceScene& scene, int width, int height) {
  Resize(width, height);
  FClip = {-(FWidth / 2), -(FHeight / 2), FWidth / 2, FHeight / 2};
  Clear();
  FWritten = 0;
  if (FWidth == 0 || FHeight == 0) return;
  // Opaque bodies go first so that transparent ones blend over their finished colours. Transparent
  // bodies also store depth, so among themselves list order matters: one drawn later behind
  // another is rejected.
  for (const auto& body : scene.Bodies())
    if (!body->Transparent) body->Draw(*this, FClip);
  for (const auto& body : scene.Bodies())
    if (body->Transparent) body->Draw(*this, FClip);
}

void TDepthRenderer::Plot(int x, int y, uint16_t id, float opacity, bool transparent,
                          TBodyColor color, float z) {
  // The pen checks no bounds, so this test must come before it.
  if (x < FClip.Left || x >= FClip.Right || y < FClip.Top || y >= FClip.Bottom) return;
  render::TBodyPen pen(*this, id, opacity, transparent);
  pen.Put(pen.RowAt(y - FClip.Top), x - FClip.Left, z, color);
}

TBodyColor TDepthRenderer::PixelAt(int X, int Y) const {
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return TBodyColor::FromSystem(BackgroundColor);
  const uint8_t* p = FColorRows[std::size_t(Y)] + 3 * X;
  return {p[0], p[1], p[2]};
}

float TDepthRenderer::DepthAt(int X, int Y) const {
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return kFarDepth;
  return FDepthRows[std::size_t(Y)][X];
}

uint16_t TDepthRenderer::IndexAt(int X, int Y) const {
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return kNoBody;
  return FIndexRows[std::size_t(Y)][X];
}

}  // namespace vx::space
