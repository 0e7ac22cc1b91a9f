/*
 * Converts between the Cyrillic code page, UTF-16 and UTF-8, and does the case, trimming,
 * splitting, escaping and number work on code page texts. The conversions meet in two functions:
 * ByteToUnicode on the way out and UnicodeToByte on the way in, which turns what has no byte into
 * '?'. Case mapping goes byte by byte through LowerChar and UpperChar, so lengths never change.
 * The number readers share ParseWhole, and the StrTo forms add an exception to the TryParse ones.
 */
#include "platform/Text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/Errors.h"
#include "platform/Html.h"
#include "platform/Numbers.h"

namespace vx {
namespace {

// Unicode of the bytes 0x80..0xFF of the Cyrillic code page.
constexpr char16_t kHigh[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

// Needs b >= 0x80. The main alphabet is contiguous in both codes, so 0xC0..0xFF is computed (0xE0
// gives 0x0430) and only the 64 bytes below it are read from kHigh.
char16_t HighChar(unsigned char b) {
  if (b >= 0xC0) return char16_t(0x0410 + (b - 0xC0));
  return kHigh[b - 0x80];
}

// Each following byte carries six bits: 0x0416 becomes 0xD0 (0xC0 | 0x10) and 0x96 (0x80 | 0x16).
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

// The cast matters: where char is signed, Cyrillic bytes are negative and would count as blanks.
bool IsSpace(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

char16_t ByteToUnicode(unsigned char b) { return b < 0x80 ? char16_t(b) : HighChar(b); }

// The reverse of ByteToUnicode, tried in the same three ranges. 0x0401 is found at index 40 of
// kHigh and gives 0xA8.
char UnicodeToByte(char32_t c) {
  if (c < 0x80) return char(c);
  if (c >= 0x0410 && c <= 0x044F) return char(0xC0 + (c - 0x0410));
  for (int i = 0; i < 64; ++i)
    if (kHigh[i] == c) return char(0x80 + i);
  return '?';
}

std::u16string ToUnicode(std::string_view cp) {
  std::u16string out;
  out.reserve(cp.size());
  for (char c : cp) out += ByteToUnicode(static_cast<unsigned char>(c));
  return out;
}

std::string FromUnicode(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    // A surrogate pair is one character and so gives one '?'. A lone surrogate falls through to
    // UnicodeToByte, which also answers '?'.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      ++i;  // a character beyond the basic plane: never in the code page
      out += '?';
      continue;
    }
    out += UnicodeToByte(c);
  }
  return out;
}

std::string ToUtf8(std::string_view cp) {
  std::string out;
  out.reserve(cp.size() * 2);
  for (char c : cp) AppendUtf8(out, ByteToUnicode(static_cast<unsigned char>(c)));
  return out;
}

std::string FromUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char b = s[i];
    char32_t c;
    int extra;
    if (b < 0x80) { c = b; extra = 0; }
    else if ((b & 0xE0) == 0xC0) { c = b & 0x1F; extra = 1; }
    else if ((b & 0xF0) == 0xE0) { c = b & 0x0F; extra = 2; }
    else if ((b & 0xF8) == 0xF0) { c = b & 0x07; extra = 3; }
    else { out += '?'; ++i; continue; }  // stray continuation or invalid lead byte
    size_t j = i + 1;
    for (int k = 0; k < extra; ++k, ++j) {
      // On a cut or broken sequence j stays at the offending byte, which is then decoded afresh:
      // 0xE2 followed by 'A' gives "?A", and the 'A' is not lost.
      if (j >= s.size() || (static_cast<unsigned char>(s[j]) & 0xC0) != 0x80) { c = U'?'; break; }
      c = (c << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
    }
    out += UnicodeToByte(c);
    i = j;
  }
  return out;
}

// Both main alphabets keep their cases 32 apart; the other letters have no common distance and are
// paired one by one. UpperChar holds the same pairs reversed, so a change here needs its
// counterpart there. Bytes that are not capitals come back as they are.
char LowerChar(char ch) {
  unsigned char c = ch;
  if (c >= 'A' && c <= 'Z') return char(c + 32);
  if (c >= 0xC0 && c <= 0xDF) return char(c + 32);
  switch (c) {  // the letters of the upper half outside the main alphabet
    case 0xA8: return char(0xB8);  // Ё
    case 0x80: return char(0x90);  // Ђ
    case 0x81: return char(0x83);  // Ѓ
    case 0x8A: return char(0x9A);
    case 0x8C: return char(0x9C);
    case 0x8D: return char(0x9D);
    case 0x8E: return char(0x9E);
    case 0x8F: return char(0x9F);
    case 0xA1: return char(0xA2);
    case 0xA3: return char(0xBC);
    case 0xA5: return char(0xB4);
    case 0xAA: return char(0xBA);
    case 0xAF: return char(0xBF);
    case 0xB2: return char(0xB3);
    case 0xBD: return char(0xBE);
    default: return ch;
  }
}

char UpperChar(char ch) {
  unsigned char c = ch;
  if (c >= 'a' && c <= 'z') return char(c - 32);
  // Covers 0xE0..0xFF, the small letters of the main alphabet, which land on 0xC0..0xDF.
  if (c >= 0xE0) return char(c - 32);
  switch (c) {
    case 0xB8: return char(0xA8);
    case 0x90: return char(0x80);
    case 0x83: return char(0x81);
    case 0x9A: return char(0x8A);
    case 0x9C: return char(0x8C);
    case 0x9D: return char(0x8D);
    case 0x9E: return char(0x8E);
    case 0x9F: return char(0x8F);
    case 0xA2: return char(0xA1);
    case 0xBC: return char(0xA3);
    case 0xB4: return char(0xA5);
    case 0xBA: return char(0xAA);
    case 0xBF: return char(0xAF);
    case 0xB3: return char(0xB2);
    case 0xBE: return char(0xBD);
    default: return ch;
  }
}

std::string AnsiLowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = LowerChar(c);
  return out;
}

