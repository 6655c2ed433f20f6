#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace slidemint {

// A font's character map: pairs of a UTF-16 code unit and a glyph id in the
// order of the program's (3, 1) subtable. A code that appears twice keeps
// its first glyph for lookups.
class CharacterMap {
public:
    void add(char16_t code, std::uint16_t glyph);

    std::size_t size() const { return codes_.size(); }
    bool empty() const { return codes_.empty(); }
    const std::vector<char16_t>& codes() const { return codes_; }
    const std::vector<std::uint16_t>& glyphs() const { return glyphs_; }

    // The glyph of the code's first pair; nothing when the map lacks it.
    std::optional<std::uint16_t> find(char16_t code) const;

private:
    std::vector<char16_t> codes_;
    std::vector<std::uint16_t> glyphs_;
    std::unordered_map<char16_t, std::uint16_t> firstGlyph_;
};

// Reads the (platform 3, encoding 1) subtable of the program's "cmap" table
// as a format 4 subtable. A program without such a subtable (or with one of
// another format) gives an empty map; a damaged one throws EFontProgramError.
CharacterMap ReadCharacterMap(std::span<const std::uint8_t> program);

}  // namespace slidemint
