// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/images/picture_resolution.hpp"

#include <algorithm>
#include <cmath>

namespace slidemint {

PicturePixels WrittenPicturePixels(PicturePixels source, double drawnWidth, double drawnHeight, int dpi) {
    if (dpi <= 0 || source.width <= 0 || source.height <= 0) return source;
    auto side = [dpi](double points, int own) {
        // To the nearest pixel: a place played from a metafile often
        // measures a hair more than its whole pixels (792.03 for 792).
        const double pixels = std::round(std::abs(points) * dpi / 72.0);
        return std::clamp(static_cast<int>(std::min<double>(pixels, own)), 1, own);
    };
    const PicturePixels limit{side(drawnWidth, source.width), side(drawnHeight, source.height)};
    const double own = double(source.width) * source.height;
    const double allowed = double(limit.width) * limit.height;
    return own > 2 * allowed ? limit : source;
}

}  // namespace slidemint
