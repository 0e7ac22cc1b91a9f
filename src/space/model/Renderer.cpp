#include "space/model/Renderer.h"

#include <algorithm>
#include <cstring>

#include "space/model/RenderPen.h"
#include "space/model/Scene.h"

namespace vx::space {

void TDepthRenderer::Resize(int w, int h) {
  w = std::max(w, 0);
  h = std::max(h, 0);
  if (w == Width_ && h == Height_ && ColorRows_.size() == std::size_t(h)) return;
  Width_ = w;
  Height_ = h;
  ColorStride_ = (std::size_t(w) * 3 + 3) & ~std::size_t(3);
  ColorBuf_.assign(ColorStride_ * std::size_t(h), 0);
  DepthBuf_.assign(std::size_t(w) * std::size_t(h), kFarDepth);
  IndexBuf_.assign(std::size_t(w) * std::size_t(h), kNoBody);
  ColorRows_.resize(std::size_t(h));
  DepthRows_.resize(std::size_t(h));
  IndexRows_.resize(std::size_t(h));
  for (std::size_t r = 0; r < std::size_t(h); ++r) {
    ColorRows_[r] = ColorBuf_.data() + r * ColorStride_;
    DepthRows_[r] = DepthBuf_.data() + r * std::size_t(w);
    IndexRows_[r] = IndexBuf_.data() + r * std::size_t(w);
  }
  Scratch_.assign(std::size_t(w) + 1, TSpanPixel{});
  Clip_ = {-(w / 2), -(h / 2), w / 2, h / 2};
}

void TDepthRenderer::Clear() {
  if (Height_ == 0 || Width_ == 0) return;
  // The first row of each buffer is filled value by value, the others are
  // copies of it: block copies are several times faster than element loops.
  TBodyColor bg = TBodyColor::FromSystem(BackgroundColor);
  uint8_t* color = ColorRows_[0];
  float* depth = DepthRows_[0];
  uint16_t* index = IndexRows_[0];
  for (int x = 0; x < Width_; ++x) {
    color[3 * x] = bg.Blue;
    color[3 * x + 1] = bg.Green;
    color[3 * x + 2] = bg.Red;
    depth[x] = kFarDepth;
    index[x] = kNoBody;
  }
  const std::size_t depthBytes = std::size_t(Width_) * sizeof(float);
  const std::size_t indexBytes = std::size_t(Width_) * sizeof(uint16_t);
  for (std::size_t r = 1; r < std::size_t(Height_); ++r) {
    std::memcpy(ColorRows_[r], color, ColorStride_);
    std::memcpy(DepthRows_[r], depth, depthBytes);
    std::memcpy(IndexRows_[r], index, indexBytes);
  }
}

void TDepthRenderer::Redraw(const TSpaceScene& scene, int width, int height) {
  Resize(width, height);
  Clip_ = {-(Width_ / 2), -(Height_ / 2), Width_ / 2, Height_ / 2};
  Clear();
  Written_ = 0;
  if (Width_ == 0 || Height_ == 0) return;
  for (const auto& body : scene.Bodies())
    if (!body->Transparent) body->Draw(*this, Clip_);
  for (const auto& body : scene.Bodies())
    if (body->Transparent) body->Draw(*this, Clip_);
}

void TDepthRenderer::Plot(int x, int y, uint16_t id, float opacity, bool transparent,
                          TBodyColor color, float z) {
  if (x < Clip_.Left || x >= Clip_.Right || y < Clip_.Top || y >= Clip_.Bottom) return;
  render::TBodyPen pen(*this, id, opacity, transparent);
  pen.Put(pen.RowAt(y - Clip_.Top), x - Clip_.Left, z, color);
}

TBodyColor TDepthRenderer::PixelAt(int X, int Y) const {
  if (X < 0 || Y < 0 || X >= Width_ || Y >= Height_) return TBodyColor::FromSystem(BackgroundColor);
  const uint8_t* p = ColorRows_[std::size_t(Y)] + 3 * X;
  return {p[0], p[1], p[2]};
}

float TDepthRenderer::DepthAt(int X, int Y) const {
  if (X < 0 || Y < 0 || X >= Width_ || Y >= Height_) return kFarDepth;
  return DepthRows_[std::size_t(Y)][X];
}

uint16_t TDepthRenderer::IndexAt(int X, int Y) const {
  if (X < 0 || Y < 0 || X >= Width_ || Y >= Height_) return kNoBody;
  return IndexRows_[std::size_t(Y)][X];
}

}  // namespace vx::space
