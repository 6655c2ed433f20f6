// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace slidemint {

// A font's character map: pairs of a Unicode code point and a glyph id in
// the order of the program's Windows Unicode subtable. A code that appears
// twice keeps its first glyph for lookups.
class CharacterMap {
public:
    void add(char32_t code, std::uint16_t glyph);

    std::size_t size() const { return codes_.size(); }
    bool empty() const { return codes_.empty(); }
    const std::vector<char32_t>& codes() const { return codes_; }
    const std::vector<std::uint16_t>& glyphs() const { return glyphs_; }

    // The glyph of the code's first pair; nothing when the map lacks it.
    std::optional<std::uint16_t> find(char32_t code) const;

private:
    std::vector<char32_t> codes_;
    std::vector<std::uint16_t> glyphs_;
    std::unordered_map<char32_t, std::uint16_t> firstGlyph_;
};

// Reads the program's Windows Unicode map from its "cmap" table: the
// (3, 10) subtable of format 12 when there is one (it holds the characters
// beyond the Basic Multilingual Plane too), else the (3, 1) subtable of
// format 4. A program without either (or with one of another format) gives
// an empty map; a damaged one throws EFontProgramError.
CharacterMap ReadCharacterMap(std::span<const std::uint8_t> program);


}  // namespace slidemint
