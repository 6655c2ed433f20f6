// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/security/password_encoding.hpp"

#include <cstdio>
#include <initializer_list>

#include "pdf/security/pdf_doc_encoding.hpp"

namespace slidemint {
namespace {

// The character starting at text[i] (a surrogate pair counts as one) and
// the number of code units it takes. A lone surrogate stands for itself.
char32_t CharacterAt(std::u16string_view text, std::size_t i, std::size_t& units) {
    const char32_t first = text[i];
    units = 1;
    if (first >= 0xD800 && first <= 0xDBFF && i + 1 < text.size()) {
        const char32_t second = text[i + 1];
        if (second >= 0xDC00 && second <= 0xDFFF) {
            units = 2;
            return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
        }
    }
    return first;
}

std::string Utf8Of(char32_t character) {
    std::string bytes;
    if (character < 0x80) {
        bytes += static_cast<char>(character);
    } else if (character < 0x800) {
        bytes += static_cast<char>(0xC0 | (character >> 6));
        bytes += static_cast<char>(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        bytes += static_cast<char>(0xE0 | (character >> 12));
        bytes += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (character >> 18));
        bytes += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (character & 0x3F));
    }
    return bytes;
}

// "\"Ж\" (U+0416)", or only the code for a character that does not print.
std::string Describe(char32_t character) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
    const bool printable = character > 0x20 && character != 0x7F && !(character >= 0x80 && character < 0xA0) &&
                           !(character >= 0xD800 && character <= 0xDFFF);
    return printable ? "\"" + Utf8Of(character) + "\" (" + code + ")" : std::string(code);
}

struct TRange {
    char32_t first;
    char32_t last;
};

bool InRanges(char32_t c, std::initializer_list<TRange> ranges) {
    for (const TRange& range : ranges)
        if (c >= range.first && c <= range.last) return true;
    return false;
}

// RFC 3454 table C.1.2: spaces other than U+0020, which SASLprep maps to it.
bool IsNonAsciiSpace(char32_t c) {
    return InRanges(c, {{0x00A0, 0x00A0}, {0x1680, 0x1680}, {0x2000, 0x200A}, {0x202F, 0x202F},
                        {0x205F, 0x205F}, {0x3000, 0x3000}});
}

// Table B.1: characters SASLprep maps to nothing (soft hyphen, joiners,
// variation selectors, the byte order mark).
bool IsMappedToNothing(char32_t c) {
    return InRanges(c, {{0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x1806, 0x1806}, {0x180B, 0x180D},
                        {0x200B, 0x200D}, {0x2060, 0x2060}, {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF}});
}

// Tables C.2 to C.9: controls, private use, non-characters, surrogates,
// characters out of place in plain text, description characters, direction
// changes and tags.
bool IsProhibited(char32_t c) {
    if ((c & 0xFFFE) == 0xFFFE) return true;  // the last two code points of every plane
    return InRanges(c, {{0x0000, 0x001F}, {0x007F, 0x009F}, {0x0340, 0x0341}, {0x06DD, 0x06DD},
                        {0x070F, 0x070F}, {0x180E, 0x180E}, {0x200E, 0x200F}, {0x2028, 0x202E},
                        {0x2061, 0x2063}, {0x206A, 0x206F}, {0x2FF0, 0x2FFB}, {0xD800, 0xDFFF},
                        {0xE000, 0xF8FF}, {0xFDD0, 0xFDEF}, {0xFFF9, 0xFFFD}, {0x1D173, 0x1D17A},
                        {0xE0001, 0xE0001}, {0xE0020, 0xE007F}, {0xF0000, 0xFFFFD}, {0x100000, 0x10FFFD}});
}

}  // namespace

std::string PasswordInPdfDocEncoding(std::u16string_view typed) {
    std::string bytes;
    for (std::size_t i = 0, units = 0; i < typed.size(); i += units) {
        const char32_t character = CharacterAt(typed, i, units);
        const auto byte = PdfDocEncodingByte(character);
        if (!byte)
            throw EPasswordEncodingError("the password has a character that PDFDocEncoding cannot represent: " +
                                         Describe(character));
        bytes += static_cast<char>(*byte);
    }
    return bytes;
}

std::string PasswordInUtf8AfterSaslPrep(std::u16string_view typed) {
    std::string bytes;
    for (std::size_t i = 0, units = 0; i < typed.size(); i += units) {
        char32_t character = CharacterAt(typed, i, units);
        if (IsMappedToNothing(character)) continue;
        if (IsNonAsciiSpace(character)) character = U' ';
        if (IsProhibited(character))
            throw EPasswordEncodingError("the password has a character that SASLprep prohibits: " +
                                         Describe(character));
        bytes += Utf8Of(character);
    }
    return bytes.substr(0, kMaxRevision6PasswordBytes);
}

std::string EncodePassword(TvePDFEncryptionLevel level, std::u16string_view typed) {
    if (level == TvePDFEncryptionLevel::elAES256bit) return PasswordInUtf8AfterSaslPrep(typed);
    return PasswordInPdfDocEncoding(typed);
}

}  // namespace slidemint
