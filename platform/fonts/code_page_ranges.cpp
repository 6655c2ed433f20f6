// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/fonts/code_page_ranges.hpp"

#include <array>
#include <utility>

namespace slidemint {

namespace {

// ulCodePageRange1 bit → desktop character set.
constexpr std::array<std::pair<int, std::uint8_t>, 18> kBitCharacterSets{{
    {0, 0},     // 1252 Latin 1
    {1, 238},   // 1250 Latin 2
    {2, 204},   // 1251 Cyrillic
    {3, 161},   // 1253 Greek
    {4, 162},   // 1254 Turkish
    {5, 177},   // 1255 Hebrew
    {6, 178},   // 1256 Arabic
    {7, 186},   // 1257 Baltic
    {8, 163},   // 1258 Vietnamese
    {16, 222},  // 874 Thai
    {17, 128},  // 932 Japanese
    {18, 134},  // 936 Simplified Chinese
    {19, 129},  // 949 Korean Wansung
    {20, 136},  // 950 Traditional Chinese
    {21, 130},  // 1361 Korean Johab
    {29, 77},   // Macintosh
    {30, 255},  // OEM
    {31, 2},    // Symbol
}};

// Macintosh, OEM and Symbol from the table above have no entry here. They therefore get 0 from
// SampleCharacterOfCharacterSet and are not among KnownCharacterSets.
constexpr std::array<std::pair<std::uint8_t, char32_t>, 15> kSampleCharacters{{
    {0, U'A'}, {238, U'\u0141'}, {204, U'\u0416'}, {161, U'\u03A9'}, {162, U'\u011E'},
    {177, U'\u05D0'}, {178, U'\u0627'}, {186, U'\u0172'}, {163, U'\u20AB'}, {222, U'\u0E01'},
    {128, U'\u3042'}, {134, U'\u4E2D'}, {129, U'\uAC00'}, {136, U'\u570B'}, {130, U'\uAC01'},
}};

}  // namespace

// Walks the table in bit order, so sets come out by ascending bit, and bits missing from the table
// are ignored. Example: 0x00000005 has bits 0 and 2 set and gives {0, 204}.
std::vector<std::uint8_t> CharacterSetsOfCodePageRange(std::uint32_t codePageRange1) {
    std::vector<std::uint8_t> sets;
    for (const auto& [bit, set] : kBitCharacterSets)
        if (codePageRange1 & (std::uint32_t{1} << bit)) sets.push_back(set);
    return sets;
}

// A linear search of the pairs; the first match is returned.
char32_t SampleCharacterOfCharacterSet(std::uint8_t characterSet) {
    for (const auto& [set, character] : kSampleCharacters)
        if (set == characterSet) return character;
    return 0;
}

const std::vector<std::uint8_t>& KnownCharacterSets() {
    // Built once, on the first call, in the sample table's order, which puts ANSI 0 first.
    static const std::vector<std::uint8_t> sets = [] {
        std::vector<std::uint8_t> all;
        for (const auto& entry : kSampleCharacters) all.push_back(entry.first);
        return all;
    }();
    return sets;
}

}  // namespace slidemint
