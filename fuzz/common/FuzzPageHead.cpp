// Feeds arbitrary bytes to the reader of a course page's own text: its
// title, the exercise it names and its <object> elements. Checks that the
// title is trimmed with single blanks, that an exercise file is only read
// from an exercise element, and that no more objects are found than the page
// has "<object" in it.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/model/PageHead.h"

namespace {

std::size_t CountObjectTags(std::string_view page) {
  std::string lower(page);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  std::size_t n = 0;
  for (std::size_t at = lower.find("<object"); at != std::string::npos; at = lower.find("<object", at + 1)) ++n;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view page(reinterpret_cast<const char*>(data), size);
  const vx::TPageHead head = vx::ReadPageHead(page);
  const std::string& t = head.Title;
  if (!t.empty() && (static_cast<unsigned char>(t.front()) <= ' ' || static_cast<unsigned char>(t.back()) <= ' '))
    std::abort();
  if (t.find("  ") != std::string::npos) std::abort();
  if (!head.Exercise && !head.ExerciseFile.empty()) std::abort();
  if (head.Objects.size() > CountObjectTags(page)) std::abort();
  for (const vx::TPageObject& o : head.Objects)
    if (o.Id.size() > size || o.ClassId.size() > size) std::abort();
  return 0;
}
