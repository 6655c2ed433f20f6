// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cmath>
#include <vector>

#include "engine/geometry.hpp"

namespace slidemint {

// Whether coordinates are numbers a content stream can hold: items with
// NaN or infinite coordinates are skipped whole.
inline bool IsFinite(TvePoint point) { return std::isfinite(point.X) && std::isfinite(point.Y); }

inline bool IsFinite(const TveRect& rect) {
    return std::isfinite(rect.Left) && std::isfinite(rect.Top) && std::isfinite(rect.Right) &&
           std::isfinite(rect.Bottom);
}

inline bool AllFinite(const std::vector<TvePoint>& points) {
    for (const TvePoint& point : points)
        if (!IsFinite(point)) return false;
    return true;
}

}  // namespace slidemint
