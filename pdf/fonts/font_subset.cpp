// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/fonts/font_subset.hpp"

#include <array>
#include <string_view>

#include "pdf/fonts/font_program_error.hpp"
#include "pdf/fonts/true_type_reader.hpp"

namespace slidemint {

namespace {

// The tags are in sorted order, as a table directory is. Below, index 3 is glyf and index 7 is
// loca.
constexpr std::array<std::string_view, 10> kKeptTables{"cmap", "cvt ", "fpgm", "glyf", "head",
                                                       "hhea", "hmtx", "loca", "maxp", "prep"};
// The directory is a 12-byte offset table plus one 16-byte record per kept table.
constexpr std::size_t kDirectorySize = 12 + 16 * kKeptTables.size();  // 172

// Writes big-endian values; put32 overwrites four bytes that are already there.
class ProgramWriter {
public:
    std::vector<std::uint8_t> bytes;

    void u16(std::uint32_t value) {
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    void u32(std::uint32_t value) {
        u16(value >> 16);
        u16(value & 0xFFFF);
    }
    void put32(std::size_t at, std::uint32_t value) {
        for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<std::uint8_t>(value >> (24 - 8 * k));
    }
    void append(std::span<const std::uint8_t> data) { bytes.insert(bytes.end(), data.begin(), data.end()); }
    // Rounds the size up to a multiple of four with zero bytes: 5 becomes 8, while 8 stays 8.
    void padToFour() { bytes.resize((bytes.size() + 3) & ~std::size_t{3}, 0); }
};

// The sum of the data's big-endian 32-bit words, the last one padded with zeros.
std::uint32_t TableChecksum(std::span<const std::uint8_t> data) {
    std::uint32_t sum = 0;
    // Example: the bytes 01 02 03 04 05 give 0x01020304 + 0x05000000 = 0x06020304, and the sum
    // wraps modulo 2^32.
    for (std::size_t i = 0; i < data.size(); i += 4) {
        std::uint32_t word = 0;
        for (std::size_t k = 0; k < 4; ++k) word = (word << 8) | (i + k < data.size() ? data[i + k] : 0);
        sum += word;
    }
    return sum;
}

// The glyph outlines of the whole program, located through its loca table.
class GlyphOutlines {
public:
    GlyphOutlines(const TrueTypeTables& tables, std::size_t glyphCount, bool longOffsets)
        : glyf_(tables.table("glyf")), loca_(tables.table("loca")), count_(glyphCount), long_(longOffsets) {}

    std::size_t count() const { return count_; }

    std::span<const std::uint8_t> outline(std::size_t glyph) const {
        // Glyph g's outline runs from loca entry g to entry g+1. Equal entries give an empty span.
        const std::size_t start = offset(glyph), end = offset(glyph + 1);
        if (start > end || end > glyf_.size())
            throw EFontProgramError("the loca entry of glyph " + std::to_string(glyph) + " points past glyf");
        return glyf_.bytes().subspan(start, end - start);
    }

    // The glyphs a composite outline is made of (none for a simple one).
    std::vector<std::uint16_t> components(std::size_t glyph) const {
        const FontProgramReader outlineReader(outline(glyph), "outline of glyph " + std::to_string(glyph));
        std::vector<std::uint16_t> parts;
        // An empty outline or a non-negative contour count is a simple glyph; a negative count
        // marks a composite.
        if (outlineReader.size() == 0 || outlineReader.i16(0) >= 0) return parts;
        // Component records begin after the 10-byte header, which holds the contour count and the
        // bounding box.
        std::size_t at = 10;
        // Seeded with 0x20 (more components) so the first record is always read. Each record holds
        // flags and a glyph index, then two arguments of two bytes each (0x01 set) or one byte
        // each, then an optional scale of 2, 4 or 8 bytes. Example: flags 0x0021 use 4 + 4 = 8
        // bytes, and another record follows.
        for (std::uint16_t flags = 0x20; flags & 0x20;) {
            flags = outlineReader.u16(at);
            parts.push_back(outlineReader.u16(at + 2));
            at += 4 + ((flags & 0x01) ? 4 : 2);
            if (flags & 0x08) at += 2;
            else if (flags & 0x40) at += 4;
            else if (flags & 0x80) at += 8;
        }
        return parts;
    }

private:
    // Short loca entries hold half the offset, hence the doubling.
    std::size_t offset(std::size_t glyph) const { return long_ ? loca_.u32(4 * glyph) : 2 * std::size_t{loca_.u16(2 * glyph)}; }

