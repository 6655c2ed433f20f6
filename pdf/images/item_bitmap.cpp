// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/images/item_bitmap.hpp"

#include "engine/image_errors.hpp"
#include "platform/imaging/bitmap_convert.hpp"
#include "platform/imaging/jpeg_codec.hpp"

#include <algorithm>
#include <cmath>

namespace slidemint {

PixelFormat BitmapFormatOf(TPixelFormat format) {
    switch (format) {
    case pf1bit: return PixelFormat::Indexed1;
    case pf4bit: return PixelFormat::Indexed4;
    case pf8bit: return PixelFormat::Indexed8;
    case pf32bit: return PixelFormat::Bgra32;
    default: return PixelFormat::Bgr24;
    }
}

namespace {

// The pixels a bitmap or icon graphic holds, without copying them.
const Bitmap* heldPixels(const TGraphic& graphic) {
    // A pointer dynamic_cast yields null for any other graphic type. A bitmap is tried before an
    // icon.
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(&graphic)) return &bitmap->bitmap();
    if (const auto* icon = dynamic_cast<const TIcon*>(&graphic)) return &icon->image();
    return nullptr;
}

}  // namespace

Bitmap GraphicPixels(const TGraphic& graphic) {
    // This copies the held pixels. Callers that need no copy use heldPixels directly.
    if (const Bitmap* held = heldPixels(graphic)) return *held;
    if (const auto* jpeg = dynamic_cast<const TJPEGImage*>(&graphic))
        return WithEngineImageErrors([&] { return decodeJpeg(jpeg->encoded(), "JPEG image"); });
    Bitmap blank(graphic.width(), graphic.height(), PixelFormat::Bgr24);
    blank.fill(0xFFFFFFu);
    return blank;
}

namespace {

// Rounds to nearest with a floor of 1, so an item 0.3 wide still gets one pixel: 0.3 rounds to 0,
// which is raised to 1. Under the default rounding mode, 12.5 rounds to 12.
int roundedSide(double length) { return std::max(1, static_cast<int>(std::nearbyint(length))); }

}  // namespace

PreparedBitmap PrepareItemBitmap(const TveImageItem& item, TveImageSettings& settings, const TGraphic& graphic,
                                 TColor groundColor) {
    PixelFormat format = BitmapFormatOf(settings.ImagePixelFormat);
    // This changes the caller's settings, which are later recorded with the XObject.
    if (!settings.ActualSize) settings.StretchImage = true;
    RasterOp op = settings.TransparentImage ? RasterOp::And : RasterOp::Copy;
    // An opaque copy of a picture in the same direct layout covers the ground.
    auto coversGround = [&](const Bitmap& pixels) {
        // Indexed layouts (8 bits or fewer) are always redrawn into a fresh bitmap and are never
        // passed on as they are.
        return op == RasterOp::Copy && pixels.pixelFormat() == format && bitsPerPixel(format) > 8;
    };
    const Bitmap* held = heldPixels(graphic);
    // Pixels are borrowed only without ActualSize, because stretching makes new pixels anyway.
    if (held && !settings.ActualSize && coversGround(*held)) return PreparedBitmap(held);
    Bitmap pixels = GraphicPixels(graphic);
    // An item 99.6 x 50.2 gets a 100 x 50 bitmap.
    if (settings.ActualSize) pixels = stretchBitmap(pixels, roundedSide(item.Width), roundedSide(item.Height));
    if (coversGround(pixels)) return PreparedBitmap(std::move(pixels));
    Bitmap result(pixels.width(), pixels.height(), format);
    result.fill(groundColor);
    // With AND, white picture pixels let the ground colour show through, and black ones stay
    // black.
    drawBitmap(result, pixels, 0, 0, op);
    return PreparedBitmap(std::move(result));
}

}  // namespace slidemint
