#include "platform/Numbers.h"

#include <cerrno>
#include <cmath>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace vx {
namespace {

// The C library's conversions are exact (correctly rounded, both ways) but
// follow the thread's locale: they run under the "C" locale, set for the
// calling thread only, whatever the program's locale is.
class TCLocaleScope {
 public:
  TCLocaleScope() : FOld(uselocale(CLocale())) {}
  ~TCLocaleScope() { uselocale(FOld); }
  TCLocaleScope(const TCLocaleScope&) = delete;
  TCLocaleScope& operator=(const TCLocaleScope&) = delete;

 private:
  static locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
  }
  locale_t FOld;
};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Whether [p, last) begins with the lower-case word, letter case aside.
bool StartsWithWord(const char* p, const char* last, const char* word) {
  for (; *word; ++word, ++p)
    if (p == last || Lower(*p) != *word) return false;
  return true;
}

const char* SkipDigits(const char* p, const char* last) {
  while (p != last && *p >= '0' && *p <= '9') ++p;
  return p;
}

// The end of the number's text at `first`, or nullptr when none begins there.
const char* NumberEnd(const char* first, const char* last, TRealSyntax syntax) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (StartsWithWord(p, last, "infinity")) return p + 8;
  if (StartsWithWord(p, last, "inf")) return p + 3;
  if (StartsWithWord(p, last, "nan")) {
    p += 3;
    if (p != last && *p == '(') {
      const char* q = p + 1;
      while (q != last && ((*q >= '0' && *q <= '9') || (Lower(*q) >= 'a' && Lower(*q) <= 'z') || *q == '_')) ++q;
      if (q != last && *q == ')') return q + 1;
    }
    return p;
  }
  const char* digits = p;
  p = SkipDigits(p, last);
  bool any = p != digits;
  if (p != last && *p == '.') {
    const char* fraction = ++p;
    p = SkipDigits(p, last);
    any = any || p != fraction;
  }
  if (!any) return nullptr;
  if (syntax == TRealSyntax::General && p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    const char* expDigits = q;
    q = SkipDigits(q, last);
    if (q != expDigits) p = q;
  }
  return p;
}

template <class T, class Convert>
TRealRead Read(const char* first, const char* last, T& value, TRealSyntax syntax, Convert convert) {
  const char* end = NumberEnd(first, last, syntax);
  if (!end) return {first, std::errc::invalid_argument};
  const std::string text(first, end);
  TCLocaleScope cLocale;
  errno = 0;
  char* stop = nullptr;
  const T v = convert(text.c_str(), &stop);
  if (stop != text.c_str() + text.size()) return {first, std::errc::invalid_argument};
  // The C library also says "out of range" for a subnormal result; only a
  // value too large for the type, or too small to be anything but zero, is.
  if (errno == ERANGE && (v == 0 || std::isinf(v))) return {end, std::errc::result_out_of_range};
  value = v;
  return {end, std::errc()};
}

}  // namespace

TRealRead ReadReal(const char* first, const char* last, long double& value, TRealSyntax syntax) {
  return Read(first, last, value, syntax, [](const char* s, char** stop) { return std::strtold(s, stop); });
}

TRealRead ReadReal(const char* first, const char* last, double& value, TRealSyntax syntax) {
  return Read(first, last, value, syntax, [](const char* s, char** stop) { return std::strtod(s, stop); });
}

std::string WriteReal(long double value, int digits) {
  TCLocaleScope cLocale;
  char buf[128];
  const int n = std::snprintf(buf, sizeof buf, "%.*Lg", digits, value);
  if (n < 0) return std::string();
  if (static_cast<size_t>(n) < sizeof buf) return std::string(buf, n);
  std::string big(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), "%.*Lg", digits, value);
  big.resize(static_cast<size_t>(n));
  return big;
}

}  // namespace vx
