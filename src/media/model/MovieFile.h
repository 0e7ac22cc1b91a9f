// What makes a file a movie the animation player can show.
#pragma once
#include <string_view>

namespace vx::media {

// True when a file's first bytes are a movie's signature: "FWS", "CWS" or
// "ZWS" (plain, zlib- or LZMA-compressed).
inline bool IsMovieSignature(std::string_view firstBytes) {
  if (firstBytes.size() < 3 || firstBytes[1] != 'W' || firstBytes[2] != 'S') return false;
  return firstBytes[0] == 'F' || firstBytes[0] == 'C' || firstBytes[0] == 'Z';
}

}  // namespace vx::media
