// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace slidemint {

// The advance width of every glyph, index = glyph id, in thousandths of an
// em (advance × 1000 div unitsPerEm): the glyphs 0 to numberOfHMetrics - 1
// from their own metric, the rest of maxp's glyphs with the last metric's
// advance, as TrueType defines it. Throws EFontProgramError for a damaged
// or incomplete program.
std::vector<int> ReadGlyphWidths(std::span<const std::uint8_t> program);

}  // namespace slidemint
