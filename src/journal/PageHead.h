// What the journal needs from a course page's own text: its title and
// whether it names an exercise.
#pragma once
#include <string>
#include <string_view>

namespace vx {

struct TPageHead {
  std::string Title;      // the <title> text in the code page, entities decoded, blanks collapsed; "" none
  bool Exercise = false;  // the page names an exercise: <meta name="vexlo-exercise" ...>
};

// Reads a page's bytes. A page declares its encoding (<meta charset=...> or
// the http-equiv form): windows-1251 is taken as it is; UTF-8, or no
// declaration and bytes that are valid UTF-8, are converted to the code page.
TPageHead ReadPageHead(std::string_view html);

}  // namespace vx
