// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/security/pdf_doc_encoding.hpp"

#include <array>

namespace slidemint {
namespace {

// Unicode of bytes 0x18-0x1F.
constexpr std::array<char32_t, 8> kAccents = {0x02D8, 0x02C7, 0x02C6, 0x02D9, 0x02DD, 0x02DB, 0x02DA, 0x02DC};

// Unicode of bytes 0x80-0x9E (0x9F has no character).
constexpr std::array<char32_t, 31> kSigns = {
    0x2022, 0x2020, 0x2021, 0x2026, 0x2014, 0x2013, 0x0192, 0x2044, 0x2039, 0x203A, 0x2212,
    0x2030, 0x201E, 0x201C, 0x201D, 0x2018, 0x2019, 0x201A, 0x2122, 0xFB01, 0xFB02, 0x0141,
    0x0152, 0x0160, 0x0178, 0x017D, 0x0131, 0x0142, 0x0153, 0x0161, 0x017E};

constexpr char32_t kEuro = 0x20AC;
constexpr char32_t kSoftHyphen = 0x00AD;

// Linear search: a match at index i becomes byte first + i, so U+02C7, at index 1 of kAccents,
// gives 0x19.
std::optional<std::uint8_t> IndexIn(const auto& table, char32_t character, std::uint8_t first) {
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i] == character) return static_cast<std::uint8_t>(first + i);
    return std::nullopt;
}

}  // namespace

std::optional<std::uint8_t> PdfDocEncodingByte(char32_t character) {
    const bool lineOrTab = character == U'\t' || character == U'\n' || character == U'\r';
    // Other C0 controls and U+007F fall through every test and find no byte.
    if ((character >= 0x20 && character <= 0x7E) || lineOrTab) return static_cast<std::uint8_t>(character);
    // Latin-1 keeps its own code here. U+00A0 lies outside this range and is in no table, so a
    // no-break space has no byte.
    if (character >= 0xA1 && character <= 0xFF && character != kSoftHyphen)
        return static_cast<std::uint8_t>(character);
    // The euro takes 0xA0, the place Latin-1 gives to the no-break space.
    if (character == kEuro) return std::uint8_t{0xA0};
    if (auto accent = IndexIn(kAccents, character, 0x18)) return accent;
    // Anything left either comes from kSigns, e.g. U+2022 gives 0x80, or has no byte.
    return IndexIn(kSigns, character, 0x80);
}

}  // namespace slidemint