    FontProgramReader glyf_;
    FontProgramReader loca_;
    std::size_t count_;
    bool long_;
};

// The requested glyphs with glyph 0 and, transitively, composite components.
std::vector<bool> KeptGlyphs(const GlyphOutlines& outlines, const std::set<std::uint16_t>& glyphs) {
    // The walk uses a stack, with glyph 0 always pushed. Requested ids at or past the glyph count
    // are skipped silently, and a glyph already marked is not expanded again, so cycles end.
    std::vector<bool> kept(outlines.count(), false);
    std::vector<std::uint16_t> pending(glyphs.begin(), glyphs.end());
    pending.push_back(0);
    while (!pending.empty()) {
        const std::uint16_t glyph = pending.back();
        pending.pop_back();
        if (glyph >= kept.size() || kept[glyph]) continue;
        kept[glyph] = true;
        for (const std::uint16_t part : outlines.components(glyph)) {
            // A component past the last glyph counts as damage, unlike a requested id that is out
            // of range.
            if (part >= kept.size())
                throw EFontProgramError("glyph " + std::to_string(glyph) + " uses glyph " + std::to_string(part) +
                                        " beyond the last");
            pending.push_back(part);
        }
    }
    return kept;
}

}  // namespace

std::set<std::uint16_t> GlyphsOfCharacters(const CharacterMap& map, const std::set<char32_t>& characters) {
    std::set<std::uint16_t> glyphs;
    for (const char32_t character : characters)
        if (const auto glyph = map.find(character)) glyphs.insert(*glyph);
    return glyphs;
}

std::vector<std::uint8_t> BuildSubset(std::span<const std::uint8_t> program, const std::set<std::uint16_t>& glyphs) {
    // The input is copied up front, since every fallback returns it unchanged.
    const std::vector<std::uint8_t> whole(program.begin(), program.end());
    const TrueTypeTables tables(program);
    if (tables.isCollection()) return whole;
    for (const std::string_view tag : kKeptTables)
        if (!tables.find(tag)) return whole;

    const FontProgramReader head = tables.table("head");
    // head's value at offset 50 set to 1 selects 32-bit loca offsets; anything else means 16-bit.
    // maxp holds the glyph count at offset 4.
    const bool longOffsets = head.i16(50) == 1;
    const std::size_t glyphCount = tables.table("maxp").u16(4);
    const GlyphOutlines outlines(tables, glyphCount, longOffsets);
    const std::vector<bool> kept = KeptGlyphs(outlines, glyphs);

    ProgramWriter glyf, loca;
    // The loop runs glyphCount + 1 times, so the last loca entry marks the end of glyf. Glyphs
    // that are not kept add no bytes, so their entry equals the next one.
    for (std::size_t glyph = 0; glyph <= glyphCount; ++glyph) {
        if (longOffsets) loca.u32(static_cast<std::uint32_t>(glyf.bytes.size()));
        else loca.u16(static_cast<std::uint32_t>(glyf.bytes.size() / 2));
        if (glyph < glyphCount && kept[glyph]) glyf.append(outlines.outline(glyph));
    }
    // Short offsets store size / 2 in 16 bits. Past 0xFFFF the subset cannot be addressed, so the
    // whole program is kept.
    if (!longOffsets && glyf.bytes.size() / 2 > 0xFFFF) return whole;

    ProgramWriter out;
    // This is the offset table for 10 tables: searchRange 128 = 16 × 8 (8 is the largest power of
    // two ≤ 10), entrySelector 3 = log2 8, rangeShift 32 = 160 − 128.
    out.u32(0x00010000);
    out.u16(10);
    out.u16(128);
    out.u16(3);
    out.u16(32);
    // Reserves the directory, which is filled in once every offset is known.
    out.bytes.resize(kDirectorySize, 0);
    std::size_t headOffset = 0;
    std::array<std::size_t, kKeptTables.size()> offsets{};
    std::array<std::uint32_t, kKeptTables.size()> checksums{}, lengths{};
    auto place = [&](std::size_t index, std::span<const std::uint8_t> data, std::uint32_t checksum) {
        offsets[index] = out.bytes.size();
        lengths[index] = static_cast<std::uint32_t>(data.size());
        checksums[index] = checksum;
        out.append(data);
        out.padToFour();
    };
    for (std::size_t i = 0; i < kKeptTables.size(); ++i) {
        const std::string_view tag = kKeptTables[i];
        // glyf and loca are rebuilt, so they are placed after all the copied tables.
        if (tag == "glyf" || tag == "loca") continue;
        const TrueTypeTableRecord record = *tables.find(tag);
        place(i, tables.table(tag).bytes(), record.checksum);
        if (tag == "head") {
            headOffset = offsets[i];
            // The checkSumAdjustment at offset 8 of head is zeroed, so the whole-font sum below
            // leaves out the old value.
            if (record.length < 12) throw EFontProgramError("the \"head\" table is too short");
            out.put32(headOffset + 8, 0);
        }
    }
    place(3, glyf.bytes, TableChecksum(glyf.bytes));
    place(7, loca.bytes, TableChecksum(loca.bytes));
    // Directory records follow tag order, even though glyf and loca come last in the data.
    for (std::size_t i = 0; i < kKeptTables.size(); ++i) {
        const std::size_t entry = 12 + 16 * i;
        for (std::size_t k = 0; k < 4; ++k) out.bytes[entry + k] = static_cast<std::uint8_t>(kKeptTables[i][k]);
        out.put32(entry + 4, checksums[i]);
        out.put32(entry + 8, static_cast<std::uint32_t>(offsets[i]));
        out.put32(entry + 12, lengths[i]);
    }
    // Sets checkSumAdjustment so that the whole font sums to the constant the TrueType format
    // fixes.
    out.put32(headOffset + 8, 0xB1B0AFBAu - TableChecksum(out.bytes));
    // A subset that is not smaller than the original is dropped in favour of the original.
    if (out.bytes.empty() || out.bytes.size() >= whole.size()) return whole;
    return std::move(out.bytes);
}

}  // namespace slidemint
