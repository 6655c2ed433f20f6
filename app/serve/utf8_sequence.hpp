// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

namespace slidemint {

// The length of the valid UTF-8 sequence that starts at text[i] (1 for an
// ASCII byte), or 0 when none starts there: a stray continuation byte, an
// overlong form, a surrogate, a code point past U+10FFFF or a cut sequence.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i);

}  // namespace slidemint
