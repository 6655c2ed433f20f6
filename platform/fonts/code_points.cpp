// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/fonts/code_points.hpp"

namespace slidemint {

// Requires i < text.size(). A lone or reversed surrogate comes back as its own unit. Example: D83D
// DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600 and advances i by 2.
char32_t NextCodePoint(std::u16string_view text, std::size_t& i) {
    const char32_t unit = text[i++];
    if (unit >= 0xD800 && unit <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF) {
        const char32_t low = text[i++];
        return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }
    return unit;
}

std::vector<char32_t> CodePointsOf(std::u16string_view text) {
    std::vector<char32_t> points;
    // One slot per unit is an upper bound, since a surrogate pair yields one point.
    points.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) points.push_back(NextCodePoint(text, i));
    return points;
}

}  // namespace slidemint
