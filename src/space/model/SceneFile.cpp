#include "space/model/SceneFile.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/Errors.h"
#include "platform/Text.h"
#include "space/model/Bodies.h"
#include "space/model/Scene.h"

namespace vx::space {

// ---- writing ----

std::string FormatSceneReal(double v) {
  if (std::isnan(v)) v = 0;
  if (v > FLT_MAX) v = FLT_MAX;
  if (v < -FLT_MAX) v = -FLT_MAX;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.14E", std::fabs(v));  // d.ddddddddddddddE+xx
  const char* e = buf;
  while (*e && *e != 'E') ++e;
  int exponent = std::atoi(e + 1);
  std::string out;
  out.reserve(23);
  out += v < 0 ? '-' : ' ';
  out.append(buf, std::size_t(e - buf));
  char tail[16];
  std::snprintf(tail, sizeof tail, "E%c%04d", exponent < 0 ? '-' : '+', std::abs(exponent));
  out += tail;
  return out;
}

std::string FormatScenePoint(const TPoint3D& p) {
  return FormatSceneReal(p.x) + " " + FormatSceneReal(p.y) + " " + FormatSceneReal(p.z);
}

void AppendLine(std::string& out, std::string_view line) {
  out.append(line);
  out += "\r\n";
}

std::string WriteSceneText(const TSpaceScene& scene) {
  std::string out;
  AppendLine(out, std::to_string(scene.Count()));
  for (const auto& body : scene.Bodies()) body->Save(out);
  return out;
}

// ---- reading ----

namespace {

// Reads the text the way the scene file has always been read: numbers are
// words separated by blanks and line ends; "line" operations go to the start
// of the next line. Past the end every number is 0 and every line empty.
class TSceneReader {
 public:
  explicit TSceneReader(std::string_view text) : Lines_(SplitLines(text)) {}

  bool AtEnd() const { return Line_ >= Lines_.size(); }
  // True when no word is left in the rest of the text.
  bool NoWordsLeft() {
    std::size_t line = Line_, pos = Pos_;
    bool none = NextWord(true).empty();
    Line_ = line;
    Pos_ = pos;
    return none;
  }
  // Lines from the current one to the end, the current one included.
  std::size_t LinesLeft() const { return AtEnd() ? 0 : Lines_.size() - Line_; }
  std::size_t LineNumber() const { return Line_ + 1; }

  // Goes to the start of the next line.
  void NextLine() {
    if (!AtEnd()) ++Line_;
    Pos_ = 0;
  }

  // The rest of the current line, then on to the next line.
  std::string ReadLine() {
    std::string s;
    if (!AtEnd() && Pos_ < Lines_[Line_].size()) s = Lines_[Line_].substr(Pos_);
    NextLine();
    return s;
  }

  long long ReadInt() {
    std::string_view w = NextWord(true);
    if (w.empty()) return 0;
    return ParseInt(w);
  }

  float ReadReal() {
    std::string_view w = NextWord(true);
    if (w.empty()) return 0;
    long double v;
    if (!TryParseReal(w, v) || !std::isfinite(v)) Fail(Cp("не число: ") + std::string(w));
    float f = float(v);  // the nearest float: FLT_MAX as written still reads
    if (!std::isfinite(f)) Fail(Cp("число вне допустимых пределов: ") + std::string(w));
    return f;
  }

  TPoint3D ReadPointLine() {
    TPoint3D p;
    p.x = ReadReal();
    p.y = ReadReal();
    p.z = ReadReal();
    NextLine();
    return p;
  }

  // The integers of the current line only, then on to the next line.
  void ReadIndexLine(std::vector<long long>& out) {
    out.clear();
    for (;;) {
      std::string_view w = NextWord(false);
      if (w.empty()) break;
      out.push_back(ParseInt(w));
    }
    NextLine();
  }

  [[noreturn]] void Fail(const std::string& what) const {
    throw EInOutError(Cp("Ошибка в файле сцены (строка ") + std::to_string(LineNumber()) + "): " +
                      what);
  }

