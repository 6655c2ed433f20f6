// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/fonts/sfnt_extract.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <utility>

namespace slidemint {

namespace {

// The bytes are written big-endian at a position already inside out; nothing is appended.
void PutU16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    out[at] = static_cast<std::uint8_t>(value >> 8);
    out[at + 1] = static_cast<std::uint8_t>(value);
}

void PutU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    PutU16(out, at, value >> 16);
    PutU16(out, at + 2, value & 0xFFFF);
}

// The sum adds big-endian 32-bit words and wraps modulo 2^32. A short last word is padded with
// zeros, so six bytes 01..06 give 0x01020304 + 0x05060000.
std::uint32_t Checksum(const std::vector<std::uint8_t>& data, std::size_t begin, std::size_t length) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < length; i += 4) {
        std::uint32_t word = 0;
        for (std::size_t k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < length ? data[begin + i + k] : 0);
        sum += word;
    }
    return sum;
}

// A zero length returns an empty vector without calling FreeType, and a failed load also returns
// empty. Tag 0 reads the whole file from the given offset.
std::vector<std::uint8_t> LoadTable(FT_Face face, FT_ULong tag, FT_ULong offset, FT_ULong length) {
    std::vector<std::uint8_t> bytes(length);
    if (length == 0) return bytes;
    if (FT_Load_Sfnt_Table(face, tag, static_cast<FT_Long>(offset), bytes.data(), &length) != 0) return {};
    return bytes;
}

bool IsCollection(FT_Face face) {
    // The first four bytes of the file come from tag 0. The comparison reads only four characters
    // of the literal, not its terminator.
    const std::vector<std::uint8_t> start = LoadTable(face, 0, 0, 4);
    return start.size() == 4 && std::equal(start.begin(), start.end(), "ttcf");
}

std::vector<std::uint8_t> AssembleMember(FT_Face face) {
    FT_ULong count = 0;
    // With a null tag, FreeType stores the number of tables in count.
    FT_Sfnt_Table_Info(face, 0, nullptr, &count);
    std::vector<std::pair<FT_ULong, std::vector<std::uint8_t>>> tables;
    for (FT_UInt i = 0; i < count; ++i) {
        FT_ULong tag = 0, length = 0;
        // A table whose information cannot be read is left out of the assembled font.
        if (FT_Sfnt_Table_Info(face, i, &tag, &length) != 0) continue;
        tables.emplace_back(tag, LoadTable(face, tag, 0, length));
    }
    // The table directory is ordered by ascending tag.
    std::sort(tables.begin(), tables.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    const std::size_t n = tables.size();
    // power is the largest power of two not above n. For example, n = 11 gives 8 and log2 3, which
    // yields a search range of 128, an entry selector of 3 and a range shift of 176 - 128 = 48.
    std::uint32_t power = 1, log2 = 0;
    while (power * 2 <= n) { power *= 2; ++log2; }
    // The space holds the 12-byte header and one 16-byte entry per table, all zeroed. Table data
    // is appended after them.
    std::vector<std::uint8_t> out(12 + 16 * n, 0);
    PutU32(out, 0, 0x00010000);
    PutU16(out, 4, static_cast<std::uint32_t>(n));
    PutU16(out, 6, power * 16);
    PutU16(out, 8, log2);
    PutU16(out, 10, static_cast<std::uint32_t>(n * 16 - power * 16));
    std::size_t headOffset = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto& [tag, bytes] = tables[i];
        const std::size_t offset = out.size();
        out.insert(out.end(), bytes.begin(), bytes.end());
        // Each table is padded to a 4-byte boundary. The checksum uses the unpadded length, and
        // the zero padding would not change it anyway.
        out.resize((out.size() + 3) & ~std::size_t{3}, 0);
        // The field at offset 8 of head is set to zero before head's own checksum is taken, so
        // that field does not count in either sum.
        if (tag == TTAG_head && bytes.size() >= 12) {
            headOffset = offset;
            PutU32(out, offset + 8, 0);
        }
        const std::size_t entry = 12 + 16 * i;
        PutU32(out, entry, static_cast<std::uint32_t>(tag));
        PutU32(out, entry + 4, Checksum(out, offset, bytes.size()));
        PutU32(out, entry + 8, static_cast<std::uint32_t>(offset));
        PutU32(out, entry + 12, static_cast<std::uint32_t>(bytes.size()));
    }
    // Offset 0 cannot belong to a table, since tables follow the directory, so 0 means no head was
    // found. The whole-file sum is taken only after every entry has been written.
    if (headOffset != 0) PutU32(out, headOffset + 8, 0xB1B0AFBAu - Checksum(out, 0, out.size()));
    return out;
}

}  // namespace

std::vector<std::uint8_t> ExtractSfnt(FT_FaceRec_* face) {
    // A single font is returned as the file's own bytes, read whole by tag 0 after a length query
    // with a null buffer.
    if (IsCollection(face)) return AssembleMember(face);
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(face, 0, 0, nullptr, &length) != 0) return {};
    return LoadTable(face, 0, 0, length);
}

}  // namespace slidemint
