// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace slidemint {

// The characters of a symbol face's byte codes 0x20 to 0xFF (0 where the
// face's code has no character of its own in Unicode).
using SymbolFaceCodes = std::array<char32_t, 0xE0>;

// A symbol face: the names it goes by and what its codes show.
struct SymbolFaceTable {
    std::vector<std::string_view> names;  // lower case
    const SymbolFaceCodes* codes = nullptr;
};

// The tables of the faces whose codes stand for signs rather than letters,
// one file each; by Adobe's and the Unicode Consortium's published
// mappings of these faces.
const SymbolFaceCodes& SymbolFaceSymbolCodes();
const SymbolFaceCodes& SymbolFaceWingdingsCodes();
const SymbolFaceCodes& SymbolFaceWingdings2Codes();
const SymbolFaceCodes& SymbolFaceWingdings3Codes();
const SymbolFaceCodes& SymbolFaceWebdingsCodes();
const SymbolFaceCodes& SymbolFaceMarlettCodes();

// The table of a face by its name (letter case and blanks ignored; "Wingdings
// 1" is "Wingdings"); null for a face that is no symbol face or whose codes
// are Unicode already (OpenSymbol and its older names).
const SymbolFaceCodes* SymbolFaceCodesOf(std::string_view face);

// Whether the face is the office's own symbol face under any of its names:
// its text is Unicode and its private-use signs are its own.
bool IsOfficeSymbolFace(std::string_view face);

// The character a code of the table's face shows: a byte, or the same byte
// in the private-use block F020-F0FF a symbol face's character map puts it
// in; 0 when the code has none.
char32_t SymbolFaceCharacter(const SymbolFaceCodes& codes, char32_t code);

}  // namespace slidemint
