/*
 * Turns a polygons document into text and back. Reading pulls numbers one by one through
 * TNumberReader into a local document, and only a completely read one is passed on with
 * TakeContent. Writing joins fixed-width fields in the same order, so the sequence of numbers in
 * ReadTngText and WriteTngText must be changed together. Format errors on reading leave through
 * Bad as EInOutError.
 */
#include "polygons/model/TngFile.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace vx::tng {

namespace {

[[noreturn]] void Bad(const std::string& what) {
  throw EInOutError(vx::Cp("Ошибка в файле многоугольников: ") + what);
}

// Numbers of the text in order, as the file's reader takes them.
class TNumberReader {
 public:
  // Keeps only a view, so the text must outlive the reader.
  explicit TNumberReader(std::string_view text) : FS(text) {}

  // True when nothing but blanks is left on the current line.
  bool AtLineEnd() {
    SkipBlanks(false);
    return FPos >= FS.size() || FS[FPos] == '\r' || FS[FPos] == '\n';
  }

  long long Int(long long lo, long long hi, const char* what) {
    std::string t = Token(what);
    long long v;
    if (!vx::TryParseInt(t, v)) Bad(vx::Cp("не целое число \"") + Shorten(t) + "\" (" + vx::Cp(what) + ")");
    if (v < lo || v > hi) Bad(vx::Cp("число вне допустимых пределов: ") + t + " (" + vx::Cp(what) + ")");
    return v;
  }

  // The text is parsed as long double, so a value too large for double shows up only after the
  // narrowing; the finiteness test is therefore made on the narrowed value.
  double Real(const char* what) {
    std::string t = Token(what);
    long double v;
    if (!vx::TryParseReal(t, v)) Bad(vx::Cp("не число \"") + Shorten(t) + "\" (" + vx::Cp(what) + ")");
    const double d = double(v);
    if (!std::isfinite(d)) Bad(vx::Cp("число вне допустимых пределов: ") + Shorten(t) + " (" + vx::Cp(what) + ")");
    return d;
  }

 private:
  // The cast matters where char is signed: bytes above 127 would otherwise be negative and pass
  // for blanks.
  static bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' ' && c != '\r' && c != '\n'; }

  void SkipBlanks(bool lineEnds) {
    while (FPos < FS.size() && (IsBlank(FS[FPos]) || (lineEnds && (FS[FPos] == '\r' || FS[FPos] == '\n'))))
      ++FPos;
  }

  // Crosses line ends to reach the next number, so the header values and a piece's first three
  // numbers may be spread over several lines. Only the vertex list depends on where a line ends.
  std::string Token(const char* what) {
    SkipBlanks(true);
    if (FPos >= FS.size()) Bad(vx::Cp("файл обрывается (") + vx::Cp(what) + ")");
    size_t b = FPos;
    while (FPos < FS.size() && static_cast<unsigned char>(FS[FPos]) > ' ') ++FPos;
    return std::string(FS.substr(b, FPos - b));
  }

  static std::string Shorten(const std::string& t) { return t.size() > 40 ? t.substr(0, 40) + "..." : t; }

  std::string_view FS;
  size_t FPos = 0;
};

constexpr long long kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr long long kInt32Max = std::numeric_limits<std::int32_t>::max();

}  // namespace

