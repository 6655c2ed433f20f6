// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/metafile/symbol_faces.hpp"

#include <algorithm>
#include <cctype>

namespace slidemint {
namespace {

// The face name in lower case without blanks, hyphens or underscores.
std::string Folded(std::string_view face) {
    // For example, "Wingdings 2" folds to "wingdings2" and "Open_Symbol" to "opensymbol".
    std::string folded;
    for (const char ch : face)
        if (ch != ' ' && ch != '-' && ch != '_')
            folded += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return folded;
}

}  // namespace

// Matching on the folded name lets "WINGDINGS-3" find the Wingdings 3 table. The OpenSymbol names
// fall through to null.
const SymbolFaceCodes* SymbolFaceCodesOf(std::string_view face) {
    const std::string name = Folded(face);
    if (name == "symbol") return &SymbolFaceSymbolCodes();
    if (name == "wingdings" || name == "wingdings1") return &SymbolFaceWingdingsCodes();
    if (name == "wingdings2") return &SymbolFaceWingdings2Codes();
    if (name == "wingdings3") return &SymbolFaceWingdings3Codes();
    if (name == "webdings") return &SymbolFaceWebdingsCodes();
    if (name == "marlett") return &SymbolFaceMarlettCodes();
    return nullptr;
}

bool IsOfficeSymbolFace(std::string_view face) {
    const std::string name = Folded(face);
    return name == "opensymbol" || name == "starsymbol" || name == "starbats" || name == "starmath";
}

char32_t SymbolFaceCharacter(const SymbolFaceCodes& codes, char32_t code) {
    // A code F0xx is reduced to its low byte, so F0A7 reads as A7. F000 to F01F become 00 to 1F
    // and then give 0.
    if ((code & 0xFF00) == 0xF000) code &= 0xFF;
    if (code < 0x20 || code > 0xFF) return 0;
    // The table begins at 0x20, so code 0x41 reads slot 0x21.
    return codes[code - 0x20];
}

}  // namespace slidemint
