// The "Symbol" font of the course's formulas: a byte is a glyph code of
// that font (Greek letters, signs), not a character of the code page.
#pragma once

// The Unicode character that the "Symbol" font draws for a glyph code.
char32_t SymbolToUnicode(unsigned char code);
