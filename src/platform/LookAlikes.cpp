#include "platform/LookAlikes.h"

namespace vx {
namespace {

// The letters' bytes in the code page (0xC0 is А, 0xE0 is а; 0xA8 Ё, 0xB8 ё).
constexpr unsigned char kYo = 0xA8, kYoSmall = 0xB8, kIe = 0xC5, kIeSmall = 0xE5;

// Latin look-alike of each letter from 0xC0 to 0xFF, or 0.
constexpr char kLatin[64] = {
    'A', 0, 'B', 0, 0, 'E', 0, 0, 0, 0, 'K', 0, 'M', 'H', 'O', 0,    // А Б В Г Д Е Ж З И Й К Л М Н О П
    'P', 'C', 'T', 'Y', 0, 'X', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,        // Р С Т У Ф Х Ц Ч Ш Щ Ъ Ы Ь Э Ю Я
    'a', 0, 0, 0, 0, 'e', 0, 0, 0, 0, 0, 0, 0, 0, 'o', 0,            // а б в г д е ж з и й к л м н о п
    'p', 'c', 0, 'y', 0, 'x', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,          // р с т у ф х ц ч ш щ ъ ы ь э ю я
};

}  // namespace

char FoldLookAlike(char c) {
  auto b = static_cast<unsigned char>(c);
  if (b == kYo) b = kIe;
  if (b == kYoSmall) b = kIeSmall;
  if (b >= 0xC0 && kLatin[b - 0xC0]) return kLatin[b - 0xC0];
  return static_cast<char>(b);
}

std::string FoldLookAlikes(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = FoldLookAlike(c);
  return out;
}

bool IsCyrillicLetter(char c) {
  auto b = static_cast<unsigned char>(c);
  return b >= 0xC0 || b == kYo || b == kYoSmall;
}

}  // namespace vx
