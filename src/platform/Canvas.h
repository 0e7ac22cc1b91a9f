// Drawing with the meaning of the Windows GDI canvas, on a Qt raster image:
// pens with a raster mode (copy, exclusive-or, mask = bitwise AND), brushes
// (solid, clear, hatches, 8 x 8 pattern bitmaps), fonts by name with a height
// in pixels or a size in points, text with extents, ellipses, arcs and pies
// that run counter-clockwise on the screen, polygons with alternate or
// winding fill, polylines and regions.
//
// Coordinates are integer pixels; rectangles exclude their right and bottom
// edges, as in GDI. Colours are $00BBGGRR values (red in the low byte).
// This header declares no Qt type (the plain value types are in Types.h).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SymbolFont.h"
#include "platform/Types.h"

enum class TPenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear };
// Copy: the pen's colour; Xor: colour XOR screen (drawing twice restores the
// screen); Mask: colour AND screen; NotXor: NOT (colour XOR screen).
enum class TPenMode { Copy, Xor, Mask, NotXor };
enum class TBrushStyle { Solid, Clear, Horizontal, Vertical, FDiagonal, BDiagonal, Cross, DiagCross, Pattern };
enum class TFillMode { Alternate, Winding };
enum class TRegionOp { And, Or, Xor, Diff, Copy };

class TBitmap;

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
  TPenStyle Style = TPenStyle::Solid;
  TPenMode Mode = TPenMode::Copy;  // applies to lines and to fills alike
};

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = TBrushStyle::Solid;
  const TBitmap* Bitmap = nullptr;  // the pattern of TBrushStyle::Pattern (tiled from 0,0)
};

struct TFont {
  std::string Name = "MS Sans Serif";  // asked for by name; the system substitutes
  int Height = -11;                    // pixels: negative = character height, positive = cell height
  TColor Color = clBlack;
  bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
  int Size() const;           // points at 96 dots per inch
  void SetSize(int points);   // sets Height
};


// A set of pixels: rectangles, polygons and ellipses combined.
class TRegion {
 public:
  TRegion();
  TRegion(const TRegion&);
  TRegion& operator=(const TRegion&);
  TRegion(TRegion&&) noexcept;
  TRegion& operator=(TRegion&&) noexcept;
  ~TRegion();

  static TRegion Rect(const TIntRect& r);
  static TRegion Ellipse(const TIntRect& r);
  static TRegion Polygon(const std::vector<TIntPoint>& points, TFillMode mode = TFillMode::Alternate);

  void Combine(const TRegion& other, TRegionOp op);
  void Offset(int dx, int dy);
  bool Contains(int x, int y) const;
  bool IsEmpty() const;
  TIntRect Bounds() const;
  bool operator==(const TRegion& other) const;

  struct Impl;
  Impl& Internals() const { return *FImpl; }

 private:
  std::unique_ptr<Impl> FImpl;
};

class TCanvas {
 public:
  TPen Pen;
  TBrush Brush;
  TFont Font;
  TIntPoint PenPos;

  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  void MoveTo(int x, int y);
  void LineTo(int x, int y);                      // the last pixel is not drawn, as in GDI
  void Polyline(const std::vector<TIntPoint>& points);
  void Polygon(const std::vector<TIntPoint>& points, TFillMode mode = TFillMode::Alternate);
  void Rectangle(int x1, int y1, int x2, int y2);
  void FillRect(const TIntRect& r);               // brush only
  void FrameRect(const TIntRect& r);              // one-pixel frame in the brush colour
  void Ellipse(int x1, int y1, int x2, int y2);
  // Arcs, pies and chords of the ellipse in (x1,y1)-(x2,y2), from the ray
  // through (x3,y3) counter-clockwise on the screen to the ray through (x4,y4);
  // equal rays give the whole ellipse.
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  void Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  void FillRegion(const TRegion& region);         // with the brush and the pen's raster mode
  void FrameRegion(const TRegion& region, int width, int height);  // frame in the brush colour

  // Text in the code page at (x, y) = top-left corner. The background is
  // filled with the brush colour unless the brush is clear.
  void TextOut(int x, int y, std::string_view text);
  TIntPoint TextExtent(std::string_view text);   // X = width, Y = height
  int TextWidth(std::string_view text) { return TextExtent(text).X; }
  int TextHeight(std::string_view text) { return TextExtent(text).Y; }
  int FontAscent();

  TColor Pixel(int x, int y) const;               // clBlack outside
  void SetPixel(int x, int y, TColor c);

  void Draw(int x, int y, const TBitmap& bmp);    // copies the whole bitmap
  void CopyRect(const TIntRect& dest, const TBitmap& src, const TIntRect& srcRect);

  void SetClipRect(const TIntRect& r);
  void SetClipRegion(const TRegion& r);
  void ClearClip();

  int Width() const;
  int Height() const;

  struct Impl;
  Impl& Internals() const { return *FImpl; }
  explicit TCanvas(std::unique_ptr<Impl> impl);

 private:
  std::unique_ptr<Impl> FImpl;
};

// An off-screen 32-bit picture (bytes blue, green, red, unused per pixel) with
// row access and a canvas that draws on it.
class TBitmap {
 public:
  TBitmap();
  TBitmap(int width, int height, TColor fill = clWhite);
  TBitmap(const TBitmap& other);
  TBitmap& operator=(const TBitmap& other);
  ~TBitmap();

  int Width() const;
  int Height() const;
  void SetSize(int width, int height);  // new pixels are white
  // Row y: Width() pixels of 4 bytes (blue, green, red, unused).
  std::uint8_t* ScanLine(int y);
  const std::uint8_t* ScanLine(int y) const;
  TColor Pixel(int x, int y) const;
  void Fill(TColor c);
  TCanvas& Canvas();

  bool LoadFromFile(const std::string& nativePath);  // any picture Qt reads
  bool SaveToFile(const std::string& nativePath) const;  // format by extension (png, bmp)

  struct Impl;
  Impl& Internals() const { return *FImpl; }

 private:
  std::unique_ptr<Impl> FImpl;
};
