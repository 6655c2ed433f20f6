#include "pdf/fonts/character_map.hpp"

#include "pdf/fonts/true_type_reader.hpp"

namespace slidemint {

void CharacterMap::add(char16_t code, std::uint16_t glyph) {
    codes_.push_back(code);
    glyphs_.push_back(glyph);
    firstGlyph_.emplace(code, glyph);
}

std::optional<std::uint16_t> CharacterMap::find(char16_t code) const {
    if (const auto found = firstGlyph_.find(code); found != firstGlyph_.end()) return found->second;
    return std::nullopt;
}

namespace {

// The offset of the (3, 1) subtable inside "cmap", if there is one.
std::optional<std::uint32_t> WindowsUnicodeSubtable(const FontProgramReader& cmap) {
    const std::uint16_t count = cmap.u16(2);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t record = 4 + 8 * i;
        if (cmap.u16(record) == 3 && cmap.u16(record + 2) == 1) return cmap.u32(record + 4);
    }
    return std::nullopt;
}

// Appends the pairs of a format 4 subtable. Codes must rise from segment to
// segment (as the format demands); a segment that goes back is skipped, so
// that a damaged table cannot make the map longer than 65535 pairs.
void ReadFormat4(const FontProgramReader& subtable, CharacterMap& map) {
    const std::size_t segments = subtable.u16(6) / 2;
    const std::size_t ends = 14, starts = ends + 2 * segments + 2;
    const std::size_t deltas = starts + 2 * segments, rangeOffsets = deltas + 2 * segments;
    std::uint32_t next = 0;  // the lowest code a segment may still add
    for (std::size_t s = 0; s < segments; ++s) {
        const std::uint32_t end = subtable.u16(ends + 2 * s);
        const std::uint32_t start = subtable.u16(starts + 2 * s);
        const std::uint16_t delta = subtable.u16(deltas + 2 * s);
        const std::size_t rangeOffsetAt = rangeOffsets + 2 * s;
        const std::uint16_t rangeOffset = subtable.u16(rangeOffsetAt);
        if (start > end || start < next) continue;
        for (std::uint32_t code = start; code <= end && code < 0xFFFF; ++code) {
            std::uint16_t glyph = 0;
            if (rangeOffset == 0) {
                glyph = static_cast<std::uint16_t>(code + delta);
            } else {
                glyph = subtable.u16(rangeOffsetAt + rangeOffset + 2 * (code - start));
                if (glyph != 0) glyph = static_cast<std::uint16_t>(glyph + delta);
            }
            map.add(static_cast<char16_t>(code), glyph);
        }
        next = end + 1;
    }
}

}  // namespace

CharacterMap ReadCharacterMap(std::span<const std::uint8_t> program) {
    CharacterMap map;
    const TrueTypeTables tables(program);
    if (!tables.find("cmap")) return map;
    const FontProgramReader cmap = tables.table("cmap");
    const std::optional<std::uint32_t> offset = WindowsUnicodeSubtable(cmap);
    if (!offset) return map;
    const FontProgramReader header = cmap.part(*offset, 4, "(3, 1) cmap subtable");
    if (header.u16(0) != 4) return map;
    ReadFormat4(cmap.part(*offset, header.u16(2), "(3, 1) cmap subtable"), map);
    return map;
}

}  // namespace slidemint
