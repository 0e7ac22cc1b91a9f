// TDepthRenderer: the software renderer of a space board. It owns three
// off-screen buffers of the board's size with a table of row addresses each:
//   colour  24-bit pixels, bytes blue, green, red (rows padded to 4 bytes),
//           cleared to the background colour;
//   depth   32-bit floats, z of the nearest surface drawn, cleared to 60000;
//   index   16-bit Id of the body that drew the pixel, 60000 for none.
// Redraw renders a scene into them; the board then copies the colour buffer
// onto the screen (ColorRow / ColorStride give it direct row access).
//
// Bodies are drawn in centred model coordinates: model point (x, y) lies at
// buffer column x - ClipRect.Left and row y - ClipRect.Top.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "space/model/Bodies.h"
#include "space/model/Math3D.h"

namespace vx::space {

class TSpaceScene;

class TDepthRenderer {
 public:
  static constexpr float kFarDepth = 60000.0f;
  static constexpr uint16_t kNoBody = 60000;

  TDepthRenderer() = default;
  TDepthRenderer(const TDepthRenderer&) = delete;
  TDepthRenderer& operator=(const TDepthRenderer&) = delete;

  // The board's background colour, a system colour value 0x00BBGGRR.
  uint32_t BackgroundColor = 0x00FFFFFF;

  // Renders the whole scene into buffers of width x height pixels: resizes
  // them if the size changed, sets ClipRect, clears the buffers, then draws
  // every opaque body in list order, then every transparent one.
  void Redraw(const TSpaceScene& scene, int width, int height);

  // Gives the buffers the size w x h (nothing happens when it is already so)
  // and rebuilds the row tables. Negative sizes count as 0.
  void Resize(int w, int h);
  // Background colour, depth 60000, index 60000 everywhere.
  void Clear();

  // Writes one pixel at model point (x, y) with the depth test: nothing
  // outside ClipRect, nothing unless z is smaller than the stored depth. An
  // opaque body sets the colour; a transparent one blends each channel as
  // Trunc(c*opacity + old*(1 - opacity)), the opacity taken within 0..1.
  // Depth and index are set in both cases.
  void Plot(int x, int y, uint16_t id, float opacity, bool transparent, TBodyColor color, float z);

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  const TClipRect& ClipRect() const { return FClip; }

  // Row r of each buffer, 0 <= r < Height().
  uint8_t* ColorRow(int r) { return FColorRows[std::size_t(r)]; }
  const uint8_t* ColorRow(int r) const { return FColorRows[std::size_t(r)]; }
  float* DepthRow(int r) { return FDepthRows[std::size_t(r)]; }
  const float* DepthRow(int r) const { return FDepthRows[std::size_t(r)]; }
  uint16_t* IndexRow(int r) { return FIndexRows[std::size_t(r)]; }
  const uint16_t* IndexRow(int r) const { return FIndexRows[std::size_t(r)]; }
  // Bytes from one colour row to the next (3 * width rounded up to 4).
  std::size_t ColorStride() const { return FColorStride; }
  const uint8_t* ColorBits() const { return FColorBuf.data(); }

  // Board pixel (X, Y), counted from the top left corner. Outside the
  // buffers: the background colour, depth 60000, index 60000.
  TBodyColor PixelAt(int X, int Y) const;
  float DepthAt(int X, int Y) const;
  uint16_t IndexAt(int X, int Y) const;

  // Pixels that passed the depth test during the last Redraw.
  std::size_t WrittenPixels() const { return FWritten; }

  // ---- for the bodies' Draw ----
  // A depth with its colour, as a body prepares them for a row.
  struct TSpanPixel {
    float Z;
    TBodyColor Color;
  };
  // A scratch row of at least Width() + 1 entries, kept across frames.
  TSpanPixel* Scratch() { return FScratch.data(); }
  void AddWritten(std::size_t n) { FWritten += n; }

 private:
  int FWidth = 0, FHeight = 0;
  TClipRect FClip;
  std::size_t FColorStride = 0;
  std::vector<uint8_t> FColorBuf;
  std::vector<float> FDepthBuf;
  std::vector<uint16_t> FIndexBuf;
  std::vector<uint8_t*> FColorRows;
  std::vector<float*> FDepthRows;
  std::vector<uint16_t*> FIndexRows;
  std::vector<TSpanPixel> FScratch;
  std::size_t FWritten = 0;
};

}  // namespace vx::space
