// The canvas keeps GDI meaning: checked on the pixels of rendered bitmaps.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/Canvas.h"
#include "platform/QtCanvas.h"

namespace {

// Matches colours exactly, so a blended edge shade counts as neither colour. Tests that expect a
// sum, such as red + white == 1600, use this to show that no third colour appeared.
int CountColor(const TBitmap& b, TColor c) {
  int n = 0;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (b.Pixel(x, y) == c) ++n;
  return n;
}

// Compares sizes first, because the loops take their bounds from a alone and would otherwise ask b
// for pixels it may not have.
bool SameImage(const TBitmap& a, const TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}

}  // namespace

TEST(Canvas, ColoursAreBlueGreenRed) {
  TBitmap b(4, 4, clWhite);
  b.Canvas().SetPixel(1, 1, clRed);
  // The three bytes differ, so swapping any two channels would show: the low byte 0x56 is red,
  // 0x34 green and the high byte 0x12 blue, as the QColor check below spells out.
  b.Canvas().SetPixel(2, 2, 0x123456);
  EXPECT_EQ(b.Pixel(1, 1), clRed);
  EXPECT_EQ(b.Pixel(2, 2), TColor(0x123456));
  // A row holds four bytes per pixel, so the pixel at x = 1 starts at byte 4. Within it blue comes
  // first and red third, the reverse of the order in a TColor's value.
  const std::uint8_t* row = b.ScanLine(1);
  EXPECT_EQ(row[4 + 0], 0x00);  // blue
  EXPECT_EQ(row[4 + 2], 0xFF);  // red
  EXPECT_EQ(vx::ImageOf(b).pixelColor(2, 2), QColor(0x56, 0x34, 0x12));
  EXPECT_EQ(RGBColor(1, 2, 3), TColor(0x030201));
}

TEST(Canvas, XorDrawnTwiceRestoresTheBackground) {
  TBitmap b(60, 40, clWhite);
  TCanvas& c = b.Canvas();
  c.Brush.Color = 0x80C0FF;
  c.FillRect({10, 10, 50, 30});
  c.Pen.Color = clBlue;
  c.MoveTo(0, 0);
  c.LineTo(59, 39);  // some ordinary drawing below
  // The copy must own its pixels: if it shared them with b, the strokes below would change both
  // and the check after the first pass would fail.
  TBitmap before = b;
  c.Pen.Mode = TPenMode::Xor;
  // XORing the wanted colour with white first makes the stroke show as that colour on white: white
  // ^ (0xC08000 ^ white) = 0xC08000. Over the filled rectangle it gives some other colour, but the
  // second pass still cancels it.
  c.Pen.Color = 0xC08000 ^ clWhite;
  for (int pass = 0; pass < 2; ++pass) {
    c.MoveTo(5, 35);
    c.LineTo(55, 3);
    c.MoveTo(2, 20);
    c.LineTo(58, 20);
    // With a clear brush the ellipse draws its outline only. Solid is put back afterwards, so both
    // passes start from the same brush state.
    c.Brush.Style = TBrushStyle::Clear;
    c.Ellipse(10, 5, 40, 35);
    c.Brush.Style = TBrushStyle::Solid;
    // Without this check a canvas that ignored Xor strokes altogether would pass the final
    // comparison too.
    if (pass == 0) {
      EXPECT_FALSE(SameImage(b, before));
    }
  }
  EXPECT_TRUE(SameImage(b, before));
}

TEST(Canvas, XorOnWhiteGivesTheComplement) {
  TBitmap b(10, 3, clWhite);
  b.Canvas().Pen.Mode = TPenMode::Xor;
  b.Canvas().Pen.Color = 0x3F7FC0;
  b.Canvas().MoveTo(0, 1);
  b.Canvas().LineTo(10, 1);
  // Each bit set in the pen flips the white below it: 0x3F7FC0 ^ 0xFFFFFF = 0xC0803F. The next
  // check, one row up, shows that the stroke is a single pixel thick there.
  EXPECT_EQ(b.Pixel(3, 1), TColor(0x3F7FC0 ^ 0xFFFFFF));
  EXPECT_EQ(b.Pixel(3, 0), clWhite);
}

