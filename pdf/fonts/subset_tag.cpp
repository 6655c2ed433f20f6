// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/fonts/subset_tag.hpp"

#include <cstdint>

namespace slidemint {
namespace {

// FNV-1a, 64 bits.
class Fingerprint {
public:
    // Hashes the low `bytes` bytes of value, least significant first, each by an xor and then a
    // multiplication by the FNV prime.
    void add(std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            hash_ ^= (value >> (8 * i)) & 0xFF;
            hash_ *= 0x100000001B3ULL;
        }
    }
    void add(const std::string& text) {
        for (const char ch : text) add(static_cast<unsigned char>(ch), 1);
        // A closing zero byte separates strings, so "ab" then "c" hashes differently from "a" then
        // "bc".
        add(0, 1);
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325ULL;
};

}  // namespace

std::string SubsetTag(const TvePDFFont& font) {
    Fingerprint print;
    print.add(font.baseFontName());
    print.add(font.font().Name);
    print.add(font.font().Charset, 1);
    print.add(static_cast<std::uint8_t>(font.form()), 1);
    print.add(font.font().Style.contains(fsBold) ? 1 : 0, 1);
    print.add(font.font().Style.contains(fsItalic) ? 1 : 0, 1);
    // The map size enters as four bytes, so only its low 32 bits count.
    print.add(font.characterMap().size(), 4);
    for (const char32_t character : font.drawnCharacters()) {
        print.add(character, 4);
        // A drawn character with no map entry counts as glyph 0; glyph ids enter as two bytes.
        print.add(font.characterMap().find(character).value_or(0), 2);
    }
    std::uint64_t value = print.value();
    std::string tag;
    // Writes six base-26 digits of the hash, least significant first, each as a capital letter.
    for (int i = 0; i < 6; ++i) {
        tag += static_cast<char>('A' + value % 26);
        value /= 26;
    }
    return tag + "+";
}

CharacterMap DrawnCharacterMap(const TvePDFFont& font) {
    CharacterMap drawn;
    const CharacterMap& map = font.characterMap();
    for (std::size_t i = 0; i < map.size(); ++i)
        if (font.drawnCharacters().contains(map.codes()[i])) drawn.add(map.codes()[i], map.glyphs()[i]);
    return drawn;
}

}  // namespace slidemint
