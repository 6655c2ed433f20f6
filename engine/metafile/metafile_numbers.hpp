// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/color.hpp"

namespace slidemint {

// Rounds to the nearest int, clamping to +-INT_MAX (NaN to 0), so that no
// record value ever makes an undefined conversion and abs() of the result
// is defined.
inline int RoundToInt(double value) {
    constexpr int limit = std::numeric_limits<int>::max();
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(limit)) return limit;
    if (value <= -static_cast<double>(limit)) return -limit;
    return static_cast<int>(std::lround(value));
}

// Largest font size (points) a record may ask for.
inline constexpr int MaxMetafileFontSize = 16384;

// A metafile colour reference (0x00BBGGRR; the top byte is a flag).
inline TColor ColorRef(std::uint32_t value) { return value & 0x00FFFFFF; }

}  // namespace slidemint