TEST(Canvas, MaskFillIsTheAndOfColourAndBackground) {
  TBitmap b(40, 40, clWhite);
  TCanvas& c = b.Canvas();
  c.Brush.Color = 0x00FFFF;  // yellow
  c.FillRect({0, 0, 40, 20});
  // The pen mode governs the fill as well as the outline. A clear pen leaves the fill alone to be
  // tested, since the default black pen ANDed in would leave a black rim.
  c.Pen.Style = TPenStyle::Clear;
  c.Pen.Mode = TPenMode::Mask;
  c.Brush.Color = 0xFFFF00;  // aqua
  c.Ellipse(5, 5, 35, 35);
  // The ellipse is centred on (20, 20) with a radius of 15, so this point and the next both lie
  // inside it, 10 pixels above and below the centre. The yellow band ends at row 19, hence
  // 0x00FFFF & 0xFFFF00 = 0x00FF00 here and plain aqua at row 30.
  EXPECT_EQ(b.Pixel(20, 10), TColor(0x00FFFF & 0xFFFF00));  // over yellow: green
  EXPECT_EQ(b.Pixel(20, 30), TColor(0xFFFF00));             // over white: the colour itself
  EXPECT_EQ(b.Pixel(1, 1), TColor(0x00FFFF));               // outside: untouched
  // Two discs overlapping show the AND of both colours.
  TBitmap d(60, 30, clWhite);
  TCanvas& e = d.Canvas();
  e.Pen.Style = TPenStyle::Clear;
  e.Pen.Mode = TPenMode::Mask;
  e.Brush.Color = 0x80FF80;
  e.Ellipse(0, 0, 40, 30);
  e.Brush.Color = 0xFF80FF;
  e.Ellipse(20, 0, 60, 30);
  // The discs are centred on x = 20 and x = 40, so x = 30 is inside both. White ANDed with both
  // colours leaves 0x808080, whichever disc is drawn first.
  EXPECT_EQ(d.Pixel(30, 15), TColor(0x80FF80 & 0xFF80FF));
}

TEST(Canvas, LinesLeaveOutTheirLastPixel) {
  TBitmap b(10, 10, clWhite);
  b.Canvas().MoveTo(1, 5);
  b.Canvas().LineTo(6, 5);
  // The line covers x = 1 to 5, five pixels. The pen position still moves on to (6, 5), so a
  // following LineTo starts at the pixel left out and no joint is drawn twice, which matters in
  // Xor mode.
  EXPECT_EQ(CountColor(b, clBlack), 5);
  EXPECT_EQ(b.Pixel(5, 5), clBlack);
  EXPECT_EQ(b.Pixel(6, 5), clWhite);
  EXPECT_EQ(b.Canvas().PenPos, (TIntPoint{6, 5}));
}

TEST(Canvas, DottedPensAlternate) {
  TBitmap b(60, 3, clWhite);
  b.Canvas().Pen.Style = TPenStyle::Dot;
  b.Canvas().MoveTo(0, 1);
  b.Canvas().LineTo(60, 1);
  int on = CountColor(b, clBlack);
  // Three on and three off make a period of 6, and 60 pixels hold ten periods: 10 * 3 = 30. The
  // pattern starts with its "on" part at the line's first pixel.
  EXPECT_EQ(on, 30);  // three on, three off
  EXPECT_EQ(b.Pixel(0, 1), clBlack);
  EXPECT_EQ(b.Pixel(3, 1), clWhite);
  TBitmap w(60, 3, clWhite);
  w.Canvas().Pen.Style = TPenStyle::Dash;
  w.Canvas().MoveTo(0, 1);
  w.Canvas().LineTo(48, 1);
  // A dashed line has 36 of its 48 pixels set, three quarters, against half for a dotted one.
  EXPECT_EQ(CountColor(w, clBlack), 36);
}

