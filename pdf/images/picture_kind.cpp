// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/images/picture_kind.hpp"

#include "platform/imaging/bitmap_convert.hpp"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace slidemint {

namespace {

// Colours up to which a picture is a drawing whatever its flat share
// (line art, two-colour patterns).
constexpr std::size_t kFewColours = 16;
// Share of pixels repeating a neighbour from which a picture of any colours
// is a drawing: flat grounds with anti-aliased text and shapes. Photographs,
// dithered ones too, stay well below it.
constexpr double kDrawingFlatShare = 0.6;
// A smooth gradient (a shaded background) repeats its pixels in short runs
// too, yet every step between them is gentle: a change of at most
// kGentleStep in each channel. When at least kSmoothShare of a picture's
// steps are gentle it is a gradient, which JPEG codes far smaller than
// Flate, unless its runs are so long (kLongRunShare of its pixels repeat a
// neighbour) that Flate codes them compactly and exactly.
constexpr int kGentleStep = 4;
constexpr double kSmoothShare = 0.9;
constexpr double kLongRunShare = 0.95;
// Pixels examined at most; larger bitmaps are judged by every n-th row.
constexpr std::int64_t kSampledPixels = 1 << 18;

std::uint32_t colourAt(const std::uint8_t* row, int x, int bytesPerPixel) {
    const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * bytesPerPixel;
    return p[0] | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]) << 16;
}

struct PictureCounts {
    std::size_t colours = 0;  // distinct colours, counted up to kFewColours + 1
    std::int64_t pixels = 0;
    std::int64_t repeated = 0;  // pixels equal to their left or upper neighbour
    std::int64_t steps = 0;     // other pixels with a left neighbour
    std::int64_t gentle = 0;    // of those, the ones within kGentleStep of it

    double flatShare() const { return pixels ? static_cast<double>(repeated) / static_cast<double>(pixels) : 1.0; }
    bool smooth() const { return steps > 0 && static_cast<double>(gentle) >= kSmoothShare * static_cast<double>(steps); }
};

bool gentleStep(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int difference = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (difference > kGentleStep || difference < -kGentleStep) return false;
    }
    return true;
}

PictureCounts countDirectPixels(const Bitmap& bitmap) {
    const int bytesPerPixel = bitsPerPixel(bitmap.pixelFormat()) / 8;
    const std::int64_t area = static_cast<std::int64_t>(bitmap.width()) * bitmap.height();
    const int rowStep = static_cast<int>(std::max<std::int64_t>(1, area / kSampledPixels));
    PictureCounts counts;
    std::unordered_set<std::uint32_t> colours;
    for (int y = 0; y < bitmap.height(); y += rowStep) {
        const std::uint8_t* row = bitmap.scanLine(y);
        const std::uint8_t* above = y > 0 ? bitmap.scanLine(y - 1) : nullptr;
        std::uint32_t left = 0;
        for (int x = 0; x < bitmap.width(); ++x) {
            const std::uint32_t colour = colourAt(row, x, bytesPerPixel);
            const bool repeatsLeft = x > 0 && colour == left;
            const bool repeats = repeatsLeft || (above && colour == colourAt(above, x, bytesPerPixel));
            counts.repeated += repeats ? 1 : 0;
            if (!repeats && x > 0) {
                ++counts.steps;
                counts.gentle += gentleStep(colour, left) ? 1 : 0;
            }
            // The left neighbour's colour is counted already.
            if (!repeatsLeft && colours.size() <= kFewColours) colours.insert(colour);
            left = colour;
        }
        counts.pixels += bitmap.width();
    }
    counts.colours = colours.size();
    return counts;
}

}  // namespace

PictureKind ClassifyPicture(const Bitmap& bitmap) {
    if (bitmap.empty()) return PictureKind::Drawing;
    const PictureCounts counts = bitsPerPixel(bitmap.pixelFormat()) <= 8
                                     ? countDirectPixels(convertBitmap(bitmap, PixelFormat::Bgr24))
                                     : countDirectPixels(bitmap);
    if (counts.colours <= kFewColours) return PictureKind::Drawing;
    if (counts.smooth() && counts.flatShare() < kLongRunShare) return PictureKind::Photograph;
    return counts.flatShare() >= kDrawingFlatShare ? PictureKind::Drawing : PictureKind::Photograph;
}

TveOutputImageFormat ImageFormatFor(const TveImageSettings& settings, const Bitmap& picture) {
    const TveOutputImageFormat format = settings.OutputImageFormat();
    if (!settings.AutomaticImageFormat || (format != ifJPEG && format != ifBMP)) return format;
    return ClassifyPicture(picture) == PictureKind::Photograph ? ifJPEG : ifBMP;
}

}  // namespace slidemint
