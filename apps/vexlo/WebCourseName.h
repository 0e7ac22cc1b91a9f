// The name a course exported for the browser goes by (`vexlo export-web`
// writes it into every page; the pupil's work file carries it back to
// `vexlo import-results`): the course folder's name, percent-encoded, so
// that it stands in a page of any code page and in a file name.
#pragma once
#include <filesystem>
#include <string>

namespace vx {

inline std::string WebCourseName(const std::filesystem::path& root) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : std::filesystem::weakly_canonical(root).filename().string()) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.')
      out += static_cast<char>(c);
    else
      out += {'%', kHex[c >> 4], kHex[c & 15]};
  }
  return out;
}

}  // namespace vx