TEST(Canvas, ClearAndHatchedBrushes) {
  TBitmap b(40, 40, clWhite);
  TCanvas& c = b.Canvas();
  c.Brush.Style = TBrushStyle::Clear;
  c.Rectangle(5, 5, 35, 35);
  EXPECT_EQ(b.Pixel(20, 20), clWhite);  // clear brush: only the frame
  // The box 5..35 covers pixels 5 to 34, so the left frame is at x = 5 and the right one at x =
  // 34.
  EXPECT_EQ(b.Pixel(5, 20), clBlack);
  EXPECT_EQ(b.Pixel(34, 20), clBlack);
  EXPECT_EQ(b.Pixel(35, 20), clWhite);  // right edge excluded
  TBitmap h(40, 40, clWhite);
  h.Canvas().Brush.Style = TBrushStyle::DiagCross;
  h.Canvas().Brush.Color = clRed;
  h.Canvas().Pen.Style = TPenStyle::Clear;
  h.Canvas().Rectangle(0, 0, 40, 40);
  int red = CountColor(h, clRed), white = CountColor(h, clWhite);
  EXPECT_GT(red, 200);
  EXPECT_GT(white, 800);  // the gaps keep what was below
  // 40 * 40 = 1600, so every pixel is either pure brush colour or untouched background; a smoothed
  // hatch line would break the sum.
  EXPECT_EQ(red + white, 1600);
  // A hatch in mask mode: lines ANDed, gaps untouched.
  TBitmap m(40, 40, clYellow);
  m.Canvas().Brush.Style = TBrushStyle::DiagCross;
  m.Canvas().Brush.Color = clAqua;
  m.Canvas().Pen.Style = TPenStyle::Clear;
  m.Canvas().Pen.Mode = TPenMode::Mask;
  m.Canvas().Rectangle(0, 0, 40, 40);
  // The counts come from the first hatch: mask mode may change the colour of the hatch lines but
  // not their place. Yellow AND aqua leaves 0x00FF00, which differs from both.
  EXPECT_EQ(CountColor(m, clYellow & clAqua), red);
  EXPECT_EQ(CountColor(m, clYellow), white);
}

TEST(Canvas, PatternBrushTilesTheBitmap) {
  TBitmap tile(8, 8, clWhite);
  tile.Canvas().SetPixel(0, 0, clRed);
  TBitmap b(32, 16, clBlack);
  b.Canvas().Brush.Style = TBrushStyle::Pattern;
  // The brush is handed the tile's address, so the tile is kept alive beyond the fill.
  b.Canvas().Brush.Bitmap = &tile;
  b.Canvas().FillRect({0, 0, 32, 16});
  EXPECT_EQ(b.Pixel(0, 0), clRed);
  EXPECT_EQ(b.Pixel(8, 8), clRed);
  EXPECT_EQ(b.Pixel(24, 0), clRed);
  EXPECT_EQ(b.Pixel(1, 0), clWhite);
  // The 32 by 16 area holds 4 * 2 tiles of 8 by 8, each with one red pixel at its top left corner:
  // 8 in all.
  EXPECT_EQ(CountColor(b, clRed), 8);
}

TEST(Canvas, AlternateAndWindingFill) {
  // A pentagram: the centre is inside with winding fill, outside with alternate.
  std::vector<TIntPoint> star = {{50, 5}, {79, 95}, {2, 39}, {98, 39}, {21, 95}};
  for (auto [mode, centreFilled] : {std::pair{TFillMode::Alternate, false}, std::pair{TFillMode::Winding, true}}) {
    TBitmap b(100, 100, clWhite);
    b.Canvas().Pen.Style = TPenStyle::Clear;
    b.Canvas().Brush.Color = clBlue;
    b.Canvas().Polygon(star, mode);
    // The star's edges wind round the centre twice. Alternate fills odd crossings only and leaves
    // it empty; winding fills whatever is not zero. A tip is wound once, so both modes fill it.
    EXPECT_EQ(b.Pixel(50, 50) == clBlue, centreFilled);
    EXPECT_EQ(b.Pixel(50, 20), clBlue);  // a tip is filled either way
  }
  // Regions must follow the same fill rules as the canvas, or hit tests would disagree with what
  // is drawn.
  TRegion alt = TRegion::Polygon(star, TFillMode::Alternate);
  TRegion wind = TRegion::Polygon(star, TFillMode::Winding);
  EXPECT_FALSE(alt.Contains(50, 50));
  EXPECT_TRUE(wind.Contains(50, 50));
}

