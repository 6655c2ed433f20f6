// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/items/text_item.hpp"

namespace slidemint {

// Where the lines of a text box, paragraph or table cell go: the first
// line's top-left corner, the width the lines are aligned in, the distance
// between lines, how many lines are shown and whether the last of all lines
// is justified too (a paragraph part that continues on the next page).
struct TextLayout {
    double x = 0;
    double y = 0;
    double width = 0;
    double lineAdvance = 0;
    TveHorizontalAlignment alignment = haLeft;
    std::size_t count = 0;
    bool justifyLastLine = false;
};

// How many lines of `lineHeight` a box of `height` shows: the height over
// the line height rounded to the nearest integer, at most `lines`.
std::size_t ShownLineCount(std::size_t lines, double height, double lineHeight);

// The y of the first of `count` lines in a box from `top`, `height` high:
// top + topInset, centred or bottom. The centred and bottom forms count
// from `top` itself (the inset is already taken out of `height`).
double FirstLineY(double top, double topInset, double height, std::size_t count, double lineHeight,
                  TveVerticalAlignment alignment);

// A justified line: blanks inserted into the gaps between words (or
// between characters when there are none), `blanks` in all, spread from
// left to right; `gapBlanks` receives the count inserted at each gap.
std::u16string JustifyLine(const std::u16string& line, int blanks, std::vector<int>& gapBlanks);

}  // namespace slidemint
