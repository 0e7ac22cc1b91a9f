// What a course page's own text says of it: its title, whether it names an
// exercise, and the controls it embeds (<object> elements). Pages are
// outside input: the reader takes any bytes, in time linear in their length.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// An <object> element: its attributes as written (quotes removed), "" when absent.
struct TPageObject {
  std::string Id;
  std::string ClassId;  // "clsid:3F6A8C21-..."
};

struct TPageHead {
  std::string Title;         // the <title> text in the code page, entities decoded, blanks collapsed; "" none
  bool Exercise = false;     // the page names an exercise: <meta name="vexlo-exercise" ...>
  std::string ExerciseFile;  // that element's content in the code page (converted as the title); "" none
  std::vector<TPageObject> Objects;  // every <object> element of the page, in order
};

// Reads a page's bytes. A page declares its encoding (<meta charset=...> or
// the http-equiv form): windows-1251 is taken as it is; UTF-8, or no
// declaration and bytes that are valid UTF-8, are converted to the code page.
TPageHead ReadPageHead(std::string_view html);

}  // namespace vx
