// Reading the files a pupil's saved work can be, at their worst: each about
// 50 MB (or the size that shows the fault), read from memory. Goal: each is
// read in at most 2 s with at most 10 times its size in memory, or refused
// with a clear message. The counters give the file's size (MB), whether it
// was refused, and the growth of the process's peak memory while reading
// (peak_MB, meaningful on the first iteration: later ones reuse the memory).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <functional>
#include <string>

#include "geometry/model/GeoDocument.h"
#include "geometry/model/GeoFile.h"
#include "platform/Errors.h"
#include "polygons/model/TngDoc.h"
#include "polygons/model/TngFile.h"
#include "space/model/Scene.h"
#include "space/model/SceneFile.h"

namespace {

constexpr std::size_t kBig = 50u << 20;

double PeakMB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_maxrss) / 1024.0;
}

// A file of `size` bytes: the head, then the unit again and again.
std::string Repeat(const std::string& head, const std::string& unit, std::size_t size) {
  std::string s = head;
  s.reserve(size + unit.size());
  while (s.size() < size) s += unit;
  return s;
}

void Measure(benchmark::State& state, const std::string& text, const std::function<void(std::string_view)>& read) {
  bool refused = false;
  const double before = PeakMB();
  for (auto _ : state) {
    try {
      read(text);
    } catch (const EVexloError&) {
      refused = true;
    }
  }
  state.counters["file_MB"] = double(text.size()) / (1 << 20);
  state.counters["refused"] = refused ? 1 : 0;
  state.counters["peak_MB"] = PeakMB() - before;
}

void ReadConstruction(std::string_view text) {
  vx::geo::TGeoDocument doc;
  vx::geo::LoadFromText(doc, text);
}

const std::string kPoints = "40 0 0 0 0\r\nTPoint: 0 0 -1 -1 0 -1 0  1 A\r\nTPoint: 4 0 -1 -1 0 -1 0  1 B\r\n"
                            "TPoint: 0 3 -1 -1 0 -1 0  1 C\r\n";

// 200 000 segments on the same two points: every one links to both.
void ConstructionSegments(benchmark::State& state) {
  static const std::string text = Repeat(kPoints, "TSegment: 0 1 0 1\r\n", 19 * 199990);
  Measure(state, text, ReadConstruction);
}

// 50 MB of segments: more objects than a file may hold.
void ConstructionTooManyObjects(benchmark::State& state) {
  static const std::string text = Repeat(kPoints, "TSegment: 0 1 0 1\r\n", kBig);
  Measure(state, text, ReadConstruction);
}

// One polygon line of 1.6 MB (its vertices the three points over and over).
void ConstructionPolygonLine(benchmark::State& state) {
  static const std::string text = [] {
    std::string vertices = Repeat("", " 0 1 2", 1600000);
    return kPoints + "TPolygon: " + std::to_string((vertices.size()) / 2) + vertices + " 0 1\r\n";
  }();
  Measure(state, text, ReadConstruction);
}

// A 50 MB line of one field (a name, a formula text).
void ConstructionLongName(benchmark::State& state) {
  static const std::string text = kPoints + "TPoint: 1 1 -1 -1 0 -1 0  1 " + std::string(kBig, 'N') + "\r\n";
  Measure(state, text, ReadConstruction);
}

void ConstructionLongFormula(benchmark::State& state) {
  static const std::string text = kPoints + "TFormula: [" + std::string(kBig, 'x') + "]\r\n";
  Measure(state, text, ReadConstruction);
}

// 50 MB of formula lines.
void ConstructionManyFormulas(benchmark::State& state) {
  static const std::string text = Repeat(kPoints, "TFormula: [AB+BC]\r\n", kBig);
  Measure(state, text, ReadConstruction);
}

// A polygons file of 50 MB: 100 pieces whose lines are padded with blanks.
void PolygonsPadded(benchmark::State& state) {
  static const std::string text = [] {
    std::string s = "40 0 0 0 0 0 1 0 0 1 0\r\n100\r\n";
    const std::string piece = "1 255 0 0 0 1 0 1 1" + std::string(kBig / 100, ' ') + "\r\n";
    for (int i = 0; i < 100; ++i) s += piece;
    return s;
  }();
  Measure(state, text, [](std::string_view t) {
    vx::tng::TTngDoc doc;
    vx::tng::ReadTngText(t, doc);
  });
}

void ReadScene(std::string_view text) {
  vx::space::TSpaceScene scene;
  scene.LoadFromText(text);
}

// A scene of 50 MB: one polyhedron of 7 million small faces, past the cap.
void SceneManyFaces(benchmark::State& state) {
  static const std::string text = [] {
    std::string s = "1\r\n1\r\n255 0 0\r\nf\r\n1\r\n3\r\n0 0 0\r\n1 0 0\r\n0 1 0\r\n";
    const std::string face = "0 1 2\r\n";
    const std::size_t faces = (kBig - s.size()) / face.size();
    s += std::to_string(faces) + "\r\n";
    for (std::size_t i = 0; i < faces; ++i) s += face;
    return s;
  }();
  Measure(state, text, ReadScene);
}

// A scene of 50 MB that is read: a million faces (the cap), each line long
// with corners so that the file reaches 50 MB.
void SceneLongFacesAtTheCap(benchmark::State& state) {
  static const std::string text = [] {
    std::string s = "1\r\n1\r\n255 0 0\r\nf\r\n1\r\n3\r\n0 0 0\r\n1 0 0\r\n0 1 0\r\n";
    const std::size_t faces = vx::space::kMaxSceneFaces;
    s += std::to_string(faces) + "\r\n";
    const std::string face = Repeat("", "0 1 2 ", kBig / faces - 8) + "\r\n";
    s.reserve(s.size() + faces * face.size());
    for (std::size_t i = 0; i < faces; ++i) s += face;
    return s;
  }();
  Measure(state, text, ReadScene);
}

// A scene of 50 MB that is read: polyhedra of 60 000 vertices in the fixed
// 23-character form, each with a few faces.
void SceneManyVertices(benchmark::State& state) {
  static const std::string text = [] {
    const std::string point = vx::space::FormatScenePoint({1.5f, -2.25f, 3e-7f}) + "\r\n";
    std::string body = "1\r\n255 0 0\r\nf\r\n1\r\n60000\r\n";
    for (int i = 0; i < 60000; ++i) body += point;
    body += "2\r\n0 1 2\r\n59999 59998 59997\r\n";
    const std::size_t bodies = kBig / body.size();
    std::string s = std::to_string(bodies) + "\r\n";
    s.reserve(s.size() + bodies * body.size());
    for (std::size_t i = 0; i < bodies; ++i) s += body;
    return s;
  }();
  Measure(state, text, ReadScene);
}

}  // namespace

BENCHMARK(ConstructionSegments)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(ConstructionTooManyObjects)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(ConstructionPolygonLine)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(ConstructionLongName)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(ConstructionLongFormula)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(ConstructionManyFormulas)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(PolygonsPadded)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(SceneManyFaces)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(SceneLongFacesAtTheCap)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(SceneManyVertices)->Unit(benchmark::kMillisecond)->Iterations(2);
