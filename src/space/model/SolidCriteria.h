// Grading a stereometry exercise. The author opts in with a criteria
// companion NAME.spa.2 beside the exercise: one line per body the pupil must
// build, its kind, sizes with a tolerance and, optionally, its colour:
//
//   призма 6, высота 120 ±2, радиус 40 ±2, цвет красный
//   куб, ребро 80
//   шар, радиус 50 ±1, цвет #FF8000
//
// Kinds: куб, тетраэдр, пирамида N, призма N, параллелепипед, конус,
// цилиндр, шар (or сфера); N is the number of sides of the base (3 or more).
// Sizes: ребро, радиус (of the base for pyramids, prisms, cones and
// cylinders; "радиус основания" reads too), высота, длина, ширина, each as
// the stereometry form measures it, in board units; a size without "±"
// (or "+-") allows ±0.5, so it must come to that whole number. Colours: a
// name (красный, оранжевый, жёлтый, зелёный, голубой, синий, фиолетовый,
// розовый, коричневый, белый, серый, чёрный), matched by the body's colour
// being nearest to it of all the names, or #RRGGBB, matched within 16 in each
// channel. Commas separate words as blanks do; "." is the decimal
// separator; blank lines and lines beginning with "#" are skipped.
//
// Check looks for a distinct body of the pupil's scene for every line (a
// parallelepiped's length and width may be either way round); further bodies
// do not matter.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "space/model/BodySizes.h"
#include "space/model/Scene.h"

namespace vx::space {

struct TSizeNeed {
  TBodySize Size;
  double Value = 0, Tolerance = 0.5;
};

struct TColorNeed {
  std::uint32_t Color = 0;  // 0x00BBGGRR
  bool Named = false;       // a name: nearest of the names; else within 16 a channel
};

struct TBodyNeed {
  int Kind = 0;
  int Sides = 0;  // pyramids and prisms
  std::vector<TSizeNeed> Sizes;
  std::optional<TColorNeed> Color;
};

// Reads a criteria companion's text (code page). A line that does not read,
// and a file without a line, are the author's error (BadCriteria naming
// `path` and the line).
std::vector<TBodyNeed> ParseSolidCriteria(std::string_view text, const std::string& path);

// The line for a need as ParseSolidCriteria reads it, tolerances and colour
// included, and its short form for a verdict ("призма 6, высота 120").
std::string NeedLine(const TBodyNeed& need);
std::string NeedSummary(const TBodyNeed& need);

// The needs that describe a model's bodies: each body of a known kind with
// its sizes rounded to whole numbers, a tolerance of ±1 and its colour (a
// name when one lies within 48 a channel, else #RRGGBB).
std::vector<TBodyNeed> NeedsOfScene(const TSpaceScene& model);

// Whether a body is what the need asks for.
bool BodyMeets(const TObject3D& body, const TBodyNeed& need);

// The needs no distinct body of the scene meets (the largest matching of
// needs to bodies is taken); empty when every need is met.
std::vector<TBodyNeed> UnmetNeeds(const TSpaceScene& scene, const std::vector<TBodyNeed>& needs);

// Verdicts (code page): "Тела построены верно" and "Не найдено: " with the
// unmet needs' short forms joined by "; ".
std::string SolidsRightVerdict();
std::string SolidsWrongVerdict(const std::vector<TBodyNeed>& unmet);

}  // namespace vx::space
