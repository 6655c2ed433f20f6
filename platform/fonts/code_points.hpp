// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace slidemint {

// The code point of UTF-16 text at i, moving i past it: a surrogate pair
// gives the character it stands for, a lone surrogate itself.
char32_t NextCodePoint(std::u16string_view text, std::size_t& i);

// The code points of UTF-16 text in order, as NextCodePoint reads them.
std::vector<char32_t> CodePointsOf(std::u16string_view text);

}  // namespace slidemint
