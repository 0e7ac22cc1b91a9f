#include "space/model/SceneFile.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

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
// words separated by blanks and line ends (CR LF, CR or LF); "line" operations
// go to the start of the next line. Past the end every number is 0 and every
// line empty. Works on the text itself: nothing is copied but the words that
// go into a message.
class TSceneReader {
 public:
  explicit TSceneReader(std::string_view text) : FText(text), FLineCount(CountLines(text)) {}

  bool AtEnd() const { return FPos >= FText.size(); }
  // True when no word is left in the rest of the text.
  bool NoWordsLeft() {
    const std::size_t pos = FPos, line = FLine;
    bool none = NextWord(true).empty();
    FPos = pos;
    FLine = line;
    return none;
  }
  // Lines from the current one to the end, the current one included.
  std::size_t LinesLeft() const { return AtEnd() ? 0 : FLineCount - FLine; }
  std::size_t LineNumber() const { return FLine + 1; }

  // Goes to the start of the next line.
  void NextLine() {
    while (FPos < FText.size() && !IsLineEnd(FText[FPos])) ++FPos;
    SkipLineEnd();
  }

  // The rest of the current line, then on to the next line.
  std::string_view ReadLine() {
    const std::size_t start = FPos;
    while (FPos < FText.size() && !IsLineEnd(FText[FPos])) ++FPos;
    std::string_view s = FText.substr(start, FPos - start);
    SkipLineEnd();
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

  // The next integer of the current line; false at the line's end, where the
  // reader then goes on to the next line.
  bool NextIntOfLine(long long& v) {
    std::string_view w = NextWord(false);
    if (w.empty()) {
      NextLine();
      return false;
    }
    v = ParseInt(w);
    return true;
  }

  [[noreturn]] void Fail(const std::string& what) const {
    throw EInOutError(Cp("Ошибка в файле сцены (строка ") + std::to_string(LineNumber()) + "): " +
                      what);
  }

 private:
  static bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

  // Lines as the reader counts them: every line end closes one, and text
  // after the last line end is one more.
  static std::size_t CountLines(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (!IsLineEnd(text[i])) continue;
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      ++n;
    }
    if (!text.empty() && !IsLineEnd(text.back())) ++n;
    return n;
  }

  // Steps over the line end at the position, if there is one.
  void SkipLineEnd() {
    if (FPos >= FText.size()) return;
    if (FText[FPos] == '\r' && FPos + 1 < FText.size() && FText[FPos + 1] == '\n') ++FPos;
    ++FPos;
    ++FLine;
  }

  // The next word (bytes above the blank). With crossLines the search goes on
  // over line ends; without, it stops at the end of the current line.
  std::string_view NextWord(bool crossLines) {
    for (;;) {
      while (FPos < FText.size() && static_cast<unsigned char>(FText[FPos]) <= ' ' &&
             !IsLineEnd(FText[FPos]))
        ++FPos;
      if (FPos >= FText.size()) return {};
      if (IsLineEnd(FText[FPos])) {
        if (!crossLines) return {};
        SkipLineEnd();
        continue;
      }
      const std::size_t start = FPos;
      while (FPos < FText.size() && static_cast<unsigned char>(FText[FPos]) > ' ') ++FPos;
      return FText.substr(start, FPos - start);
    }
  }

  long long ParseInt(std::string_view w) const {
    long long v;
    if (!TryParseInt(w, v)) Fail(Cp("не целое число: ") + std::string(w));
    return v;
  }

  std::string_view FText;
  std::size_t FLineCount;
  std::size_t FPos = 0;
  std::size_t FLine = 0;  // the line that holds FPos
};

// A count of lines that follow: never negative, never more than the file holds.
std::size_t ReadCount(TSceneReader& r, const char* what) {
  long long n = r.ReadInt();
  r.NextLine();
  if (n < 0) r.Fail(Cp(what) + Cp(" меньше нуля"));
  if (std::size_t(n) > r.LinesLeft()) r.Fail(Cp(what) + Cp(" больше, чем строк в файле"));
  return std::size_t(n);
}

// What the polyhedra of one scene have read so far, against the caps.
struct TSceneTotals {
  std::size_t Vertices = 0;
  std::size_t Faces = 0;
};

void ReadPolyhedron(TSceneReader& r, TPolygonicObject3D& body, TSceneTotals& totals) {
  std::size_t v = ReadCount(r, "число вершин");
  if (v > kMaxSceneVertices - totals.Vertices)
    r.Fail(Cp("в сцене больше ") + std::to_string(kMaxSceneVertices) + Cp(" вершин"));
  totals.Vertices += v;
  body.Vertices.reserve(v);
  for (std::size_t i = 0; i < v; ++i) body.Vertices.push_back(r.ReadPointLine());
  std::size_t f = ReadCount(r, "число граней");
  if (f > kMaxSceneFaces - totals.Faces)
    r.Fail(Cp("в сцене больше ") + std::to_string(kMaxSceneFaces) + Cp(" граней"));
  totals.Faces += f;
  body.Faces.resize(f);
  for (TFace& face : body.Faces) {
    long long index;
    while (r.NextIntOfLine(index)) {
      uint16_t k = uint16_t(index);  // the low 16 bits, as the file has always meant
      if (k >= v) r.Fail(Cp("номер вершины ") + std::to_string(k) + Cp(" вне списка вершин"));
      face.push_back(k);
    }
  }
  body.Orientation = 0;
}

}  // namespace

void ReadSceneText(std::string_view text, TSpaceScene& scene) {
  TSceneReader r(text);
  TSceneTotals totals;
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
      ReadPolyhedron(r, *p, totals);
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
