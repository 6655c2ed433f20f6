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

    double flatShare() const { return pixels ? static_cast<double>(repeated) / static_cast<double>(pixels) : 1.0; }
};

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
    return counts.flatShare() >= kDrawingFlatShare ? PictureKind::Drawing : PictureKind::Photograph;
}

TveOutputImageFormat ImageFormatFor(const TveImageSettings& settings, const Bitmap& picture) {
    const TveOutputImageFormat format = settings.OutputImageFormat();
    if (!settings.AutomaticImageFormat || (format != ifJPEG && format != ifBMP)) return format;
    return ClassifyPicture(picture) == PictureKind::Photograph ? ifJPEG : ifBMP;
}

}  // namespace slidemint
