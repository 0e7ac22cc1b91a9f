// The polygons file: the exact written form, reading of what other writers
// produce, and refusal of files that break the format or the board's limits.
#include <gtest/gtest.h>

#include <string>

#include "platform/Errors.h"
#include "platform/Files.h"
#include "polygons/model/TngFile.h"

using namespace vx::tng;

namespace {

const std::string kData = std::string(VEXLO_TEST_DATA) + "/polygons/";

// Writes the nine header fields in order: scale, origin x and y, angle, lattice A, lattice B and
// the mosaic flag. The next line announces n pieces without adding them, so a caller can announce
// a count that its pieces don't match. The angle of 90 is what the refusal test looks for
// afterwards.
std::string Header(int n) {
  return " 1.00000000000000E+0000  0.00000000000000E+0000  0.00000000000000E+0000 90  0.00000000000000E+0000  "
         "0.00000000000000E+0000  0.00000000000000E+0000  0.00000000000000E+0000 0\r\n" +
         std::to_string(n) + "\r\n";
}

// A piece line is kind, colour, texture and then bare x y pairs. No vertex count is written, so
// the reader must find it from the line's length. Vertex i is (i, i*i): Piece(4) ends in 0 0 1 1 2
// 4 3 9.
std::string Piece(int vertices) {
  std::string s = " 1       255  0";
  for (int i = 0; i < vertices; ++i) s += " " + std::to_string(i) + " " + std::to_string(i * i);
  return s + "\r\n";
}

}  // namespace

