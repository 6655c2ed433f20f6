// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Small TrueType programs built byte by byte, to feed the readers damaged
// and unusual tables, and the installed Liberation programs for real ones.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/support/file_contents.hpp"

namespace slidemint::test_support {

using Bytes = std::vector<std::uint8_t>;

inline void PushU16(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

inline void PushU32(Bytes& out, std::uint32_t value) {
    PushU16(out, value >> 16);
    PushU16(out, value & 0xFFFF);
}

inline Bytes U16s(std::initializer_list<std::uint32_t> values) {
    Bytes out;
    for (const std::uint32_t value : values) PushU16(out, value);
    return out;
}

// An sfnt with the given tables in tag order (checksums left 0).
inline Bytes BuildSfnt(const std::map<std::string, Bytes>& tables) {
    Bytes out;
    PushU32(out, 0x00010000);
    PushU16(out, static_cast<std::uint32_t>(tables.size()));
    PushU16(out, 0);
    PushU16(out, 0);
    PushU16(out, 0);
    std::size_t offset = 12 + 16 * tables.size();
    for (const auto& [tag, bytes] : tables) {
        out.insert(out.end(), tag.begin(), tag.end());
        PushU32(out, 0);
        PushU32(out, static_cast<std::uint32_t>(offset));
        PushU32(out, static_cast<std::uint32_t>(bytes.size()));
        offset += (bytes.size() + 3) & ~std::size_t{3};
    }
    for (const auto& [tag, bytes] : tables) {
        out.insert(out.end(), bytes.begin(), bytes.end());
        out.resize((out.size() + 3) & ~std::size_t{3}, 0);
    }
    return out;
}

// A "cmap" table with one (3, 1) format 4 subtable of the given segments
// (end, start, delta, rangeOffset) and glyph id array.
struct Segment {
    std::uint16_t start, end, delta, rangeOffset;
};

inline Bytes Format4Cmap(const std::vector<Segment>& segments, const Bytes& glyphIds = {}) {
    Bytes sub;
    const std::size_t n = segments.size();
    PushU16(sub, 4);
    PushU16(sub, static_cast<std::uint32_t>(16 + 8 * n + glyphIds.size()));
    PushU16(sub, 0);
    PushU16(sub, static_cast<std::uint32_t>(2 * n));
    PushU16(sub, 0);
    PushU16(sub, 0);
    PushU16(sub, 0);
    for (const Segment& s : segments) PushU16(sub, s.end);
    PushU16(sub, 0);
    for (const Segment& s : segments) PushU16(sub, s.start);
    for (const Segment& s : segments) PushU16(sub, s.delta);
    for (const Segment& s : segments) PushU16(sub, s.rangeOffset);
    sub.insert(sub.end(), glyphIds.begin(), glyphIds.end());
    Bytes cmap = U16s({0, 1, 3, 1});
    PushU32(cmap, 12);
    cmap.insert(cmap.end(), sub.begin(), sub.end());
    return cmap;
}

inline const char* kLiberationSans = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
inline const char* kLiberationMono = "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf";

inline Bytes ReadProgram(const char* path) {
    const std::string bytes = ReadFile(path);
    return Bytes(bytes.begin(), bytes.end());
}

}  // namespace slidemint::test_support
