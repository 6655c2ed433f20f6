// SPDX-License-Identifier: GPL-2.0-or-later
// Pictures far larger than their place are written at the settings'
// DownsampleDPI, averaged down; nearer ones and all pictures without the
// setting keep their pixels.

#include "image_pdf_engine.hpp"
#include "pdf/images/picture_resolution.hpp"
#include "poppler_render.hpp"
#include "tests/support/pdf_tools.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace slidemint {
namespace {

TEST(WrittenPicturePixels, ReducesOnlyPicturesWithMoreThanTwiceThePixelsOfTheLimit) {
    const struct {
        PicturePixels source;
        double width, height;  // points
        int dpi;
        PicturePixels written;
    } cases[] = {
        {{3300, 2550}, 720, 540, 192, {1920, 1440}},  // a scan as a whole slide
        {{3300, 2550}, 720, 540, 0, {3300, 2550}},     // no limit
        {{3300, 2550}, 594.0213, 459.0213, 192, {1584, 1224}},  // a hair over whole pixels
        {{1200, 900}, 150, 112.5, 192, {400, 300}},
        {{500, 375}, 150, 112.5, 192, {500, 375}},     // 1.56 times the limit's pixels: kept
        {{570, 428}, 150, 112.5, 192, {400, 300}},     // 2.03 times
        {{4000, 100}, 75, 75, 192, {200, 100}},        // too wide only: the height is not enlarged
        {{800, 600}, 0.1, 0.1, 192, {1, 1}},
        {{150, 120}, 72, 72, 96, {150, 120}},          // 1.95 times: kept
    };
    for (const auto& c : cases) {
        const PicturePixels written = WrittenPicturePixels(c.source, c.width, c.height, c.dpi);
        EXPECT_EQ(written, c.written) << c.source.width << "x" << c.source.height << " into " << c.width << "x"
                                      << c.height << " at " << c.dpi << ": " << written.width << "x" << written.height;
    }
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Red, green and blue quarters, and one of one-pixel black and white squares.
Bitmap quarters(int width, int height) {
    Bitmap picture(width, height, PixelFormat::Bgr24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool right = x >= width / 2, bottom = y >= height / 2;
            std::uint32_t color = !bottom ? (right ? 0x00FF00u : 0x0000FFu) : !right ? 0xFF0000u : 0;
            if (bottom && right && (x + y) % 2) color = 0xFFFFFFu;
            picture.setPixelColor(x, y, color);
        }
    return picture;
}

int channelDistance(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return most;
}

// A 1200 x 900 picture drawn into 200 x 150 pixels (150 x 112.5 points) of
// a 96-per-inch page, twice: at 192 per inch it is written 400 x 300 for
// each place; a 500 x 375 one in a place of that size is kept. They look as
// they should: flat quarters, and where ours averaged them the squares'
// grey (how poppler shows squares it has to shrink itself is its own affair).
TEST(PictureDownsample, LargePictureDrawnSmallIsWrittenAtTheLimitAndLooksRight) {
    SLIDEMINT_SKIP_UNLESS_TOOL("qpdf");
    SLIDEMINT_SKIP_UNLESS_TOOL("pdftoppm");
    for (int dpi : {0, 192}) {
        testing::ImagePdfDocument document(400, 300);
        TvePDFEngine& engine = document.engine;
        engine.ImageSettings().DownsampleDPI = dpi;
        engine.BeginDoc();
        const int large = engine.AddImage(TBitmap(quarters(1200, 900)));
        engine.DrawImage({0, 0, 200, 150}, large);
        engine.DrawImage({200, 150, 400, 300}, large);
        engine.DrawImage({200, 0, 400, 150}, engine.AddImage(TBitmap(quarters(500, 375))));
        engine.EndDoc();

        ASSERT_TRUE(pdf_tools::QpdfCheckPasses(document.path()));
        const std::string file = fileText(document.path());
        const std::string written = dpi ? "/Width 400/Height 300/" : "/Width 1200/Height 900/";
        EXPECT_NE(file.find("/Name/Img00" + written), std::string::npos) << dpi;
        // Drawn again at the same size: the same samples, stored once.
        EXPECT_EQ(file.find("/Name/Img01"), std::string::npos) << dpi;
        EXPECT_NE(file.find("/Name/Img10/Width 500/Height 375/"), std::string::npos) << dpi;

        const Bitmap page = testing::renderWithPoppler(file, false, 96);
        ASSERT_EQ(page.width(), 400);
        for (const auto& [left, top] : {std::pair{0, 0}, {200, 150}, {200, 0}}) {
            const bool averaged = dpi > 0 && left + top != 200;
            const struct { int x, y; std::uint32_t color; } spots[] = {
                {50, 37, 0x0000FFu}, {150, 37, 0x00FF00u}, {50, 112, 0xFF0000u}, {150, 112, 0x808080u}};
            for (const auto& spot : spots) {
                if (spot.color == 0x808080u && !averaged) continue;
                const std::uint32_t shown = page.pixelColor(left + spot.x, top + spot.y);
                EXPECT_LE(channelDistance(shown, spot.color), spot.color == 0x808080u ? 24 : 2)
                    << dpi << " at " << left + spot.x << "," << top + spot.y << ": " << std::hex << shown;
            }
        }
    }
}

}  // namespace
}  // namespace slidemint
