// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <vector>

#include "pdf/fonts/character_map.hpp"

namespace slidemint {

// The glyphs a subset must hold for the used characters: the glyph of each
// character's first pair in the map (characters the map lacks add nothing).
std::set<std::uint16_t> GlyphsOfCharacters(const CharacterMap& map, const std::set<char32_t>& characters);

// The program reduced to the ten tables a PDF viewer needs ("cmap", "cvt ",
// "fpgm", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "prep") with the
// outlines of the given glyphs only, plus glyph 0 and the components of
// composite glyphs; every other glyph keeps its place with no outline.
//
// The whole program comes back unchanged when it is a collection, when it
// lacks one of the ten tables, or when the subset would not be smaller.
// A damaged program (a loca entry past glyf, a component beyond the last
// glyph, ...) throws EFontProgramError.
std::vector<std::uint8_t> BuildSubset(std::span<const std::uint8_t> program, const std::set<std::uint16_t>& glyphs);

}  // namespace slidemint
