// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/conversion/document_language.hpp"

#include <cstdlib>

namespace slidemint {

std::string LanguageTagOfLocale(std::string_view locale) {
    // The codeset or modifier is cut at the first '.' or '@'. With neither present, npos keeps the
    // whole name, so "de_DE.UTF-8" gives "de_DE" and then "de-DE".
    const std::size_t end = locale.find_first_of(".@");
    std::string tag(locale.substr(0, end));
    if (tag == "C" || tag == "POSIX") return "en";
    for (char& c : tag)
        if (c == '_') c = '-';
    return tag;
}

std::string SystemLanguageTag() {
    // LC_ALL is checked first, then LC_MESSAGES, then LANG. An empty variable, or one whose tag
    // comes out empty such as ".UTF-8", is skipped.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            const std::string tag = LanguageTagOfLocale(value);
            if (!tag.empty()) return tag;
        }
    }
    return "en";
}

}  // namespace slidemint
