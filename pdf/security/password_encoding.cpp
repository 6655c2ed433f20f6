#include "pdf/security/password_encoding.hpp"

#include <cstdio>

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

}  // namespace slidemint