void ReadTngText(std::string_view text, TTngDoc& doc) {
  TNumberReader in(text);
  // Everything is collected here first, so an exception halfway leaves the caller's document as it
  // was.
  TTngDoc read;
  read.Scale = in.Real("масштаб");
  if (!(read.Scale > 0)) Bad(vx::Cp("масштаб должен быть больше нуля"));
  read.OriginX = in.Real("центр, x");
  read.OriginY = in.Real("центр, y");
  read.Angle = std::int32_t(in.Int(kInt32Min, kInt32Max, "угол поворота"));
  read.LatticeA.X = in.Real("вектор A, x");
  read.LatticeA.Y = in.Real("вектор A, y");
  read.LatticeB.X = in.Real("вектор B, x");
  read.LatticeB.Y = in.Real("вектор B, y");
  read.Mosaic = in.Int(kInt32Min, kInt32Max, "мозаика") != 0;
  const long long n = in.Int(0, kInt32Max, "число фигур");
  // Checked before the loop because Add answers a full board with nullptr, which the loop does not
  // look at; surplus pieces would vanish silently.
  if (n > MaxParts)
    Bad(vx::Cp("больше ") + std::to_string(MaxParts) + vx::Cp(" фигур (") + std::to_string(n) + ")");
  for (long long k = 0; k < n; ++k) {
    TPart p;
    p.Kind = std::uint8_t(in.Int(pkFixed, pkStock, "вид фигуры"));
    p.Color = std::int32_t(in.Int(kInt32Min, kInt32Max, "цвет"));
    p.TextureIndex = std::uint8_t(in.Int(0, 255, "текстура"));
    p.Visible = true;
    // The vertex count is not stored, so the line end closes the list. A line with just the three
    // leading numbers gives a piece without vertices.
    while (!in.AtLineEnd()) {
      const double x = in.Real("вершина, x");
      // Without this test Real would cross the line end and take the next piece's Kind as the
      // missing y.
      if (in.AtLineEnd()) Bad(vx::Cp("у вершины нет второй координаты"));
      const double y = in.Real("вершина, y");
      if (!p.AddPoint(x, y))
        Bad(vx::Cp("у фигуры больше ") + std::to_string(MaxVertices) + vx::Cp(" вершин"));
    }
    read.Add(p);
  }
  doc.TakeContent(read);
}

// Rebuilds the exponent with four digits, as printf gives it only two or three. For 1500 printf
// yields 1.50000000000000E+03; the tail becomes E+0003 and a leading blank stands in for the sign,
// 23 characters in all. A negative number has its minus in that place, so the width stays the
// same.
std::string FormatTngReal(double v) {
  // The stored value must read back: a value that is not a finite number
  // (never made by the board) is written as 0.
  if (!std::isfinite(v)) v = 0;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.14E", v);  // d.ddddddddddddddE+xx
  std::string s = buf;
  const size_t e = s.find('E');
  const char sign = s[e + 1];
  const int exponent = std::atoi(s.c_str() + e + 2);
  char tail[16];
  std::snprintf(tail, sizeof tail, "E%c%04d", sign, exponent);
  s = s.substr(0, e) + tail;
  if (s[0] != '-') s.insert(s.begin(), ' ');
  return s;
}

namespace {

// An integer right-aligned in `width` characters. A number that fills its
// field (a colour of ten or more characters, a texture number of three) would
// run into the one before it, so a blank is put in front of it then.
std::string Field(long long v, int width, bool separate) {
  std::string s = std::to_string(v);
  // Strictly less, so padding always leaves at least one blank in front: 5 in width 3 becomes two
  // blanks and 5, while 255 fills the field and needs the separate blank.
  if (int(s.size()) < width) return std::string(width - s.size(), ' ') + s;
  return separate ? " " + s : s;
}

}  // namespace

std::string WriteTngText(const TTngDoc& doc) {
  std::string out;
  out += FormatTngReal(doc.Scale) + ' ' + FormatTngReal(doc.OriginX) + ' ' + FormatTngReal(doc.OriginY) +
         ' ' + std::to_string(doc.Angle) + ' ' + FormatTngReal(doc.LatticeA.X) + ' ' +
         FormatTngReal(doc.LatticeA.Y) + ' ' + FormatTngReal(doc.LatticeB.X) + ' ' +
         FormatTngReal(doc.LatticeB.Y) + ' ' + (doc.Mosaic ? "1" : "0") + "\r\n";
  out += std::to_string(doc.Count()) + "\r\n";
  for (const TPart& p : doc.Parts) {
    out += Field(p.Kind, 2, false) + Field(p.Color, 10, true) + Field(p.TextureIndex, 3, true);
    // Each coordinate gets its own separating blank, since a negative number starts with its minus
    // and would otherwise touch the number before it.
    for (int i = 0; i < p.Count; ++i)
      out += ' ' + FormatTngReal(p.Points[i].X) + ' ' + FormatTngReal(p.Points[i].Y);
    out += "\r\n";
  }
  return out;
}

void LoadTngFile(const std::string& path, TTngDoc& doc) { ReadTngText(vx::ReadFileBytes(path), doc); }

// The whole text is built before the file is touched.
void SaveTngFile(const std::string& path, const TTngDoc& doc) { vx::WriteFileAtomic(path, WriteTngText(doc)); }

}  // namespace vx::tng
