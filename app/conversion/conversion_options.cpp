// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/conversion/conversion_options.hpp"

#include <cfenv>
#include <cmath>
#include <limits>

namespace slidemint {

namespace {

// Nearest integer, ties to even; values outside the int range give 0.
int RoundToPixels(double points) {
    // NaN and infinities give 0.
    if (!std::isfinite(points)) return 0;
    // In the default mode, halves round to even: 612.5 gives 612 and 613.5 gives 614.
    const double rounded = std::nearbyint(points);  // default rounding mode: ties to even
    // Values outside the int range give 0 rather than going through an out-of-range conversion.
    if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max()) return 0;
    return static_cast<int>(rounded);
}

}  // namespace

std::string OptionsConflict(const ConversionOptions& options) {
    if (options.tagged && options.vectorSlides && options.vectorRoute == VectorRoute::MetafilePlayer)
        return "a tagged PDF cannot be made through the metafile player, whose drawing keeps no structure";
    return {};
}

// The fixed qualities ignore the slide's points, and any index outside the four gives 0 by 0.
SlidePixelSize SlideSizeFor(int qualityIndex, double slideWidthPoints, double slideHeightPoints) {
    switch (qualityIndex) {
        case static_cast<int>(SlideQuality::Normal): return {640, 480};
        case static_cast<int>(SlideQuality::High): return {800, 600};
        case static_cast<int>(SlideQuality::VeryHigh): return {1024, 768};
        case static_cast<int>(SlideQuality::DefaultSlide):
            return {RoundToPixels(slideWidthPoints), RoundToPixels(slideHeightPoints)};
        default: return {0, 0};
    }
}

}  // namespace slidemint
