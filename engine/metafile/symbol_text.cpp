// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/metafile/symbol_text.hpp"

#include "engine/metafile/symbol_faces.hpp"
#include "platform/fonts/code_points.hpp"
#include "platform/fonts/system_fonts.hpp"

namespace slidemint {
namespace {

// The private-use block F020 to F0FF that symbol codes may come in.
bool InSymbolBlock(char32_t code) { return code >= 0xF020 && code <= 0xF0FF; }

void Append(std::u16string& text, char32_t character) {
    if (character < 0x10000) {
        text += static_cast<char16_t>(character);
        return;
    }
    // Above the Basic Multilingual Plane a surrogate pair is written. For example, 0x1F600 less
    // 0x10000 is 0xF600, giving D800 + 0x3D = D83D and DC00 + 0x200 = DE00.
    character -= 0x10000;
    text += static_cast<char16_t>(0xD800 + (character >> 10));
    text += static_cast<char16_t>(0xDC00 + (character & 0x3FF));
}

bool AllDrawn(const TFont& font, const std::u16string& text, const FaceHasCharacter& hasCharacter) {
    // Spaces are skipped, so a face without a space glyph still counts as drawing the text.
    for (const char32_t character : CodePointsOf(text))
        if (character != U' ' && !hasCharacter(font, character)) return false;
    return true;
}

// The text in the first of the faces that draws all of it; without one, in
// the first face, the characters it lacks drawn as the missing sign.
void DrawInSignFace(TFont& font, std::u16string& text, const FaceHasCharacter& hasCharacter) {
    font.Charset = kSignsCharacterSet;
    for (const char* face : kSignFaces) {
        font.Name = face;
        font.UnicodeName.clear();
        if (AllDrawn(font, text, hasCharacter)) return;
    }
    // No sign face draws everything, so the first one is used and each character it lacks becomes
    // kMissingSign.
    font.Name = kSignFaces[0];
    std::u16string drawn;
    for (const char32_t character : CodePointsOf(text))
        Append(drawn, character == U' ' || hasCharacter(font, character) ? character : kMissingSign);
    text = std::move(drawn);
}

}  // namespace

bool SymbolFaceTextAsCharacters(TFont& font, std::u16string& text, const FaceHasCharacter& hasCharacter,
                                bool symbolFace) {
    // An office face is renamed to OpenSymbol. The sign faces are tried only when OpenSymbol lacks
    // some character.
    if (IsOfficeSymbolFace(font.Name)) {
        // The office's own face draws its own codes, private-use signs too.
        font.Name = "OpenSymbol";
        font.UnicodeName.clear();
        font.Charset = kSignsCharacterSet;
        if (!AllDrawn(font, text, hasCharacter)) DrawInSignFace(font, text, hasCharacter);
        return true;
    }
    const SymbolFaceCodes* codes = SymbolFaceCodesOf(font.Name);
    if (!codes) return false;
    // Bytes count as codes when the system offers the face in the SYMBOL set or the font asks for
    // that set. Otherwise the text is taken over only if some unit lies in F020 to F0FF.
    const bool byteCodes = symbolFace || font.Charset == SYMBOL_CHARSET;
    bool symbolCodes = byteCodes;
    for (const char16_t unit : text) symbolCodes = symbolCodes || InSymbolBlock(unit);
    if (!symbolCodes) return false;
    std::u16string characters;
    for (const char32_t code : CodePointsOf(text)) {
        // For example, without byte codes 'A' stays as it is while F06C is looked up. With byte
        // codes 0x6C is looked up too.
        if (InSymbolBlock(code) || (byteCodes && code >= 0x20 && code <= 0xFF)) {
            const char32_t character = SymbolFaceCharacter(*codes, code);
            Append(characters, character != 0 ? character : kMissingSign);
        } else {
            Append(characters, code);
        }
    }
    text = std::move(characters);
    // Converted text always moves to a sign face; the slide's symbol face is not kept.
    DrawInSignFace(font, text, hasCharacter);
    return true;
}

void SignTextAsCharacters(TFont& font, std::u16string& text, const FaceHasCharacter& hasCharacter) {
    font.Charset = kSignsCharacterSet;
    // The font's own face is tried first. The text moves to a sign face only when that face lacks
    // some character.
    if (!AllDrawn(font, text, hasCharacter)) DrawInSignFace(font, text, hasCharacter);
}

}  // namespace slidemint
