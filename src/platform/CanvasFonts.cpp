// Fonts of the canvas: sizes in points and pixels and the Qt font a TFont is
// drawn with.
#include <cmath>

#include "platform/CanvasImpl.h"
#include "platform/QtText.h"
#include "platform/Text.h"

int TFont::Size() const { return int(std::lround(-Height * 72.0 / 96.0)); }
void TFont::SetSize(int points) { Height = -int(std::lround(points * 96.0 / 72.0)); }

namespace {

bool IsSymbolFont(const TFont& f) { return vx::SameText(f.Name, "Symbol"); }

}  // namespace

namespace vx {

QFont QFontOf(const TFont& f) {
  QFont q(IsSymbolFont(f) ? QString("DejaVu Sans") : vx::ToQString(f.Name));
  int px = f.Height < 0 ? -f.Height : int(std::lround(f.Height * 0.82));
  q.setPixelSize(std::max(1, px));
  q.setBold(f.Bold);
  q.setItalic(f.Italic);
  q.setUnderline(f.Underline);
  q.setStrikeOut(f.StrikeOut);
  return q;
}

QString QTextOf(const TFont& f, std::string_view text) {
  if (!IsSymbolFont(f)) return vx::ToQString(std::string(text));
  QString out;
  for (unsigned char c : text) {
    char32_t u = SymbolToUnicode(c);
    out += QString::fromUcs4(&u, 1);
  }
  return out;
}

}  // namespace vx
