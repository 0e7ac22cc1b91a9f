// The criteria companions of the self-checking exercises come from course
// folders: any bytes. The polygons' NAME.tng.2 and the solids' NAME.spa.2
// either read or are refused with EInOutError; what reads grades a small
// board without failing, and a solids line written back reads as the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Errors.h"
#include "polygons/model/TngCheck.h"
#include "space/model/SolidCriteria.h"

namespace {

void Square(vx::tng::TTngDoc& doc, double x, double y, std::uint8_t kind) {
  vx::tng::TPart p;
  p.Kind = kind;
  for (auto [dx, dy] : {std::pair{0, 0}, {60, 0}, {60, 60}, {0, 60}}) p.AddPoint(x + dx, y + dy);
  doc.Add(p);
}

void Polygons(std::string_view text) {
  using namespace vx::tng;
  TTngCriterion criterion;
  try {
    criterion = ParseTngCriteria(text, "a.tng.2");
  } catch (const EInOutError&) {
    return;
  }
  TTngDoc pupil, sample;
  Square(pupil, 0, 0, pkMovable);
  Square(pupil, 60, 0, pkMovable);
  Square(sample, 10, 10, pkFixed);
  Square(sample, 10, 70, pkFixed);
  const TTngVerdict v = CheckTng(pupil, sample, criterion, "a.tng.sample");
  if (v.Code != 1) std::abort();  // the same two squares, turned and moved
}

void Solids(std::string_view text) {
  using namespace vx::space;
  std::vector<TBodyNeed> needs;
  try {
    needs = ParseSolidCriteria(text, "a.spa.2");
  } catch (const EInOutError&) {
    return;
  }
  TSpaceScene scene;
  scene.AddCube(0xFF, 0, 0, 0, 80);
  scene.AddPrism(6, 0xFF00, 10, 0, 0, 120, 40);
  scene.AddSphere(0xFF0000, 0, 10, 0, 50);
  UnmetNeeds(scene, needs);
  for (const TBodyNeed& n : needs) {
    const std::string line = NeedLine(n);
    const std::vector<TBodyNeed> again = ParseSolidCriteria(line, "again");  // what we write we read
    if (again.size() != 1 || NeedLine(again[0]) != line) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Polygons(text);
  Solids(text);
  return 0;
}
