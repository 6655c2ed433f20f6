// SPDX-License-Identifier: GPL-2.0-or-later
#include "image_pdf_engine.hpp"
#include "pdf/images/picture_kind.hpp"
#include "platform/imaging/bitmap_convert.hpp"
#include "poppler_render.hpp"
#include "tests/support/pdf_tools.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

namespace slidemint {
namespace {

// Packs red into the low byte, green into the next and blue into bits 16 to 23, clamping each
// channel to 0..255 first so noisy values saturate instead of spilling into a neighbouring
// channel; for example rgb(300, -5, 10) gives 0x0A00FF.
std::uint32_t rgb(int r, int g, int b) {
    auto channel = [](int v) { return static_cast<std::uint32_t>(std::clamp(v, 0, 255)); };
    return channel(r) | channel(g) << 8 | channel(b) << 16;
}

// Calls colourAt once per pixel, row by row from the top and left to right in each row; generators
// that draw random numbers inside colourAt depend on this order to give the same picture for the
// same seed.
Bitmap painted(int width, int height, const std::function<std::uint32_t(int, int)>& colourAt) {
    Bitmap bitmap(width, height, PixelFormat::Bgr24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bitmap.setPixelColor(x, y, colourAt(x, y));
    return bitmap;
}

// A bar chart: white ground, grey axes, four flat bars.
Bitmap flatChart(int width, int height) {
    const std::uint32_t bars[] = {rgb(68, 114, 196), rgb(237, 125, 49), rgb(165, 165, 165), rgb(255, 192, 0)};
    return painted(width, height, [=](int x, int y) {
        // The axes are one-pixel lines at a tenth of the width and nine tenths of the height, and
        // they are tested first so they lie over the bars.
        if (x == width / 10 || y == height * 9 / 10) return rgb(89, 89, 89);
        // Slots a sixth of the width wide start at a fifth of the width, and each bar fills the
        // first tenth of the width of its slot; with width 300, x = 130 falls in slot (130 - 60) /
        // 50 = 1 at offset 20, which is under 30, so it lies inside bar 1.
        const int bar = (x - width / 5) / (width / 6);
        const bool inBar = x > width / 5 && bar < 4 && (x - width / 5) % (width / 6) < width / 10;
        // Bar n rises from (8 - 2n) tenths of the height down to the axis, so each bar is two
        // tenths taller than the one before; with height 200, bar 0 covers y from 161 to 179 and
        // bar 3 covers y from 41 to 179.
        return inBar && y > height * (8 - 2 * bar) / 10 && y < height * 9 / 10 ? bars[bar] : rgb(255, 255, 255);
    });
}

// The same chart with shaded bars and soft edges: hundreds of colours, but
// most pixels repeat a neighbour.
Bitmap shadedChart(int width, int height) {
    return painted(width, height, [=](int x, int y) {
        // Measures the distance from the centre of the sixth-wide slot, less a quarter of the
        // slot; with width 300, x = 30 gives |30 - 25| - 12.5 = -7.5, which lies inside a bar.
        const double edge = std::abs(std::fmod(x, width / 6.0) - width / 12.0) - width / 24.0;  // < 0 inside a bar
        // Cover is 1 inside a bar, 0 from half a pixel outside it, and a fraction across the
        // one-pixel edge, which produces the soft edges.
        const double cover = std::clamp(0.5 - edge, 0.0, 1.0);
        // Shade runs from 60 at the top to about 210 at the bottom, so the bars lighten downwards
        // while every pixel in a bar row keeps one colour.
        const int shade = 60 + y * 150 / height;
        return rgb(255 - static_cast<int>(cover * (255 - shade)), 255 - static_cast<int>(cover * 80),
                   255 - static_cast<int>(cover * (255 - shade / 2)));
    });
}

// Soft light and shade with sensor noise, like a photograph.
Bitmap noisyPhoto(int width, int height, unsigned seed = 3) {
    // A fixed seed makes the picture identical on every run, and the noise has a standard
    // deviation of 6 levels.
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0, 6);
    // Captures the generator by reference, so each pixel draws three noise values in painting
    // order.
    return painted(width, height, [&](int x, int y) {
        // Light varies smoothly between 60 and 180 across and down the picture, before each
        // channel is offset and noise is added.
        const double light = 120 + 60 * std::sin(x / 23.0) * std::cos(y / 31.0);
        return rgb(static_cast<int>(light + 30 + noise(random)), static_cast<int>(light + noise(random)),
                   static_cast<int>(light - 40 + noise(random)));
    });
}

// A photograph reduced to 40 of the web colours with dithering noise.
Bitmap ditheredPhoto(int width, int height) {
    // Seed 7 gives a base picture different from the default, and a separate generator seeded with
    // 9 supplies the dither.
    Bitmap photo = noisyPhoto(width, height, 7);
    std::mt19937 random(9);
    return painted(width, height, [&](int x, int y) {
        const std::uint32_t c = photo.pixelColor(x, y);
        // Adds 0..50 at random and rounds down to a multiple of 51, so each channel takes one of
        // the six levels from 0 to 255; for example 100 + 30 = 130 becomes 102, and the largest
        // sum, 305, becomes 255.
        auto level = [&](int shift) { return (static_cast<int>((c >> shift) & 0xFF) + static_cast<int>(random() % 51)) / 51 * 51; };
        return rgb(level(0), level(8), level(16));
    });
}

TEST(ClassifyPicture, DrawingsAndPhotographs) {
    struct Case {
        const char* name;
        Bitmap picture;
        PictureKind kind;
    };
    // Feeds only the random-colours case, whose lambda holds the generator by reference.
    std::mt19937 random(5);
    const Case cases[] = {
        {"flat chart", flatChart(300, 200), PictureKind::Drawing},
        {"shaded chart", shadedChart(300, 200), PictureKind::Drawing},
        {"large flat chart (rows sampled)", flatChart(1200, 900), PictureKind::Drawing},
        {"one-pixel checkerboard", painted(64, 64, [](int x, int y) { return (x + y) % 2 ? 0u : 0xFFFFFFu; }),
         PictureKind::Drawing},
        {"gradient down the picture", painted(300, 600, [](int, int y) { return rgb(y / 3, y % 256, 255 - y / 3); }),
         PictureKind::Drawing},
        {"smooth gradient across and down (a shaded background)",
         painted(400, 300, [](int x, int y) { return rgb(100 + x / 4, 220 - y / 6, 150 + x * 60 / 400); }),
         PictureKind::Photograph},
        {"one pixel", painted(1, 1, [](int, int) { return 0x123456u; }), PictureKind::Drawing},
        {"indexed chart", convertBitmap(flatChart(120, 80), PixelFormat::Indexed8), PictureKind::Drawing},
        {"noisy photograph", noisyPhoto(300, 200), PictureKind::Photograph},
        {"large noisy photograph (rows sampled)", noisyPhoto(1200, 900), PictureKind::Photograph},
        {"photograph with alpha", convertBitmap(noisyPhoto(100, 80), PixelFormat::Bgra32), PictureKind::Photograph},
        {"dithered photograph of few colours", ditheredPhoto(300, 200), PictureKind::Photograph},
        {"random colours", painted(50, 50, [&](int, int) { return random() & 0xFFFFFFu; }), PictureKind::Photograph},
    };
    // Each case's name is streamed into the failure message, so a single run reports every
    // misclassified picture.
    for (const Case& c : cases) EXPECT_EQ(ClassifyPicture(c.picture), c.kind) << c.name;
}

// The expected results are as follows: without the automatic flag, the set format is used for both
// pictures; with it, a JPEG or BMP setting gives BMP for the chart and JPEG for the photograph;
// CCITT4 stays CCITT4 either way.
TEST(ImageFormatFor, ChoosesOnlyWhenAskedAndOnlyBetweenJpegAndFlate) {
    const Bitmap chart = flatChart(60, 40), photo = noisyPhoto(60, 40);
    struct Case {
        TveOutputImageFormat format;
        bool automatic;
        TveOutputImageFormat chart, photo;
    };
    const Case cases[] = {
        {ifJPEG, false, ifJPEG, ifJPEG}, {ifBMP, false, ifBMP, ifBMP},        {ifJPEG, true, ifBMP, ifJPEG},
        {ifBMP, true, ifBMP, ifJPEG},    {ifCCITT4, true, ifCCITT4, ifCCITT4},
    };
    for (const Case& c : cases) {
        TveImageSettings settings;
        // The format is set before the automatic flag in every case, so each case starts from
        // fresh settings.
        settings.SetOutputImageFormat(c.format);
        settings.AutomaticImageFormat = c.automatic;
        EXPECT_EQ(ImageFormatFor(settings, chart), c.chart) << c.format << " " << c.automatic;
        EXPECT_EQ(ImageFormatFor(settings, photo), c.photo) << c.format << " " << c.automatic;
    }
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The "enc" column of `pdfimages -list`, one entry per image in page order.
std::vector<std::string> imageEncodings(const std::string& pdf) {
    // Runs pdfimages in list mode, which prints one line per image use after a heading and a rule.
    const auto listed = pdf_tools::RunTool("pdfimages", {"-list", pdf});
    std::vector<std::string> encodings;
    std::istringstream lines(listed.output);
    std::string line;
    for (int n = 0; std::getline(lines, line); ++n) {
        if (n < 2) continue;  // heading and rule
        std::istringstream fields(line);
        std::vector<std::string> columns;
        // Splits the line on whitespace; for a line such as "1 0 image 200 160 rgb 3 8 jpeg ...",
        // index 8 is "jpeg".
        for (std::string field; fields >> field;) columns.push_back(field);
        // Lines with fewer than nine fields are skipped rather than indexed.
        if (columns.size() > 8) encodings.push_back(columns[8]);
    }
    return encodings;
}

// A chart and a photograph drawn side by side, written with and without the
// automatic choice: the chart keeps every pixel, the photograph stays JPEG.
TEST(AutomaticImageFormat, ChartIsFlateAndPhotographJpegThroughTheWriter) {
    SLIDEMINT_SKIP_UNLESS_TOOL("qpdf");
    SLIDEMINT_SKIP_UNLESS_TOOL("pdfimages");
    SLIDEMINT_SKIP_UNLESS_TOOL("pdftoppm");
    const Bitmap chart = flatChart(200, 160), photo = noisyPhoto(200, 160);
    // Each round builds a fresh document, so the plain and automatic outputs are checked
    // independently.
    for (bool automatic : {false, true}) {
        testing::ImagePdfDocument document(400, 160);
        TvePDFEngine& engine = document.engine;
        engine.ImageSettings().SetOutputImageFormat(ifJPEG);
        engine.ImageSettings().SetJPEGQuality(90);
        engine.ImageSettings().AutomaticImageFormat = automatic;
        engine.BeginDoc();
        engine.DrawImage({0, 0, 200, 160}, engine.AddImage(TBitmap(chart)));
        engine.DrawImage({200, 0, 400, 160}, engine.AddImage(TBitmap(photo)));
        engine.DrawImage({0, 0, 200, 160}, 0);  // the chart again, sharing its XObject
        engine.EndDoc();

        ASSERT_TRUE(pdf_tools::QpdfCheckPasses(document.path()));
        // pdfimages lists a Flate-encoded picture as "image", so with the automatic choice the
        // chart, shown first and third, reads "image" and the photograph "jpeg".
        const std::vector<std::string> expected =
            automatic ? std::vector<std::string>{"image", "jpeg", "image"} : std::vector<std::string>{"jpeg", "jpeg", "jpeg"};
        EXPECT_EQ(imageEncodings(document.path()), expected) << automatic;
        const std::string file = fileText(document.path());
        EXPECT_EQ(file.find("/Img01"), std::string::npos) << "the chart is written once";
        if (!automatic) continue;
        // Matches the chart's exact dictionary bytes, which must be Flate at 8 bits per RGB
        // component and at the chart's own size.
        EXPECT_NE(file.find("/Name/Img00/Width 200/Height 160/BitsPerComponent 8/Filter/FlateDecode/ColorSpace/DeviceRGB"),
                  std::string::npos);
        const Bitmap page = testing::renderWithPoppler(file, false, 96);
        int wrong = 0;
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 200; ++x) wrong += page.pixelColor(x, y) != chart.pixelColor(x, y);
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
}  // namespace slidemint
