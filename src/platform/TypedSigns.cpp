/*
 * One table serves both conversions: UTF-16 text is respelled character by character, UTF-8 text
 * by replacing byte sequences. Either way this comes before the code page conversion, after which
 * the signs could no longer be told apart.
 */
#include "platform/TypedSigns.h"

#include "platform/Text.h"

namespace vx {
namespace {

// Sign and Utf8 must name the same character, or the two conversions would disagree.
struct TSpelling {
  char16_t Sign;
  std::u16string_view Written;
  std::string_view Utf8;  // the sign in UTF-8
};

constexpr TSpelling kSpellings[] = {
    {u'\u00D7', u"*", "\xC3\x97"},         // ×
    {u'\u00B7', u"*", "\xC2\xB7"},         // ·
    {u'\u22C5', u"*", "\xE2\x8B\x85"},     // ⋅
    {u'\u2219', u"*", "\xE2\x88\x99"},     // ∙
    {u'\u00F7', u"/", "\xC3\xB7"},         // ÷
    {u'\u221A', u" sqrt", "\xE2\x88\x9A"},  // √ (a blank: "[sqrt" would begin a root's markup)
    {u'\u2212', u"-", "\xE2\x88\x92"},     // −
};

const TSpelling* SpellingOf(char16_t c) {
  for (const TSpelling& s : kSpellings)
    if (s.Sign == c) return &s;
  return nullptr;
}

}  // namespace

// For example, "2×√3" becomes "2* sqrt3".
std::u16string SpellTypedSigns(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    if (const TSpelling* s = SpellingOf(c)) out += s->Written;
    else out += c;
  }
  return out;
}

std::string FromUnicodeTyped(std::u16string_view text) { return FromUnicode(SpellTypedSigns(text)); }

std::string FromUtf8Typed(std::string_view utf8) {
  std::string text(utf8);
  // A whole UTF-8 sequence cannot match inside another character and the replacements are ASCII,
  // so the table's order does not matter.
  for (const TSpelling& s : kSpellings) {
    std::string written;
    for (char16_t c : s.Written) written += static_cast<char>(c);
    text = ReplaceAll(text, s.Utf8, written);
  }
  return FromUtf8(text);
}

}  // namespace vx
