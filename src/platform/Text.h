// System texts are std::string holding bytes of the Windows Cyrillic code page
// (1251), exactly as in the files. These helpers convert at the user-interface
// and component boundaries, and do the code-page-aware case and number work.
#pragma once
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// Every byte maps to one UTF-16 unit and back unchanged (0x98, unused in the
// code page, maps to U+0098). Characters with no byte become '?'.
std::u16string ToUnicode(std::string_view cp);
std::string FromUnicode(std::u16string_view text);
char16_t ByteToUnicode(unsigned char b);
char UnicodeToByte(char32_t c);  // '?' when the code page lacks it

// UTF-8 <-> code page, for files names, the command line and the console.
std::string ToUtf8(std::string_view cp);
std::string FromUtf8(std::string_view utf8);

// Short spelling for Russian literals in our UTF-8 sources: Cp("Ошибка").
inline std::string Cp(std::string_view utf8) { return FromUtf8(utf8); }

// Case mapping of the code page (Latin and Cyrillic letters, Ё/ё included).
char LowerChar(char c);
char UpperChar(char c);
std::string AnsiLowerCase(std::string_view s);
std::string AnsiUpperCase(std::string_view s);
bool SameText(std::string_view a, std::string_view b);

// Removes leading and trailing blanks and control characters (bytes <= ' ').
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

// The text of an error for the user, in Russian: the kinds whose message is
// a fixed name ("NotInODZ", "Division by zero", "Floating point overflow")
// get a Russian one, any other its own message.
std::string ErrorText(const std::exception& e);

// A text from outside made fit for a message: control characters (a NUL, a
// line break) shown as \xNN, and a text longer than `limit` bytes cut with
// "..." after it.
std::string Printable(std::string_view s, size_t limit = 200);

// Replaces every occurrence of `from` (non-empty) by `to`.
std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to);
// Every byte but ASCII letters, digits and the signs of `keep` written as
// %XX (upper-case hex), as addresses carry them.
std::string PercentEncode(std::string_view bytes, std::string_view keep);

// Splits a file's text into lines at CR LF, LF or CR; a last line without an
// end is kept, an empty text gives no lines.
std::vector<std::string> SplitLines(std::string_view text);
// Joins lines, each followed by CR LF (the system's own files).
std::string JoinLines(const std::vector<std::string>& lines);

// Reals as the system's files and tools write them: up to `digits` significant
// digits, "." as decimal separator whatever the locale, no trailing zeros,
// exponent form only for very large or small magnitudes ("1E-20").
std::string FormatReal(long double v, int digits = 15);
// Reads a real written with "." (a leading sign allowed, surrounding blanks
// trimmed). Returns false for anything else, including an empty text.
bool TryParseReal(std::string_view s, long double& out);
// Reads a decimal integer (a leading sign allowed, blanks trimmed).
bool TryParseInt(std::string_view s, long long& out);
// The same, raising EConvertError with a message naming the text.
long double StrToReal(std::string_view s);
long long StrToInt(std::string_view s);

}  // namespace vx
