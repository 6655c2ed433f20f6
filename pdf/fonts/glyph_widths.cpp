// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/fonts/glyph_widths.hpp"

#include "pdf/fonts/font_program_error.hpp"
#include "pdf/fonts/true_type_reader.hpp"

namespace slidemint {

std::vector<int> ReadGlyphWidths(std::span<const std::uint8_t> program) {
    const TrueTypeTables tables(program);
    // unitsPerEm sits at offset 18 of head and numberOfHMetrics at offset 34 of hhea. Each hmtx
    // record is 4 bytes, with the advance first.
    const int unitsPerEm = tables.table("head").u16(18);
    if (unitsPerEm == 0) throw EFontProgramError("the \"head\" table gives 0 units per em");
    const std::size_t count = tables.table("hhea").u16(34);
    const FontProgramReader hmtx = tables.table("hmtx");
    std::vector<int> widths(count);
    // Integer scaling truncates: an advance of 1229 at 2048 units per em gives 1229000 / 2048 =
    // 600.
    for (std::size_t glyph = 0; glyph < count; ++glyph) widths[glyph] = hmtx.u16(4 * glyph) * 1000 / unitsPerEm;
    // The glyphs after the last metric share its advance (a monospaced tail).
    if (count > 0 && tables.find("maxp")) {
        // With no metrics (count 0) or no maxp table, the list stays as long as hhea gives it.
        const std::size_t glyphs = tables.table("maxp").u16(4);
        if (glyphs > count) widths.resize(glyphs, widths.back());
    }
    return widths;
}

}  // namespace slidemint
