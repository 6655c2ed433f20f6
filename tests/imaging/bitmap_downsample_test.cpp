// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/imaging/bitmap_downsample.hpp"
#include "sample_bitmaps.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace slidemint {
namespace {

int channel(std::uint32_t color, int shift) { return static_cast<int>((color >> shift) & 0xFF); }

// One-pixel black and white squares at odd factors: every new pixel is the
// grey they average to, where sampling would give black, white or stripes.
TEST(BitmapDownsample, FineCheckerboardBecomesEvenGreyAtAnyFactor) {
    Bitmap board(301, 199, PixelFormat::Bgr24);
    for (int y = 0; y < board.height(); ++y)
        for (int x = 0; x < board.width(); ++x) board.setPixelColor(x, y, (x + y) % 2 ? 0xFFFFFFu : 0);
    const struct { int width, height; } sizes[] = {{70, 45}, {150, 99}, {33, 30}, {1, 1}};
    for (const auto& size : sizes) {
        const Bitmap small = downsampleBitmap(board, size.width, size.height);
        ASSERT_EQ(small.width(), size.width);
        ASSERT_EQ(small.height(), size.height);
        double sum = 0;
        for (int y = 0; y < small.height(); ++y)
            for (int x = 0; x < small.width(); ++x) {
                const std::uint32_t color = small.pixelColor(x, y);
                ASSERT_NEAR(channel(color, 0), 128, 24) << size.width << " at " << x << "," << y;
                EXPECT_EQ(channel(color, 0), channel(color, 8));
                sum += channel(color, 0);
            }
        EXPECT_NEAR(sum / (small.width() * small.height()), 127.5, 1.5) << size.width;
    }
}

// At whole factors each new pixel is the rounded mean of its block.
TEST(BitmapDownsample, WholeFactorsGiveTheMeanOfEachBlock) {
    const Bitmap source = testing::randomBitmap(12, 8, PixelFormat::Bgr24);
    const Bitmap small = downsampleBitmap(source, 4, 4);  // blocks of 3 x 2
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            for (int shift : {0, 8, 16}) {
                double sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 3; ++dx) sum += channel(source.pixelColor(3 * x + dx, 2 * y + dy), shift);
                EXPECT_EQ(channel(small.pixelColor(x, y), shift), std::lround(sum / 6)) << x << "," << y;
            }
}

TEST(BitmapDownsample, FormatsAlphaAndSizes) {
    // Alpha is averaged like a colour, and 32-bit stays 32-bit.
    Bitmap halfClear(4, 2, PixelFormat::Bgra32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            std::uint8_t* pixel = halfClear.scanLine(y) + 4 * x;
            pixel[0] = pixel[1] = pixel[2] = 200;
            pixel[3] = x < 2 ? 255 : 0;
        }
    const Bitmap clearer = downsampleBitmap(halfClear, 1, 1);
    ASSERT_EQ(clearer.pixelFormat(), PixelFormat::Bgra32);
    EXPECT_EQ(clearer.scanLine(0)[0], 200);
    EXPECT_EQ(clearer.scanLine(0)[3], 128);

    // Indexed pictures come out in 24 bits: their average is no palette colour.
    Bitmap mono(2, 2, PixelFormat::Indexed1);
    mono.palette() = {0x000000u, 0xFFFFFFu};
    mono.setPixelIndex(0, 0, 1);
    mono.setPixelIndex(1, 1, 1);
    const Bitmap grey = downsampleBitmap(mono, 1, 1);
    EXPECT_EQ(grey.pixelFormat(), PixelFormat::Bgr24);
    EXPECT_EQ(grey.pixelColor(0, 0), 0x808080u);

    // It never enlarges: larger sides are the source's, and its pixels stay.
    const Bitmap source = testing::randomBitmap(5, 3, PixelFormat::Bgr24);
    const Bitmap same = downsampleBitmap(source, 50, 0);
    ASSERT_EQ(same.width(), 5);
    ASSERT_EQ(same.height(), 1);
    EXPECT_EQ(downsampleBitmap(source, 9, 9).bytes(), source.bytes());
}

}  // namespace
}  // namespace slidemint
