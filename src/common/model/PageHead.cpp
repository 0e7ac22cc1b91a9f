#include "common/model/PageHead.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/Text.h"

namespace vx {
namespace {

bool IsUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char b = s[i];
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || b == 0xC0 || b == 0xC1 || b > 0xF4) return false;
    if (i + extra >= s.size()) return true;  // cut off at the end of what was looked at
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

// Lower-cased ASCII letters only: enough to find tags and attribute names.
std::string AsciiLower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

// The page's head: up to </head>, or the first 64 KB of a page without one.
std::string_view Head(std::string_view html, const std::string& lower) {
  size_t end = std::string_view(lower).substr(0, 256 * 1024).find("</head");
  if (end == std::string::npos) end = std::min<size_t>(html.size(), 64 * 1024);
  return html.substr(0, end);
}

// The declared character set of the head (lower case), "" when none.
std::string DeclaredCharset(const std::string& lowerHead) {
  size_t at = lowerHead.find("charset");
  while (at != std::string::npos) {
    size_t i = at + 7;
    while (i < lowerHead.size() && (lowerHead[i] == ' ' || lowerHead[i] == '\t')) ++i;
    if (i < lowerHead.size() && lowerHead[i] == '=') {
      ++i;
      while (i < lowerHead.size() && (lowerHead[i] == ' ' || lowerHead[i] == '"' || lowerHead[i] == '\'')) ++i;
      size_t j = i;
      while (j < lowerHead.size() && (std::isalnum(static_cast<unsigned char>(lowerHead[j])) ||
                                      lowerHead[j] == '-' || lowerHead[j] == '_'))
        ++j;
      if (j > i) return lowerHead.substr(i, j - i);
    }
    at = lowerHead.find("charset", at + 7);
  }
  return {};
}

// A character reference's code point, 0 when it is none we know.
char32_t EntityValue(std::string_view name) {
  static const struct {
    const char* name;
    char32_t value;
  } kNamed[] = {{"amp", U'&'},      {"lt", U'<'},       {"gt", U'>'},       {"quot", U'"'},
                {"apos", U'\''},    {"nbsp", U' '},     {"laquo", U'\u00AB'}, {"raquo", U'\u00BB'},
                {"mdash", U'\u2014'}, {"ndash", U'\u2013'}, {"hellip", U'\u2026'}, {"times", U'\u00D7'},
                {"minus", U'\u2212'}};
  if (!name.empty() && name[0] == '#') {
    const std::string digits(name.substr(1));
    const bool hex = !digits.empty() && (digits[0] == 'x' || digits[0] == 'X');
    const std::string num = hex ? digits.substr(1) : digits;
    if (num.empty() || num.size() > 7) return 0;
    char* end = nullptr;
    const unsigned long v = std::strtoul(num.c_str(), &end, hex ? 16 : 10);
    return *end == '\0' && v > 0 && v < 0x110000 ? char32_t(v) : 0;
  }
  for (const auto& e : kNamed)
    if (name == e.name) return e.value;
  return 0;
}

// The title's text (code page): character references decoded, any run of
// blanks and control characters made one blank, trimmed.
std::string TitleText(std::string_view raw) {
  std::string out;
  bool blank = false;
  for (size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    if (c == '&') {
      size_t semi = raw.find(';', i + 1);
      if (semi != std::string_view::npos && semi - i <= 9) {
        if (char32_t v = EntityValue(raw.substr(i + 1, semi - i - 1))) {
          c = v == U' ' ? ' ' : UnicodeToByte(v);
          i = semi;
        }
      }
    }
    if (static_cast<unsigned char>(c) <= ' ') {
      blank = true;
      continue;
    }
    if (blank && !out.empty()) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

// The value of an attribute in a tag's text, quoted or not; "" when the tag
// lacks it. The name is looked for in `lowerTag` (the tag lower-cased), the
// value is taken from `tag` as written.
std::string AttributeValue(std::string_view tag, std::string_view lowerTag, std::string_view name) {
  for (size_t at = lowerTag.find(name); at != std::string::npos; at = lowerTag.find(name, at + 1)) {
    if (at == 0 || !std::isspace(static_cast<unsigned char>(lowerTag[at - 1]))) continue;
    size_t i = at + name.size();
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
      const size_t close = tag.find(tag[i], i + 1);
      return std::string(tag.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1));
    }
    size_t j = i;
    while (j < tag.size() && !std::isspace(static_cast<unsigned char>(tag[j])) && tag[j] != '/') ++j;
    return std::string(tag.substr(i, j - i));
  }
  return {};
}

// Calls visit(tag, lowerTag) for every tag that opens with `open` ("<meta"):
// its text up to the closing ">", the next "<" or the end (so no two tags
// share text, and reading stays linear).
template <class Visit>
void ForEachTag(std::string_view text, std::string_view lower, std::string_view open, Visit visit) {
  for (size_t at = lower.find(open); at != std::string::npos; at = lower.find(open, at + open.size())) {
    const size_t after = at + open.size();
    if (after < lower.size() && !std::isspace(static_cast<unsigned char>(lower[after])) && lower[after] != '>' &&
        lower[after] != '/')
      continue;  // <metadata>, <objects>
    const size_t end = lower.find_first_of("<>", at + 1);
    const size_t n = end == std::string::npos ? std::string::npos : end - at;
    visit(text.substr(at, n), lower.substr(at, n));
    if (end == std::string::npos) break;
  }
}

}  // namespace

TPageHead ReadPageHead(std::string_view html) {
  const std::string lower = AsciiLower(html);
  const std::string_view head = Head(html, lower);
  const std::string lowerHead = lower.substr(0, head.size());
  TPageHead out;

  const std::string charset = DeclaredCharset(lowerHead);
  const bool cp1251 = charset == "windows-1251" || charset == "cp1251" || charset == "x-cp1251";
  const bool utf8 = !cp1251 && (charset == "utf-8" || charset == "utf8" || (charset.empty() && IsUtf8(head)));

  size_t open = lowerHead.find("<title");
  if (open != std::string::npos) {
    size_t start = lowerHead.find('>', open);
    size_t close = start == std::string::npos ? std::string::npos : lowerHead.find("</title", start);
    if (close != std::string::npos) {
      const std::string_view raw = head.substr(start + 1, close - start - 1);
      out.Title = utf8 ? TitleText(FromUtf8(raw)) : TitleText(raw);
    }
  }
  // <meta name="vexlo-exercise" content="FILE">, the name quoted or not: the first one.
  ForEachTag(head, lowerHead, "<meta", [&](std::string_view tag, std::string_view lowerTag) {
    if (out.Exercise || AttributeValue(lowerTag, lowerTag, "name") != "vexlo-exercise") return;
    out.Exercise = true;
    const std::string file = AttributeValue(tag, lowerTag, "content");
    out.ExerciseFile = utf8 ? FromUtf8(file) : file;
  });
  ForEachTag(html, lower, "<object", [&](std::string_view tag, std::string_view lowerTag) {
    out.Objects.push_back({AttributeValue(tag, lowerTag, "id"), AttributeValue(tag, lowerTag, "classid")});
  });
  return out;
}

}  // namespace vx
