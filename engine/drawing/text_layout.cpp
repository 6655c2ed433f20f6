// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/drawing/text_layout.hpp"

#include <algorithm>
#include <cmath>

namespace slidemint {

// A non-positive or NaN line height fails this test, so every line counts as shown instead of
// being divided by it.
std::size_t ShownLineCount(std::size_t lines, double height, double lineHeight) {
    if (!(lineHeight > 0)) return lines;
    // Rounds rather than truncates, so a last line counts when more than half of it fits: height
    // 55 over line height 20 is 2.75, giving 3 lines.
    const double fitting = std::nearbyint(height / lineHeight);
    // A negative or NaN quotient shows no lines.
    if (!(fitting > 0)) return 0;
    return std::min(lines, static_cast<std::size_t>(fitting));
}

double FirstLineY(double top, double topInset, double height, std::size_t count, double lineHeight,
                  TveVerticalAlignment alignment) {
    const double textHeight = static_cast<double>(count) * lineHeight;
    switch (alignment) {
    case vaTop: return top + topInset;
    case vaCenter: return top + (height - textHeight) / 2;
    case vaBottom: return top + height - textHeight;
    }
    // Reached only for a value outside the three enumerators, which falls back to top alignment.
    return top + topInset;
}

std::u16string JustifyLine(const std::u16string& line, int blanks, std::vector<int>& gapBlanks) {
    gapBlanks.clear();
    // Gap positions: after each run of blanks between words, else between
    // characters.
    std::vector<std::size_t> gaps;
    for (std::size_t i = 1; i < line.size(); ++i)
        if (line[i] != u' ' && line[i - 1] == u' ') gaps.push_back(i);
    // When no blank is followed by a non-blank, as in a single word, every position between two
    // characters becomes a gap.
    if (gaps.empty())
        for (std::size_t i = 1; i < line.size(); ++i) gaps.push_back(i);
    // An empty or one-character line, or no blanks to add, comes back unchanged with gapBlanks
    // left empty.
    if (gaps.empty() || blanks <= 0) return line;
    std::u16string result;
    result.reserve(line.size() + static_cast<std::size_t>(blanks));
    std::size_t from = 0;
    int left = blanks;
    for (std::size_t g = 0; g < gaps.size(); ++g) {
        // Each gap takes the remaining blanks over the remaining gaps, rounded down, so the
        // right-hand gaps get the remainder: 5 blanks over 3 gaps give 1, 2 and 2.
        const int here = left / static_cast<int>(gaps.size() - g);
        // The blanks go right before the next word, after any blanks already there.
        result.append(line, from, gaps[g] - from);
        result.append(static_cast<std::size_t>(here), u' ');
        gapBlanks.push_back(here);
        left -= here;
        from = gaps[g];
    }
    result.append(line, from, std::u16string::npos);
    return result;
}

}  // namespace slidemint
