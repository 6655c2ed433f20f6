// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/fonts/character_map.hpp"

#include "pdf/fonts/true_type_reader.hpp"

namespace slidemint {

void CharacterMap::add(char32_t code, std::uint16_t glyph) {
    codes_.push_back(code);
    glyphs_.push_back(glyph);
    firstGlyph_.emplace(code, glyph);
}

std::optional<std::uint16_t> CharacterMap::find(char32_t code) const {
    if (const auto found = firstGlyph_.find(code); found != firstGlyph_.end()) return found->second;
    return std::nullopt;
}

namespace {

// The offset of the (3, encoding) subtable inside "cmap", if there is one.
std::optional<std::uint32_t> WindowsSubtable(const FontProgramReader& cmap, std::uint16_t encoding) {
    const std::uint16_t count = cmap.u16(2);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t record = 4 + 8 * i;
        if (cmap.u16(record) == 3 && cmap.u16(record + 2) == encoding) return cmap.u32(record + 4);
    }
    return std::nullopt;
}

constexpr char32_t kLastCodePoint = 0x10FFFF;

// Appends the pairs of a format 12 subtable (groups of consecutive codes
// and glyphs). Groups must rise, as the format demands; a group that goes
// back is skipped and codes past the last code point are dropped, so that a
// damaged table cannot make the map longer than Unicode.
void ReadFormat12(const FontProgramReader& subtable, CharacterMap& map) {
    const std::uint32_t groups = subtable.u32(12);
    std::uint64_t next = 0;  // the lowest code a group may still add
    for (std::uint32_t g = 0; g < groups; ++g) {
        const std::size_t group = 16 + 12 * std::size_t{g};
        const std::uint64_t start = subtable.u32(group), end = subtable.u32(group + 4);
        const std::uint32_t glyph = subtable.u32(group + 8);
        if (start > end || start < next || start > kLastCodePoint) continue;
        for (std::uint64_t code = start; code <= end && code <= kLastCodePoint; ++code) {
            const std::uint64_t id = glyph + (code - start);
            if (id > 0xFFFF) break;
            map.add(static_cast<char32_t>(code), static_cast<std::uint16_t>(id));
        }
        next = end + 1;
    }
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
    if (const std::optional<std::uint32_t> full = WindowsSubtable(cmap, 10)) {
        const FontProgramReader header = cmap.part(*full, 16, "(3, 10) cmap subtable");
        if (header.u16(0) == 12) {
            ReadFormat12(cmap.part(*full, header.u32(4), "(3, 10) cmap subtable"), map);
            return map;
        }
    }
    const std::optional<std::uint32_t> offset = WindowsSubtable(cmap, 1);
    if (!offset) return map;
    const FontProgramReader header = cmap.part(*offset, 4, "(3, 1) cmap subtable");
    if (header.u16(0) != 4) return map;
    ReadFormat4(cmap.part(*offset, header.u16(2), "(3, 1) cmap subtable"), map);
    return map;
}

}  // namespace slidemint
