// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/fonts/font_substitutes.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace slidemint {

namespace {

// The display faces fontconfig files under "fantasy", and the face that
// stands in for them.
constexpr const char* kFantasyFaces[] = {"Impact", "Copperplate Gothic Std", "Cooper Std", "Bauhaus Std"};
constexpr const char* kStandIn = "DejaVu Sans";

// Each character is mapped once, so an '&' that is added is never escaped again. This makes a file
// path safe inside the include element.
std::string XmlEscaped(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '&') escaped += "&amp;";
        else if (c == '<') escaped += "&lt;";
        else if (c == '>') escaped += "&gt;";
        else if (c == '"') escaped += "&quot;";
        else escaped += c;
    }
    return escaped;
}

// The file fontconfig reads by default: FONTCONFIG_FILE, else fonts.conf in
// FONTCONFIG_PATH, else the system's.
std::string SystemConfigFile() {
    // A variable that is set but empty counts as unset.
    if (const char* file = std::getenv("FONTCONFIG_FILE"); file && *file) return file;
    if (const char* path = std::getenv("FONTCONFIG_PATH"); path && *path) return std::string(path) + "/fonts.conf";
    return "/etc/fonts/fonts.conf";
}

}  // namespace

std::string FontSubstituteRules() {
    std::string rules;
    for (const char* face : kFantasyFaces) {
        rules += std::string("  <alias binding=\"same\"><family>") + face + "</family><accept><family>" + kStandIn +
                 "</family></accept></alias>\n";
    }
    return rules;
}

std::string FontConfigFileWithSubstitutes() {
    const std::string system = SystemConfigFile();
    std::error_code ignored;
    // The error_code overload keeps a missing or unreadable path from throwing and turns it into
    // the empty result.
    if (!std::filesystem::is_regular_file(system, ignored)) return {};
    std::string file = "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n";
    // ignore_missing keeps fontconfig from failing if the file disappears after this check.
    file += "  <include ignore_missing=\"yes\">" + XmlEscaped(system) + "</include>\n";
    return file + FontSubstituteRules() + "</fontconfig>\n";
}

}  // namespace slidemint
