// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <functional>
#include <string>

#include "engine/drawing_tools.hpp"

namespace slidemint {

// Whether the face the font names draws the character.
using FaceHasCharacter = std::function<bool(const TFont& font, char32_t character)>;

// The sign drawn where a symbol face's code has no character of its own,
// or no face here draws the one it has: a white square, never a "?".
inline constexpr char16_t kMissingSign = u'\u25A1';

// The faces signs are drawn in when the slide's own face is missing or
// lacks them, in order of preference: the office's symbol face and a face
// with most dingbats and geometric shapes.
inline constexpr const char* kSignFaces[] = {"DejaVu Sans", "OpenSymbol"};

// Text in a symbol face (Symbol, Wingdings 1-3, Webdings, Marlett: byte
// codes or the private-use codes F020-F0FF of a SYMBOL set; the office's
// OpenSymbol and its older names: Unicode and its own private-use signs)
// becomes the Unicode characters it shows, in the signs character set and
// a TrueType face that has them: written with their glyphs and read back
// as ●, ➢ or ε rather than as Latin letters or "?". Any other font and text
// are left alone. `symbolFace` says the system offers the face in the
// SYMBOL set, whatever set the font asks for: its bytes are codes too.
// True when the text was taken over.
bool SymbolFaceTextAsCharacters(TFont& font, std::u16string& text, const FaceHasCharacter& hasCharacter,
                                bool symbolFace = false);

// The same for text in any face whose characters the system code page
// cannot spell and that belong to no script (arrows, bullets, shapes): the
// signs character set, in the face itself when it has them all, otherwise
// in the first sign face that has them.
void SignTextAsCharacters(TFont& font, std::u16string& text, const FaceHasCharacter& hasCharacter);

}  // namespace slidemint