TEST(TngFile, RealsTakeTheTwentyThreeCharacterForm) {
  struct Case { double v; const char* text; };
  // A value that isn't negative keeps a blank in the sign column, and the exponent has four
  // digits, which holds the width at 23. 9.999999999999999 rounds up at fourteen decimals, so the
  // carry must move into the exponent: 1.0E+0001, not 10.0E+0000.
  const Case cases[] = {
      {1.5, " 1.50000000000000E+0000"},
      {-0.25, "-2.50000000000000E-0001"},
      {0, " 0.00000000000000E+0000"},
      {123456.789, " 1.23456789000000E+0005"},
      {9.999999999999999, " 1.00000000000000E+0001"},
      {-1e-300, "-1.00000000000000E-0300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(FormatTngReal(c.v), c.text);
    EXPECT_EQ(FormatTngReal(c.v).size(), 23u);
  }
}

TEST(TngFile, ReadsAFileAndWritesItBackByteForByte) {
  const std::string text = vx::ReadFileBytes(kData + "three_pieces.tng");
  TTngDoc doc;
  ReadTngText(text, doc);
  EXPECT_EQ(doc.Scale, 2);
  EXPECT_EQ(doc.OriginX, 100);
  EXPECT_EQ(doc.OriginY, 50);
  EXPECT_EQ(doc.Angle, 15);
  EXPECT_FALSE(doc.Mosaic);
  ASSERT_EQ(doc.Count(), 3);
  EXPECT_EQ(doc.Parts[0].Kind, pkFixed);
  EXPECT_EQ(doc.Parts[0].Color, 12632256);
  EXPECT_EQ(doc.Parts[0].Count, 3);
  EXPECT_EQ(doc.Parts[1].Kind, pkStock);
  EXPECT_EQ(doc.Parts[1].Count, 4);
  const TPart& m = doc.Parts[2];
  EXPECT_EQ(m.Kind, pkMovable);
  // Colours are signed 32-bit numbers: this one is the bit pattern 0xFF0000FF and has to keep its
  // minus sign.
  EXPECT_EQ(m.Color, -16776961);
  EXPECT_EQ(m.TextureIndex, 3);
  // These coordinates are exact in binary, so they can be compared without a tolerance.
  EXPECT_EQ(m.Points[0], (TXY{10.5, -5.25}));
  EXPECT_EQ(m.Points[2], (TXY{15, 3.125}));
  for (const TPart& p : doc.Parts) {
    // Neither visibility nor the owning board is stored in the file; the reader has to set both.
    EXPECT_TRUE(p.Visible);
    EXPECT_EQ(p.Board, &doc);
  }
  EXPECT_EQ(WriteTngText(doc), text);
}

TEST(TngFile, ReadsShortNumbersLineEndsAndTrailingBlanks) {
  // Hand-written: plain reals, LF ends, blanks after the last vertex, an empty line.
  const std::string text = "0.5 1 -2 30 4 0 0 -3 1\n2\n 1 255 0 0 0 4 0 0 3   \n\n2 0 5 1 1 2 2\n";
  TTngDoc doc;
  ReadTngText(text, doc);
  EXPECT_EQ(doc.Scale, 0.5);
  EXPECT_EQ(doc.OriginY, -2);
  EXPECT_EQ(doc.LatticeA, (TXY{4, 0}));
  EXPECT_EQ(doc.LatticeB, (TXY{0, -3}));
  EXPECT_TRUE(doc.Mosaic);
  ASSERT_EQ(doc.Count(), 2);
  // Six numbers follow the texture, hence three vertices; the blanks after them must not begin a
  // fourth.
  EXPECT_EQ(doc.Parts[0].Count, 3);
  // Two vertices are enough for the reader, although they enclose no area.
  EXPECT_EQ(doc.Parts[1].Count, 2);
  EXPECT_EQ(doc.Parts[1].TextureIndex, 5);
}

TEST(TngFile, TheLimitsThemselvesAreAccepted) {
  std::string text = Header(100);
  text += Piece(100);
  for (int i = 1; i < 100; ++i) text += Piece(3);
  TTngDoc doc;
  ReadTngText(text, doc);
  EXPECT_EQ(doc.Count(), 100);
  EXPECT_EQ(doc.Parts[0].Count, 100);
  // The last vertex is (99, 9801); finding it in place shows that a full line is read to its end.
  EXPECT_EQ(doc.Parts[0].Points[99], (TXY{99, 99 * 99}));
}

TEST(TngFile, BadFilesAreRefusedAndLeaveTheBoardAsItWas) {
  // All 101 pieces are really present, so the refusal comes from the limit and not from a shortage
  // of lines.
  std::string tooManyParts = Header(101);
  for (int i = 0; i < 101; ++i) tooManyParts += Piece(3);
  struct Case { const char* name; std::string text; };
  const Case cases[] = {
      {"empty", ""},
      {"101 pieces", tooManyParts},
      {"101 vertices", Header(1) + Piece(101)},
      {"negative count", Header(-1)},
      {"fewer pieces than announced", Header(3) + Piece(3) + Piece(3)},
      {"x without y", Header(1) + " 1 255 0 1 2 3\r\n"},
      {"not a number", Header(1) + " 1 255 0 1 2 x 4\r\n"},
      {"comma decimal", "1,5 0 0 0 0 0 0 0 0\r\n0\r\n"},
      {"zero scale", "0 0 0 0 0 0 0 0 0\r\n0\r\n"},
      {"negative scale", "-1 0 0 0 0 0 0 0 0\r\n0\r\n"},
      {"nan", Header(1) + " 1 255 0 nan 2\r\n"},
      {"infinity", "inf 0 0 0 0 0 0 0 0\r\n0\r\n"},
      {"beyond double", Header(1) + " 1 255 0 1e400 2\r\n"},
      {"kind 3", Header(1) + " 3 255 0 1 2\r\n"},
      {"texture 256", Header(1) + " 1 255 256 1 2\r\n"},
      {"colour beyond 32 bits", Header(1) + " 1 4294967296 0 1 2\r\n"},
      {"real angle", "1 0 0 1.5 0 0 0 0 0\r\n0\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTngDoc doc;
    // A good file is read first, so that a failed read has something to spoil. The one piece has
    // four vertices, unlike the pieces in the bad files.
    ReadTngText(Header(1) + Piece(4), doc);
    EXPECT_THROW(ReadTngText(c.text, doc), EInOutError);
    EXPECT_EQ(doc.Count(), 1);
    EXPECT_EQ(doc.Parts[0].Count, 4);
    // Several bad headers carry angle 0, so 90 here shows that no header field was stored before
    // the refusal.
    EXPECT_EQ(doc.Angle, 90);
  }
}

TEST(TngFile, WideNumbersStaySeparatedSoTheFileReadsBack) {
  TTngDoc doc;
  TPart p;
  p.Kind = pkMovable;
  p.AddPoint(1, 2);
  struct Case { std::int32_t color; std::uint8_t texture; const char* head; };
  // Colour is padded to nine characters and texture to two, each after a separating blank.
  // 2147483647 has ten digits and overflows its column, yet the blank must remain or it would run
  // into the kind.
  const Case cases[] = {
      {255, 3, " 1       255  3 "},
      {999999999, 99, " 1 999999999 99 "},
      {2147483647, 255, " 1 2147483647 255 "},
      {-2147483633, 0, " 1 -2147483633  0 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.head);
    p.Color = c.color;
    p.TextureIndex = c.texture;
    // The board is reused between cases; without this the earlier pieces would be written too and
    // the count of one would fail.
    doc.ClearParts();
    doc.Add(p);
    const std::string text = WriteTngText(doc);
    // The leading line end ties the match to the start of the piece line.
    EXPECT_NE(text.find(std::string("\r\n") + c.head), std::string::npos) << text;
    TTngDoc back;
    ReadTngText(text, back);
    ASSERT_EQ(back.Count(), 1);
    EXPECT_EQ(back.Parts[0].Color, c.color);
    EXPECT_EQ(back.Parts[0].TextureIndex, c.texture);
    EXPECT_EQ(back.Parts[0].Points[0], (TXY{1, 2}));
  }
}

TEST(TngFile, SavesAndLoadsFilesAndReportsMissingOnes) {
  TTngDoc doc;
  doc.Scale = 3;
  doc.Mosaic = true;
  doc.LatticeA = {2.5, -1};
  TPart p;
  p.Kind = pkMovable;
  p.Color = 0x00FF00;
  p.AddPoint(1, 2);
  p.AddPoint(-3, 4.75);
  doc.Add(p);
  const std::string path = ::testing::TempDir() + "/vexlo-polygons-save.tng";
  SaveTngFile(path, doc);
  TTngDoc back;
  LoadTngFile(path, back);
  // Comparing the written texts covers every field the file holds, in one step.
  EXPECT_EQ(WriteTngText(back), WriteTngText(doc));
  EXPECT_EQ(back.LatticeA, (TXY{2.5, -1}));
  EXPECT_TRUE(back.Mosaic);
  EXPECT_THROW(LoadTngFile(::testing::TempDir() + "/no-such-file.tng", back), EInOutError);
  // The failed load must leave the piece read earlier in place.
  EXPECT_EQ(back.Count(), 1);
}
