// Fuzz target for the polygons-file reader: any input either reads or is
// refused with EInOutError; what reads stays within the board's limits, and
// writing it and reading it back gives the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/Errors.h"
#include "polygons/model/TngFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  using namespace vx::tng;
  TTngDoc doc;
  try {
    ReadTngText(text, doc);
  } catch (const EInOutError&) {
    return 0;
  }
  if (doc.Count() > MaxParts || !(doc.Scale > 0)) std::abort();
  for (const TPart& p : doc.Parts)
    if (p.Count < 0 || p.Count > MaxVertices || p.Kind > pkStock) std::abort();
  const std::string once = WriteTngText(doc);
  TTngDoc again;
  ReadTngText(once, again);  // what we write must read back
  if (WriteTngText(again) != once) std::abort();
  return 0;
}
