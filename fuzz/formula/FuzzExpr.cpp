// The expression parser on any text: it either gives a value or raises one of
// the system's errors; nothing else (no crash, no other exception).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formula/model/FormulaParser.h"
#include "platform/Errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<std::string> names = {"x", "y", "ab"};
  static const std::vector<long double> values = {2, -0.5L, 1e300L};
  std::string_view text(reinterpret_cast<const char*>(data), size);
  vx::TvxParser parser(names, values);
  try {
    parser.Parse(text);
    (void)parser.Evaluate();
  } catch (const EVexloError&) {
  }
  // A second text on the same parser replaces the first tree.
  try {
    parser.Parse(text.substr(size / 2));
    (void)parser.Evaluate();
  } catch (const EVexloError&) {
  }
  return 0;
}
