// Feeds arbitrary bytes to the construction-file reader, then works the
// construction that was read: writes it and reads it back, recomputes every
// point and moves through the steps.
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "geometry/model/GeoDocument.h"
#include "geometry/model/GeoEngine.h"
#include "geometry/model/GeoFile.h"
#include "geometry/model/GeoHistory.h"
#include "platform/Errors.h"

using namespace vx::geo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  TGeoDocument doc;
  try {
    LoadFromText(doc, text);
  } catch (const EVexloError&) {
    // A bad line ends the load; what was read before it stays.
  }

  // What was read writes out as a file that reads back without an error and,
  // when no step moved the points meanwhile, writes out the same again.
  std::string saved = SaveToText(doc);
  TGeoDocument again;
  LoadFromText(again, saved);
  if (doc.GoToStep == -1 && SaveToText(again) != saved) std::abort();

  UpdateAll(doc);
  for (TGeo* obj : doc.Objects())
    if (auto* p = dynamic_cast<TPoint*>(obj)) Update(*p);
  for (TGeo* obj : doc.Objects()) {
    if (auto* f = dynamic_cast<TFigure*>(obj)) {
      double px, py;
      f->Project(0.5, -0.25, px, py);
      f->Size();
    } else if (auto* m = dynamic_cast<TMeasure*>(obj)) {
      m->Value();
      m->Caption();
    }
  }
  GoTo(doc, -1);
  GoTo(doc, std::numeric_limits<int>::max());
  Clear(doc);
  return 0;
}