TEST(Canvas, ArcsAndPiesRunCounterClockwiseOnTheScreen) {
  // From the ray to the right (3 o'clock) to the ray upward (12 o'clock):
  // counter-clockwise on the screen is the upper-right quarter.
  TBitmap b(100, 100, clWhite);
  b.Canvas().Pen.Style = TPenStyle::Clear;
  b.Canvas().Brush.Color = clRed;
  // After the box come the start point (90, 50) and the end point (50, 10), which set the rays
  // from the centre (50, 50). The pixels checked lie 15 to each side of the centre, well within
  // the radius of 40.
  b.Canvas().Pie(10, 10, 90, 90, 90, 50, 50, 10);
  EXPECT_EQ(b.Pixel(65, 35), clRed);    // upper right
  EXPECT_EQ(b.Pixel(35, 35), clWhite);  // upper left
  EXPECT_EQ(b.Pixel(65, 65), clWhite);  // lower right
  TBitmap a(100, 100, clWhite);
  // The same two points exchanged: the arc now starts at the top and runs through the left and the
  // bottom to the right.
  a.Canvas().Arc(10, 10, 90, 90, 50, 10, 90, 50);  // the other three quarters
  EXPECT_EQ(a.Pixel(10, 50), clBlack);  // left end of the circle
  int bottom = 0;
  // A band is searched instead of one pixel, so the test does not depend on how the curve is
  // rounded.
  for (int y = 86; y < 90; ++y)
    for (int x = 40; x < 60; ++x) bottom += a.Pixel(x, y) == clBlack;
  EXPECT_GT(bottom, 0);  // the bottom of the circle
  int upperRight = 0;
  // The window stops short of x = 50 and y = 50, because the arc's own ends at (50, 10) and (90,
  // 50) may touch the quarter.
  for (int y = 10; y < 45; ++y)
    for (int x = 55; x < 90; ++x)
      if (a.Pixel(x, y) == clBlack) ++upperRight;
  EXPECT_EQ(upperRight, 0);
}

TEST(Canvas, TextExtentAndTransparentText) {
  TBitmap b(200, 40, clYellow);
  TCanvas& c = b.Canvas();
  c.Font.Name = "Times New Roman";
  c.Font.SetSize(12);
  // 12 points at 96 dots per inch are 12 * 96 / 72 = 16 pixels. In GDI a negative height means the
  // height of the characters without internal leading.
  EXPECT_EQ(c.Font.Height, -16);
  TIntPoint one = c.TextExtent("A");
  TIntPoint many = c.TextExtent("AAAA");
  EXPECT_GT(one.X, 0);
  EXPECT_GT(one.Y, 10);
  EXPECT_EQ(many.Y, one.Y);
  EXPECT_GT(many.X, 3 * one.X);
  c.Brush.Style = TBrushStyle::Clear;
  c.TextOut(2, 2, "WWW");
  EXPECT_EQ(b.Pixel(1, 1), clYellow);
  int yellow = CountColor(b, clYellow);
  EXPECT_LT(yellow, 200 * 40);          // something was written
  // Three letters may change fewer than 400 of the 8000 pixels, so a filled text box would not fit
  // under the limit.
  EXPECT_GT(yellow, 200 * 40 - 400);    // and only glyphs: no background box
  c.Brush.Style = TBrushStyle::Solid;
  c.Brush.Color = clWhite;
  c.TextOut(100, 2, "W");
  EXPECT_EQ(b.Pixel(100, 2), clWhite);  // opaque text fills its box
}

