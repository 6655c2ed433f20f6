#include "pdf/fonts/standard_fonts.hpp"

#include <algorithm>

#include "pdf/fonts/character_sets.hpp"

namespace slidemint {

const std::array<std::string_view, 14>& StandardFontNames() {
    static constexpr std::array<std::string_view, 14> names{
        "Times-Roman", "Times-Bold",   "Times-Italic",         "Times-BoldItalic",
        "Helvetica",   "Helvetica-Bold", "Helvetica-Oblique",  "Helvetica-BoldOblique",
        "Courier",     "Courier-Bold", "Courier-Oblique",      "Courier-BoldOblique",
        "Symbol",      "ZapfDingbats"};
    return names;
}

namespace {

// A PDF name holds no blanks: "Arial Narrow" is written "ArialNarrow".
std::string withoutBlanks(const std::string& name) {
    std::string result;
    std::copy_if(name.begin(), name.end(), std::back_inserter(result), [](char c) { return c != ' '; });
    return result;
}

}  // namespace

std::string StandardBaseFontName(const StandardFontChoice& choice) {
    const auto& names = StandardFontNames();
    if (std::find(names.begin(), names.end(), choice.name) != names.end()) return choice.name;
    if (choice.characterSet == kSymbolCharacterSet) return "ZapfDingbats";
    if (choice.characterSet != kAnsiCharacterSet && choice.characterSet != kDefaultCharacterSet &&
        choice.systemCodePage != 1252)
        return "Symbol";
    int index = -1;
    if (choice.family & 0x20) index = 7;
    else if (choice.family & 0x10) index = 3;
    else if (choice.fixedPitch) index = 11;
    else return withoutBlanks(choice.name);
    if (!choice.italic) index -= 2;
    if (choice.weight < 700) index -= 1;
    return index < 0 ? withoutBlanks(choice.name) : std::string(names[static_cast<std::size_t>(index)]);
}

std::string StyledBaseFontName(const std::string& name, bool bold, bool italic) {
    std::string result = withoutBlanks(name);
    if (name == "Symbol") return result;
    if (bold || italic) result += ',';
    if (bold) result += "Bold";
    if (italic) result += "Italic";
    return result;
}

}  // namespace slidemint
