#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/color.hpp"

namespace slidemint {

// Rounds to the nearest int, clamping values an int cannot hold (NaN to 0),
// so that no record value ever makes an undefined conversion.
inline int RoundToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(std::lround(value));
}

// A metafile colour reference (0x00BBGGRR; the top byte is a flag).
inline TColor ColorRef(std::uint32_t value) { return value & 0x00FFFFFF; }

}  // namespace slidemint