 private:
  // The next word (bytes above the blank). With crossLines the search goes on
  // over line ends; without, it stops at the end of the current line.
  std::string_view NextWord(bool crossLines) {
    while (!AtEnd()) {
      const std::string& s = Lines_[Line_];
      while (Pos_ < s.size() && static_cast<unsigned char>(s[Pos_]) <= ' ') ++Pos_;
      if (Pos_ < s.size()) {
        std::size_t start = Pos_;
        while (Pos_ < s.size() && static_cast<unsigned char>(s[Pos_]) > ' ') ++Pos_;
        return std::string_view(s).substr(start, Pos_ - start);
      }
      if (!crossLines) return {};
      ++Line_;
      Pos_ = 0;
    }
    return {};
  }

  long long ParseInt(std::string_view w) const {
    long long v;
    if (!TryParseInt(w, v)) Fail(Cp("не целое число: ") + std::string(w));
    return v;
  }

  std::vector<std::string> Lines_;
  std::size_t Line_ = 0;
  std::size_t Pos_ = 0;
};

// A count of lines that follow: never negative, never more than the file holds.
std::size_t ReadCount(TSceneReader& r, const char* what) {
  long long n = r.ReadInt();
  r.NextLine();
  if (n < 0) r.Fail(Cp(what) + Cp(" меньше нуля"));
  if (std::size_t(n) > r.LinesLeft()) r.Fail(Cp(what) + Cp(" больше, чем строк в файле"));
  return std::size_t(n);
}

void ReadPolyhedron(TSceneReader& r, TPolygonicObject3D& body) {
  std::size_t v = ReadCount(r, "число вершин");
  body.Vertices.reserve(v);
  for (std::size_t i = 0; i < v; ++i) body.Vertices.push_back(r.ReadPointLine());
  std::size_t f = ReadCount(r, "число граней");
  body.Faces.reserve(f);
  std::vector<long long> line;
  for (std::size_t i = 0; i < f; ++i) {
    r.ReadIndexLine(line);
    TFace face;
    face.reserve(line.size());
    for (long long index : line) {
      uint16_t k = uint16_t(index);  // the low 16 bits, as the file has always meant
      if (k >= v) r.Fail(Cp("номер вершины ") + std::to_string(k) + Cp(" вне списка вершин"));
      face.push_back(k);
    }
    body.Faces.push_back(std::move(face));
  }
  body.Orientation = 0;
}

}  // namespace

void ReadSceneText(std::string_view text, TSpaceScene& scene) {
  TSceneReader r(text);
  long long n = r.ReadInt();
  r.NextLine();
  if (n < 0) r.Fail(Cp("число тел меньше нуля"));
  for (long long i = 0; i < n && !r.NoWordsLeft(); ++i) {
    long long kind = r.ReadInt();
    r.NextLine();
    if (!IsKnownKind(int(kind)) || kind != int(kind))
      r.Fail(Cp("неизвестный вид тела ") + std::to_string(kind));
    TBodyColor color;
    color.Red = uint8_t(r.ReadInt());
    color.Blue = uint8_t(r.ReadInt());
    color.Green = uint8_t(r.ReadInt());
    r.NextLine();
    bool transparent = r.ReadLine() == "t";
    float opacity = r.ReadReal();
    r.NextLine();
    if (scene.Count() >= TSpaceScene::kMaxBodies) r.Fail(Cp("слишком много тел"));

    // The record is read in full before the body joins the scene.
    std::unique_ptr<TObject3D> body;
    if (IsPolyhedronKind(int(kind))) {
      auto p = std::make_unique<TPolygonicObject3D>(&scene, 0);
      ReadPolyhedron(r, *p);
      body = std::move(p);
    } else if (kind == kKindSphere) {
      auto s = std::make_unique<TSphere>(&scene, 0);
      s->Centre = r.ReadPointLine();
      s->Radius = r.ReadReal();
      r.NextLine();
      body = std::move(s);
    } else {
      std::unique_ptr<TAxialBody> a;
      if (kind == kKindCilinder)
        a = std::make_unique<TCilinder>(&scene, 0);
      else
        a = std::make_unique<TConus>(&scene, 0);
      a->P1 = r.ReadPointLine();
      a->P2 = r.ReadPointLine();
      a->Radius = r.ReadReal();
      r.NextLine();
      body = std::move(a);
    }
    body->Kind = uint8_t(kind);
    body->Color = color;
    body->Transparent = transparent;
    body->Opacity = opacity;
    scene.Append(std::move(body));
  }
}

}  // namespace vx::space