TEST(Canvas, SymbolFontGlyphs) {
  EXPECT_EQ(SymbolToUnicode('a'), U'α');
  EXPECT_EQ(SymbolToUnicode('p'), U'π');
  EXPECT_EQ(SymbolToUnicode(0xD0), U'∠');
  EXPECT_EQ(SymbolToUnicode(0xB9), U'≠');
  EXPECT_EQ(SymbolToUnicode('1'), U'1');
  TBitmap b(40, 30, clWhite);
  b.Canvas().Font.Name = "Symbol";
  b.Canvas().Brush.Style = TBrushStyle::Clear;
  // The single byte 0xD0 is the angle sign in the mapping above. The check below only shows that
  // something was drawn, not which glyph.
  b.Canvas().TextOut(2, 2, "\xD0");
  EXPECT_LT(CountColor(b, clWhite), 40 * 30);
}

TEST(Canvas, RegionsCombineAndFill) {
  TRegion a = TRegion::Rect({0, 0, 20, 20});
  TRegion c = TRegion::Ellipse({10, 10, 30, 30});
  TRegion both = a;
  // Combine changes the region it is called on, so the intersection is made on a copy and a is
  // still whole for the Diff below.
  both.Combine(c, TRegionOp::And);
  // The circle has its centre at (20, 20) and a radius of 10. (15, 15) is about 7 away, inside
  // both shapes; (5, 5) is in the square only, and (25, 25), checked after the fill, in the circle
  // only.
  EXPECT_TRUE(both.Contains(15, 15));
  EXPECT_FALSE(both.Contains(5, 5));
  a.Combine(c, TRegionOp::Diff);
  EXPECT_FALSE(a.Contains(15, 15));
  EXPECT_TRUE(a.Contains(5, 5));
  EXPECT_EQ(TRegion::Rect({2, 3, 12, 13}).Bounds(), (TIntRect{2, 3, 12, 13}));
  TBitmap b(40, 40, clWhite);
  b.Canvas().Brush.Color = clGreen;
  b.Canvas().FillRegion(both);
  EXPECT_EQ(b.Pixel(15, 15), clGreen);
  EXPECT_EQ(b.Pixel(5, 5), clWhite);
  EXPECT_EQ(b.Pixel(25, 25), clWhite);
}

TEST(Canvas, ClipLimitsDrawing) {
  TBitmap b(20, 20, clWhite);
  b.Canvas().SetClipRect({0, 0, 10, 20});
  b.Canvas().MoveTo(0, 5);
  b.Canvas().LineTo(20, 5);
  b.Canvas().Brush.Color = clRed;
  b.Canvas().FillRect({0, 10, 20, 15});
  // The clip's right edge is exclusive, like that of other rectangles: x = 9 is drawn and x = 10
  // is not. It holds for pen lines and brush fills alike.
  EXPECT_EQ(b.Pixel(9, 5), clBlack);
  EXPECT_EQ(b.Pixel(10, 5), clWhite);
  EXPECT_EQ(b.Pixel(9, 12), clRed);
  EXPECT_EQ(b.Pixel(15, 12), clWhite);
}

TEST(Bitmap, ResizeKeepsPixelsAndSavesPng) {
  TBitmap b(4, 4, clRed);
  b.SetSize(8, 6);
  EXPECT_EQ(b.Width(), 8);
  EXPECT_EQ(b.Pixel(3, 3), clRed);
  // This pixel lies outside the old 4 by 4 area: growth is filled with white, not with the colour
  // the bitmap was made with.
  EXPECT_EQ(b.Pixel(7, 5), clWhite);
  std::string file = ::testing::TempDir() + "/vexlo-bitmap.png";
  ASSERT_TRUE(b.SaveToFile(file));
  TBitmap c;
  ASSERT_TRUE(c.LoadFromFile(file));
  // b now holds both red and white areas, so the comparison covers size and colours after a
  // lossless trip through PNG.
  EXPECT_TRUE(SameImage(b, c));
}
