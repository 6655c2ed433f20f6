// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace slidemint {

// The names of the 14 standard Type 1 fonts, in their fixed order:
// Times (0-3), Helvetica (4-7), Courier (8-11), Symbol, ZapfDingbats.
const std::array<std::string_view, 14>& StandardFontNames();

// What the choice of a standard font looks at.
struct StandardFontChoice {
    std::string name;              // the document's face name
    std::uint8_t characterSet = 1;
    int systemCodePage = 1252;
    std::uint8_t family = 0;       // the desktop family bits of the measured face
    bool fixedPitch = false;
    bool italic = false;           // the document's font style
    int weight = 400;              // the measured weight
};

// The base font name of a font written as a standard font: its own name
// when that is a standard name, ZapfDingbats for the SYMBOL set, Symbol
// for a foreign set under a foreign system code page, else the Times,
// Helvetica or Courier style picked by family, pitch, italic and weight
// (its own name when none fits, as StyledBaseFontName writes it).
std::string StandardBaseFontName(const StandardFontChoice& choice);

// The base font name of a TrueType or device font: the face name without
// blanks (characters a PDF name cannot hold as "#xx"), then ",Bold",
// ",Italic" or ",BoldItalic" (never for "Symbol").
std::string StyledBaseFontName(const std::string& name, bool bold, bool italic);

}  // namespace slidemint
