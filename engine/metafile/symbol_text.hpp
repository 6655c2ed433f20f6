#pragma once

#include <string>

#include "engine/drawing_tools.hpp"

namespace slidemint {

// The character that code (a byte, or the same byte in the private-use block
// F020-F0FF) stands for in the Symbol face: its Greek letters, mathematical
// signs and arrows as Adobe's Symbol encoding gives them; 0 for a code the
// face leaves empty.
char16_t SymbolFaceCharacter(char16_t code);

// Text in the Symbol face of the SYMBOL set (an office's Greek letters and
// mathematical signs) becomes the characters it shows, in the Greek set,
// whose faces carry the Symbol face's letters and signs: written with
// their glyphs and read back as ε, √ or ≈ rather than as Latin letters or
// "?". Codes the face leaves empty stay as they are. Any other font and
// text are left alone. True when the text was taken over.
bool SymbolFaceTextAsCharacters(TFont& font, std::u16string& text);

}  // namespace slidemint
