// Signs a pupil types that the Cyrillic code page lacks, spelled as the
// formula editor writes them. Where a text from outside (a page's strings,
// answers given on the command line) becomes the code page, these would
// otherwise turn into "?":
//   × · ⋅ ∙ (times)  ->  *        ÷ (divided by)     ->  /
//   √ (root)         ->  " sqrt"  − (the true minus) ->  -
// (the blank keeps "[√2]" a typed text: "[sqrt" would begin a root's markup;
// blanks mean nothing in a formula).
// Every other character converts as FromUnicode and FromUtf8 convert it.
#pragma once
#include <string>
#include <string_view>

namespace vx {

std::u16string SpellTypedSigns(std::u16string_view text);
// FromUnicode and FromUtf8 after the signs above are spelled out.
std::string FromUnicodeTyped(std::u16string_view text);
std::string FromUtf8Typed(std::string_view utf8);

}  // namespace vx
