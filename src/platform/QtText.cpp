/*
 * Converts text between code-page strings and QString through UTF-16, passing lengths explicitly
 * instead of relying on a terminator.
 */
#include "platform/QtText.h"

#include "platform/Text.h"

namespace vx {

QString ToQString(const std::string& cp) {
  std::u16string u = ToUnicode(cp);
  return QString::fromUtf16(u.data(), qsizetype(u.size()));
}

std::string FromQString(const QString& s) {
  return FromUnicode(std::u16string_view(reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size())));
}

}  // namespace vx
