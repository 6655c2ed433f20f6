// SPDX-License-Identifier: GPL-2.0-or-later
// Feeds arbitrary bytes to the TrueType readers and the subsetter as a font
// program. Bad input must end in EFontProgramError, never in a crash, an
// out-of-bounds access or another exception; a subset that is made must
// read again with the same character map.
#include "pdf/fonts/character_map.hpp"
#include "pdf/fonts/font_program_error.hpp"
#include "pdf/fonts/font_subset.hpp"
#include "pdf/fonts/glyph_widths.hpp"
#include "pdf/fonts/to_unicode_cmap.hpp"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace slidemint;
    const std::span<const std::uint8_t> program(data, size);
    CharacterMap map;
    try {
        map = ReadCharacterMap(program);
    } catch (const EFontProgramError&) {
        return 0;
    }
    (void)ToUnicodeCMap(map);
    try {
        (void)ReadGlyphWidths(program);
    } catch (const EFontProgramError&) {
    }
    std::set<char32_t> used;
    for (std::size_t i = 0; i < map.size(); i += 7) used.insert(map.codes()[i]);
    std::vector<std::uint8_t> subset;
    try {
        subset = BuildSubset(program, GlyphsOfCharacters(map, used));
    } catch (const EFontProgramError&) {
        return 0;
    }
    if (subset.size() > size) std::abort();
    if (ReadCharacterMap(subset).codes() != map.codes()) std::abort();
    return 0;
}
