#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace slidemint {

// The advance width of every glyph that has its own horizontal metric
// (glyph ids 0 to numberOfHMetrics - 1), in thousandths of an em
// (advance × 1000 div unitsPerEm). Throws EFontProgramError for a damaged
// or incomplete program.
std::vector<int> ReadGlyphWidths(std::span<const std::uint8_t> program);

}  // namespace slidemint
