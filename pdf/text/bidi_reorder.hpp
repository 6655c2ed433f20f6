// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

namespace slidemint {

// The characters of the user's number formats that keep a number together
// inside right-to-left text. A value of 0 takes no part.
struct TveNumberSeparators {
    char16_t Thousands = u',';
    char16_t Decimal = u'.';
    char16_t Time = u':';
    // The currency string; only a one-character symbol takes part.
    std::u16string Currency = u"$";
};

// The characters of a left-to-right line in the order they are drawn from
// left to right: runs of right-to-left letters are reversed, numbers inside
// right-to-left text keep their own order (with their separators, a closing
// "%" and a leading one-character currency symbol), and consecutive
// right-to-left material reads from right to left. Mirrored brackets are
// exchanged. Every character of the line is kept; a line without
// right-to-left letters comes back unchanged.
std::u16string ReorderBiDiLine(const std::u16string& line, const TveNumberSeparators& separators);

}  // namespace slidemint
