// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/fonts/character_sets.hpp"

#include <array>
#include <cctype>
#include <utility>

namespace slidemint {

namespace {

// Character set and its code page, for every set that has one.
constexpr std::array<std::pair<std::uint8_t, int>, 15> kCodePages{{
    {0, 1252}, {128, 932}, {129, 949}, {130, 1361}, {134, 936}, {136, 950}, {161, 1253}, {162, 1254},
    {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257}, {222, 874}, {238, 1250}, {204, 1251},
}};

}  // namespace

// Code page 1252 is answered at once; the table also gives set 0 for it. Any code page missing
// from the table falls back to ANSI too.
std::uint8_t SystemCharacterSet(int ansiCodePage) {
    if (ansiCodePage == 1252) return kAnsiCharacterSet;
    for (const auto& [set, codePage] : kCodePages)
        if (codePage == ansiCodePage) return set;
    return kAnsiCharacterSet;
}

int CodePageOfCharacterSet(std::uint8_t characterSet, int systemCodePage) {
    // The first table entry with this set wins; DEFAULT (1), SYMBOL (2) and any other unlisted set
    // give the system code page.
    for (const auto& [set, codePage] : kCodePages)
        if (set == characterSet) return codePage;
    return systemCodePage;
}

int CodePageNumber(const std::string& iconvName) {
    std::string name;
    // Upper-casing lets "cp932" and "windows-1251" match the prefixes.
    for (const char c : iconvName) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The first prefix that starts the name decides: "WINDOWS-1251" fails "CP", matches "WINDOWS-"
    // and yields 1251, while "CPX" gives 0 without trying the others.
    for (const std::string prefix : {"CP", "WINDOWS-", "MS"}) {
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        // A limit of five digits keeps std::stoi within int range; a bare "CP" or "CP12A" gives 0.
        const bool numeric = !digits.empty() && digits.size() <= 5 &&
                             digits.find_first_not_of("0123456789") == std::string::npos;
        return numeric ? std::stoi(digits) : 0;
    }
    return 0;
}

std::string CodePageIconvName(int codePage) { return "CP" + std::to_string(codePage); }

bool IsSimpleFontCharacterSet(std::uint8_t characterSet, int systemCodePage) {
    // DEFAULT counts as simple only on a 1252 system.
    return characterSet == kAnsiCharacterSet || characterSet == kSymbolCharacterSet ||
           (characterSet == kDefaultCharacterSet && systemCodePage == 1252);
}

}  // namespace slidemint
