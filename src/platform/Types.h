// Plain value types shared by the model libraries and the drawing: a colour,
// a pixel position and a rectangle of pixels on a screen, and a position on
// a plane. No Qt, no dependencies: model code may include this.
#pragma once
#include <cstdint>

// A colour as $00BBGGRR, red in the low byte.
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;

constexpr TColor RGBColor(int r, int g, int b) {
  return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}
constexpr int GetRValue(TColor c) { return int(c & 0xFF); }
constexpr int GetGValue(TColor c) { return int((c >> 8) & 0xFF); }
constexpr int GetBValue(TColor c) { return int((c >> 16) & 0xFF); }

// A pixel position on a screen or a bitmap.
struct TIntPoint {
  int X = 0, Y = 0;
  bool operator==(const TIntPoint&) const = default;
};

// A rectangle of pixels; Right and Bottom are outside it.
struct TIntRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;  // Right and Bottom exclusive
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
  bool operator==(const TIntRect&) const = default;
};

// A position in real numbers: a point of a plane (the world of a geometry
// board, the units of a polygons board), or a pixel position before it is
// rounded. Which axis points where is the user's to say.
struct TXY {
  double X = 0, Y = 0;
  bool operator==(const TXY&) const = default;
};
