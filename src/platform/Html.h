// Text for a web page (UTF-8 or code page alike): &, <, >, " and ' become
// character references. Plain C++ (platform/Text.cpp).
#pragma once
#include <string>
#include <string_view>

namespace vx {

std::string HtmlEscaped(std::string_view s);

}  // namespace vx
