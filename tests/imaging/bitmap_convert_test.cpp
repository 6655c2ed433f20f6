// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/imaging/bitmap_convert.hpp"
#include "sample_bitmaps.hpp"

#include <gtest/gtest.h>

namespace slidemint {
namespace {

using testing::randomBitmap;

// Compares two bitmaps by size and then by the colour each pixel resolves to, so bitmaps of
// different formats or palettes count as equal when they show the same colours.
bool sameColors(const Bitmap& a, const Bitmap& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixelColor(x, y) != b.pixelColor(x, y)) return false;
    return true;
}

TEST(BitmapConvert, WideningKeepsEveryColour) {
    const PixelFormat formats[] = {PixelFormat::Indexed1, PixelFormat::Indexed4, PixelFormat::Indexed8,
                                   PixelFormat::Bgr24, PixelFormat::Bgra32};
    for (PixelFormat from : formats)
        for (PixelFormat to : formats) {
            // Only conversions to an equal or larger depth are expected to keep every colour, so
            // narrowing pairs are skipped; same-format pairs are still run.
            if (bitsPerPixel(to) < bitsPerPixel(from)) continue;
            // A width of 9 leaves rows ending mid-byte at 1 and 4 bits (9 bits fill 2 bytes; 36
            // bits fill 5 bytes with 4 spare), and the fixed default seed makes every source of
            // one format identical.
            Bitmap source = randomBitmap(9, 3, from);
            Bitmap converted = convertBitmap(source, to);
            EXPECT_EQ(converted.pixelFormat(), to);
            EXPECT_TRUE(sameColors(converted, source)) << bitsPerPixel(from) << " -> " << bitsPerPixel(to);
        }
}

TEST(BitmapConvert, ReducingPicksTheNearestStandardColour) {
    Bitmap source(4, 1, PixelFormat::Bgr24);
    // Colours keep red in the lowest byte; each value lies just off a colour the test expects
    // (0x000010 near black, 0xF0F0F0 near white, 0x0000F0 near 0x0000FF, 0x7F7F7F near 0x808080).
    const std::uint32_t colors[] = {0x000010u, 0xF0F0F0u, 0x0000F0u, 0x7F7F7Fu};
    for (int x = 0; x < 4; ++x) source.setPixelColor(x, 0, colors[x]);
    Bitmap mono = convertBitmap(source, PixelFormat::Indexed1);
    EXPECT_EQ(mono.pixelColor(0, 0), 0x000000u);
    EXPECT_EQ(mono.pixelColor(1, 0), 0xFFFFFFu);
    Bitmap vga = convertBitmap(source, PixelFormat::Indexed4);
    EXPECT_EQ(vga.pixelColor(2, 0), 0x0000FFu);
    EXPECT_EQ(vga.pixelColor(3, 0), 0x808080u);
}

// The source palette lists white first, so makeMonochrome is expected to reorder it black-first
// and remap the indices: pixel 0 goes from 0 (white) to 1, and the black pixel 1 goes from 1 to 0.
TEST(BitmapConvert, MonochromeHasBlackFirstEvenForAnInvertedPalette) {
    Bitmap inverted(3, 1, PixelFormat::Indexed1);
    inverted.palette() = {0xFFFFFFu, 0x000000u};
    inverted.setPixelIndex(1, 0, 1);  // the black pixel
    Bitmap mono = makeMonochrome(inverted);
    EXPECT_EQ(mono.palette(), (std::vector<std::uint32_t>{0x000000u, 0xFFFFFFu}));
    EXPECT_EQ(mono.pixelIndex(0, 0), 1u);
    EXPECT_EQ(mono.pixelIndex(1, 0), 0u);
}

// 2 x 2 stretched to 4 x 6 repeats each source column twice and each row three times, so
// destination (3, 5) reads source (3 / 2, 5 / 3) = (1, 1).
TEST(BitmapConvert, StretchSamplesNearestPixels) {
    Bitmap source = randomBitmap(2, 2, PixelFormat::Bgr24);
    Bitmap big = stretchBitmap(source, 4, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(big.pixelColor(x, y), source.pixelColor(x / 2, y / 3));
}

// Drawn at (2, 1), the 2 x 2 picture covers only ground pixel (2, 1) and the rest is clipped.
// Drawn at (-1, 0), its right column covers ground column 0, giving 0x00FF0F & 0x0F00FF = 0x00000F
// there while column 1 keeps the ground.
TEST(BitmapConvert, DrawCopiesOrAndsAndClips) {
    Bitmap ground(3, 2, PixelFormat::Bgr24);
    ground.fill(0x00FF0Fu);
    Bitmap picture(2, 2, PixelFormat::Bgr24);
    picture.fill(0x0F00FFu);
    Bitmap copied = ground;
    drawBitmap(copied, picture, 2, 1);
    EXPECT_EQ(copied.pixelColor(2, 1), 0x0F00FFu);
    EXPECT_EQ(copied.pixelColor(1, 1), 0x00FF0Fu);
    EXPECT_EQ(copied.pixelColor(2, 0), 0x00FF0Fu);
    Bitmap anded = ground;
    drawBitmap(anded, picture, -1, 0, RasterOp::And);
    EXPECT_EQ(anded.pixelColor(0, 0), 0x00000Fu);
    EXPECT_EQ(anded.pixelColor(1, 1), 0x00FF0Fu);
}

}  // namespace
}  // namespace slidemint
