// Cyrillic letters that look like Latin ones. A pupil with a Russian keyboard
// layout types «а», «С» or «Р» where the author wrote a, C or P; to him they
// are the same letter. Wherever a pupil's name meets an author's name (the
// variables of a formula, a plain typed answer, the point names of a
// construction) both are compared after folding:
//   А→A В→B Е→E К→K М→M Н→H О→O Р→P С→C Т→T Х→X У→Y
//   а→a е→e о→o р→p с→c у→y х→x      (ё→е and Ё→Е first)
// Letters with no look-alike (Д, Ж, б, ...) stay themselves. Texts are bytes
// of the Cyrillic code page; nothing stored is ever folded.
#pragma once
#include <string>
#include <string_view>

namespace vx {

char FoldLookAlike(char c);
std::string FoldLookAlikes(std::string_view text);

// A letter of the Cyrillic alphabet (А to я, Ё, ё) in the code page.
bool IsCyrillicLetter(char c);

}  // namespace vx
