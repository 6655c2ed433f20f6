// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/fonts/standard_fonts.hpp"

#include <algorithm>
#include <string_view>

#include "pdf/fonts/character_sets.hpp"

namespace slidemint {

namespace {

// A face name as a PDF name: without blanks, and with the characters a
// name cannot hold as they are (delimiters, '#', bytes outside 33 to 126)
// written as '#' and two hexadecimal digits. "Arial Narrow" written as it
// is would end the name at the blank and break the font dictionary.
std::string FaceNameAsPdfName(const std::string& face) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    static constexpr std::string_view kDelimiters = "()<>[]{}/%#";
    std::string name;
    for (const char ch : face) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte == ' ') continue;
        if (byte < 33 || byte > 126 || kDelimiters.find(ch) != std::string_view::npos) {
            name += '#';
            name += kDigits[byte >> 4];
            name += kDigits[byte & 0x0F];
        } else {
            name += ch;
        }
    }
    return name;
}

}  // namespace

const std::array<std::string_view, 14>& StandardFontNames() {
    static constexpr std::array<std::string_view, 14> names{
        "Times-Roman", "Times-Bold",   "Times-Italic",         "Times-BoldItalic",
        "Helvetica",   "Helvetica-Bold", "Helvetica-Oblique",  "Helvetica-BoldOblique",
        "Courier",     "Courier-Bold", "Courier-Oblique",      "Courier-BoldOblique",
        "Symbol",      "ZapfDingbats"};
    return names;
}

std::string StandardBaseFontName(const StandardFontChoice& choice) {
    const auto& names = StandardFontNames();
    // A plain standard face asked for in bold or italic is its styled
    // member: Helvetica bold is Helvetica-Bold, never plain Helvetica.
    const auto found = std::find(names.begin(), names.end(), choice.name);
    if (found != names.end()) {
        const auto index = found - names.begin();
        if (index >= 12 || index % 4 != 0) return choice.name;
        return std::string(names[static_cast<std::size_t>(index + (choice.weight >= 700 ? 1 : 0) +
                                                          (choice.italic ? 2 : 0))]);
    }
    if (choice.characterSet == kSymbolCharacterSet) return "ZapfDingbats";
    if (choice.characterSet != kAnsiCharacterSet && choice.characterSet != kDefaultCharacterSet &&
        choice.systemCodePage != 1252)
        return "Symbol";
    int index = -1;
    if (choice.family & 0x20) index = 7;
    else if (choice.family & 0x10) index = 3;
    else if (choice.fixedPitch) index = 11;
    else return FaceNameAsPdfName(choice.name);
    if (!choice.italic) index -= 2;
    if (choice.weight < 700) index -= 1;
    return index < 0 ? FaceNameAsPdfName(choice.name) : std::string(names[static_cast<std::size_t>(index)]);
}

std::string StyledBaseFontName(const std::string& name, bool bold, bool italic) {
    std::string result = FaceNameAsPdfName(name);
    if (name == "Symbol") return result;
    if (bold || italic) result += ',';
    if (bold) result += "Bold";
    if (italic) result += "Italic";
    return result;
}

}  // namespace slidemint