std::string AnsiUpperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = UpperChar(c);
  return out;
}

bool SameText(std::string_view a, std::string_view b) {
  // Folding case never changes a text's length, so unequal sizes settle it at once.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerChar(a[i]) != LowerChar(b[i])) return false;
  return true;
}

std::string TrimLeft(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && IsSpace(s[i])) ++i;
  return std::string(s.substr(i));
}

std::string TrimRight(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && IsSpace(s[n - 1])) --n;
  return std::string(s.substr(0, n));
}

std::string Trim(std::string_view s) { return TrimLeft(TrimRight(s)); }

std::string ErrorText(const std::exception& e) {
  if (dynamic_cast<const ENotInODZ*>(&e)) return Cp("Значение вне области определения функции");
  // The type alone is not enough here or for the overflow: an error raised with a more specific
  // message keeps that message.
  if (dynamic_cast<const EZeroDivide*>(&e) && std::string_view(e.what()) == "Division by zero")
    return Cp("Деление на ноль");
  if (dynamic_cast<const EOverflow*>(&e) && std::string_view(e.what()) == "Floating point overflow")
    return Cp("Переполнение при вычислении");
  return e.what();
}

std::string Printable(std::string_view s, size_t limit) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The limit counts bytes of s, not of the result: an escaped byte takes four characters, so the
  // output can be longer than the limit.
  for (size_t i = 0; i < s.size() && i < limit; ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c == 0x7F) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += char(c);
    }
  }
  if (s.size() > limit) out += "...";
  return out;
}

std::string PercentEncode(std::string_view bytes, std::string_view keep) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size());
  for (const unsigned char c : bytes) {
    const bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    // Letters and digits are tested by range, so the locale has no say. A zero byte is encoded
    // even if keep contains one.
    if (plain || (c != 0 && keep.find(char(c)) != std::string_view::npos)) {
      out += char(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
  // An empty text is found at every position without moving pos on, so the loop below would never
  // end.
  if (from.empty()) return std::string(s);
  std::string out;
  size_t pos = 0;
  for (;;) {
    size_t hit = s.find(from, pos);
    if (hit == std::string_view::npos) break;
    out.append(s.substr(pos, hit - pos));
    out.append(to);
    // The search goes on behind the match, so inserted text is not searched again: replacing "aa"
    // by "b" in "aaa" gives "ba".
    pos = hit + from.size();
  }
  out.append(s.substr(pos));
  return out;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      // CR LF counts as one line end; without this step the LF would add an empty line.
      // "a\r\n\r\nb" gives "a", "" and "b".
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  // Text that ends with a line end leaves nothing here, so no empty last line is added.
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

std::string FormatReal(long double v, int digits) {
  if (std::isnan(v)) return "NAN";
  if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
  // Also catches negative zero, which would otherwise risk a sign in the output.
  if (v == 0) return "0";
  std::string s = WriteReal(v, digits);
  // "1e-20" -> "1E-20", "1e+20" -> "1E+20"
  size_t e = s.find('e');
  if (e != std::string::npos) {
    s[e] = 'E';
    // e + 2 steps over the 'E' and the sign. The last digit is kept even if it is zero: "1E-05"
    // becomes "1E-5".
    size_t k = e + 2;  // drop leading zeros of the exponent
    while (k + 1 < s.size() && s[k] == '0') s.erase(k, 1);
  }
  return s;
}

namespace {

// The whole text, blanks around it aside and with an optional '+', read as
// one number by `read`, which tells whether it read [b, e) whole.
template <class T, class Read>
bool ParseWhole(std::string_view s0, T& out, Read read) {
  // This copy owns the characters that b and e point at, so it has to live until read returns.
  std::string s = Trim(s0);
  const char* b = s.data();
  const char* e = b + s.size();
  // std::from_chars does not accept a leading '+', so it is skipped here.
  if (b != e && *b == '+') ++b;
  // Rejects an empty or blank text and a lone '+'.
  if (b == e) return false;
  return read(b, e, out);
}

}  // namespace

bool TryParseReal(std::string_view s, long double& out) {
  return ParseWhole(s, out, [](const char* b, const char* e, long double& v) {
    const TRealRead res = ReadReal(b, e, v);
    // Reading must stop exactly at the end, or "12abc" would pass as 12.
    return res.Ec == std::errc() && res.Ptr == e;
  });
}

bool TryParseInt(std::string_view s, long long& out) {
  return ParseWhole(s, out, [](const char* b, const char* e, long long& v) {
    // A number too large for long long sets ec and so fails. Use out only after a true result: for
    // "12abc" it is set to 12 although the result is false.
    const auto res = std::from_chars(b, e, v, 10);
    return res.ec == std::errc() && res.ptr == e;
  });
}

long double StrToReal(std::string_view s) {
  long double v;
  // v has no value until the parse succeeds, so failure has to leave by the exception. The message
  // quotes s untrimmed.
  if (!TryParseReal(s, v)) throw EConvertError("'" + std::string(s) + Cp("' не является числом"));
  return v;
}

long long StrToInt(std::string_view s) {
  long long v;
  if (!TryParseInt(s, v)) throw EConvertError("'" + std::string(s) + Cp("' не является целым числом"));
  return v;
}

std::string HtmlEscaped(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  // One pass over the source, so the '&' of an entity just written is not escaped again. Both
  // kinds of quotes are replaced, which lets the result stand inside a quoted attribute.
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace vx
