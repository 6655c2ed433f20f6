// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace slidemint {

inline constexpr std::uint8_t kAnsiCharacterSet = 0;
inline constexpr std::uint8_t kDefaultCharacterSet = 1;
inline constexpr std::uint8_t kSymbolCharacterSet = 2;

// The desktop character set of a system ANSI code page (1251 → RUSSIAN 204,
// 932 → SHIFTJIS 128, ...; any code page without one → ANSI 0).
std::uint8_t SystemCharacterSet(int ansiCodePage);

// The code page of a character set (RUSSIAN 204 → 1251, ANSI 0 → 1252, ...);
// a set without one of its own takes the system's ANSI code page.
int CodePageOfCharacterSet(std::uint8_t characterSet, int systemCodePage);

// The number of a code page named as iconv knows it ("CP1252",
// "WINDOWS-1251", "cp932"); 0 when the name carries no number.
int CodePageNumber(const std::string& iconvName);

// The iconv name of a numbered code page ("CP1251").
std::string CodePageIconvName(int codePage);

// Whether text in this character set is written with a simple font: ANSI,
// SYMBOL, or DEFAULT while the system code page is 1252.
bool IsSimpleFontCharacterSet(std::uint8_t characterSet, int systemCodePage);

}  // namespace slidemint
