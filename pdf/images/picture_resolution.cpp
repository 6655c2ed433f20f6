#include "pdf/images/picture_resolution.hpp"

#include <algorithm>
#include <cmath>

namespace slidemint {

PicturePixels WrittenPicturePixels(PicturePixels source, double drawnWidth, double drawnHeight, int dpi) {
    if (dpi <= 0 || source.width <= 0 || source.height <= 0) return source;
    auto side = [dpi](double points, int own) {
        // A place played from a metafile measures a hair more than its
        // whole pixels (792.0004): that hair takes no extra pixel.
        const double pixels = std::ceil(std::abs(points) * dpi / 72.0 - 0.01);
        return std::clamp(static_cast<int>(std::min<double>(pixels, own)), 1, own);
    };
    const PicturePixels limit{side(drawnWidth, source.width), side(drawnHeight, source.height)};
    const double own = double(source.width) * source.height;
    const double allowed = double(limit.width) * limit.height;
    return own > 2 * allowed ? limit : source;
}

}  // namespace slidemint
