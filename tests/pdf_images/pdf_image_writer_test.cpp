// SPDX-License-Identifier: GPL-2.0-or-later
#include "image_pdf_engine.hpp"
#include "poppler_render.hpp"
#include "tests/support/bitmap_compare.hpp"
#include "tests/support/pdf_tools.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

#include <cmath>
#include <fstream>
#include <random>
#include <sstream>

namespace slidemint {
namespace {

using testing::ImagePdfDocument;

// Reads the whole file in binary so that the raw, uncompressed object headers can be searched.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Produces varied but smooth colours. Red rises across x, while green and blue follow a sine and a
// cosine that stay within 8 to 248 and 28 to 228, so no channel leaves 0 to 255.
Bitmap slideLike(int width, int height) {
    Bitmap bitmap(width, height, PixelFormat::Bgr24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            auto r = static_cast<std::uint32_t>(x * 255 / width);
            auto g = static_cast<std::uint32_t>(128 + 120 * std::sin(y / 9.0));
            auto b = static_cast<std::uint32_t>(128 + 100 * std::cos((x + 2 * y) / 17.0));
            bitmap.setPixelColor(x, y, r | g << 8 | b << 16);
        }
    return bitmap;
}


bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class PdfImageWriterTest : public ::testing::Test {
protected:
    // Every test here validates its output with qpdf and most render it with pdftoppm, so both
    // tools are required first.
    void SetUp() override {
        SLIDEMINT_SKIP_UNLESS_TOOL("qpdf");
        SLIDEMINT_SKIP_UNLESS_TOOL("pdftoppm");
    }
};

// The converter's case: a slide bitmap drawn over a page of its own size as
// a JPEG at quality 100.
TEST_F(PdfImageWriterTest, SlideBitmapRoundTripsThroughDrawImage) {
    ImagePdfDocument document(1024, 768);
    document.engine.ImageSettings().SetOutputImageFormat(ifJPEG);
    Bitmap slide = slideLike(1024, 768);
    document.engine.BeginDoc();
    document.engine.DrawImage({0, 0, 1024, 768}, document.engine.AddImage(TBitmap(slide)));
    document.engine.EndDoc();

    ASSERT_TRUE(pdf_tools::QpdfCheckPasses(document.path()));
    // The raw file is searched for image dictionaries, while the qpdf text is searched for content
    // operators.
    std::string text = pdf_tools::QpdfText(document.path()).output;  // Flate streams inflated
    EXPECT_TRUE(contains(fileText(document.path()), "<< /Type/XObject/Subtype/Image/Name/Img00/Width 1024/Height 768/BitsPerComponent 8"
                               "/Filter/DCTDecode/ColorSpace/DeviceRGB/Length "));
    // 1024 x 768 pixels at 96 per inch is 768 x 576 points, so the image fills the page from the
    // origin.
    EXPECT_TRUE(contains(text, "\r\nq\r\n768.0000 0 0 576.0000 0.0000 0.0000 cm\r\n/Img00 Do\r\nQ"));
    Bitmap page = testing::renderWithPoppler(fileText(document.path()), false, 96);
    ASSERT_EQ(page.width(), 1024);
    // JPEG at quality 100 is lossy, so pixel equality is not expected; a PSNR of at least 40
    // against the source is required instead.
    EXPECT_GE(test_support::Psnr(page, slide), 40.0);
}

TEST_F(PdfImageWriterTest, RawAndFaxImagesShowTheirPixelsExactly) {
    // A fixed seed keeps the random pixels, and so the expected output, the same on every run.
    std::mt19937 random(5);
    Bitmap colours(37, 29, PixelFormat::Bgr24);
    for (int y = 0; y < 29; ++y)
        for (int x = 0; x < 37; ++x) colours.setPixelColor(x, y, random() & 0xFFFFFFu);
    Bitmap blackAndWhite(37, 29, PixelFormat::Bgr24);
    // A pixel is black when random() % 3 is 0, so about a third of the pixels are black and the
    // bitmap has only two colours, which the fax coders need.
    for (int y = 0; y < 29; ++y)
        for (int x = 0; x < 37; ++x) blackAndWhite.setPixelColor(x, y, random() % 3 ? 0xFFFFFFu : 0u);
    struct Case {
        TveOutputImageFormat format;
        bool compression;
        const Bitmap& source;
        const char* entries;
    };
    // Uncompressed RGB samples take 37 x 29 x 3 = 3219 bytes, the expected Length. K 0 and K -1
    // select CCITT Group 3 and Group 4 decoding.
    const Case cases[] = {
        {ifBMP, true, colours, "/BitsPerComponent 8/Filter/FlateDecode/ColorSpace/DeviceRGB/Length "},
        {ifBMP, false, colours, "/BitsPerComponent 8/ColorSpace/DeviceRGB/Length 3219>>"},
        {ifCCITT3, true, blackAndWhite,
         "/BitsPerComponent 1/Filter[/CCITTFaxDecode]/ColorSpace/DeviceGray /DecodeParms [<</K 0 /Columns 37 /Rows 29 >>]"},
        {ifCCITT4, true, blackAndWhite,
         "/BitsPerComponent 1/Filter[/CCITTFaxDecode]/ColorSpace/DeviceGray /DecodeParms [<</K -1 /Columns 37 /Rows 29 >>]"},
    };
    for (const Case& c : cases) {
        ImagePdfDocument document(37, 29);
        document.engine.ImageSettings().SetOutputImageFormat(c.format);
        document.engine.Compression().Enabled = c.compression;
        document.engine.BeginDoc();
        document.engine.DrawImage({0, 0, 37, 29}, document.engine.AddImage(TBitmap(c.source)));
        document.engine.EndDoc();
        ASSERT_TRUE(pdf_tools::QpdfCheckPasses(document.path())) << c.entries;
        EXPECT_TRUE(contains(fileText(document.path()), c.entries)) << c.entries;
        Bitmap page = testing::renderWithPoppler(fileText(document.path()), false, 96);
        int wrong = 0;
        // Each differing pixel adds 1, so any change made by encoding and decoding fails the
        // exact-pixel check.
        for (int y = 0; y < 29; ++y)
            for (int x = 0; x < 37; ++x) wrong += page.pixelColor(x, y) != c.source.pixelColor(x, y);
        EXPECT_EQ(wrong, 0) << c.entries;
    }
}

TEST_F(PdfImageWriterTest, OnePixelJpegIsTwoRowsHigh) {
    ImagePdfDocument document(10, 10);
    document.engine.ImageSettings().SetOutputImageFormat(ifJPEG);
    Bitmap dot(1, 1, PixelFormat::Bgr24);
    document.engine.BeginDoc();
    document.engine.DrawImage({0, 0, 5, 5}, document.engine.AddImage(TBitmap(dot)));
    document.engine.EndDoc();
    EXPECT_TRUE(pdf_tools::QpdfCheckPasses(document.path()));
    // The 1 x 1 source is expected to be written with Height 2.
    EXPECT_TRUE(contains(fileText(document.path()), "/Name/Img00/Width 1/Height 2/"));
}

TEST_F(PdfImageWriterTest, VariantsAreNamedListedAndReused) {
    ImagePdfDocument document(200, 100);
    TveCustomPDFEngine& engine = document.engine;
    Bitmap picture = slideLike(40, 30);
    engine.BeginDoc();
    // The same pixels are added three times, becoming images 0, 1 and 2. Each is drawn at the
    // graphic's own 40 x 30 size as variant 0.
    for (int i = 0; i < 3; ++i) engine.DrawImage({0, 0, 40, 30}, engine.AddImage(TBitmap(picture)));
    engine.DrawImage({50, 0, 130, 90}, 0);   // neither side matches: a second XObject
    engine.DrawImage({0, 40, 40, 100}, 0);   // the graphic's own width: the first one again
    engine.DrawImage({10, 10, 10, 40}, 1);   // zero width, the graphic's height: drawn one unit wide
    engine.EndDoc();

    ASSERT_TRUE(pdf_tools::QpdfCheckPasses(document.path()));
    std::string text = pdf_tools::QpdfText(document.path()).output;
    std::smatch match;
    std::string file = fileText(document.path());
    // Captures the contents of the XObject dictionary so that the list of names can be matched as
    // a whole.
    ASSERT_TRUE(std::regex_search(file, match, std::regex("/XObject <<(.*) >>")));
    EXPECT_TRUE(std::regex_match(match[1].str(), std::regex("/Img00 \\d+ 0 R/Img01 \\d+ 0 R/Img10 \\d+ 0 R/Img20 \\d+ 0 R")))
        << match[1];
    auto occurrences = [](const std::string& in, const std::string& part) {
        std::size_t count = 0;
        // Searching again from one past each hit also counts overlapping occurrences.
        for (auto at = in.find(part); at != std::string::npos; at = in.find(part, at + 1)) ++count;
        return count;
    };
    // Four names, one picture: its samples are stored once.
    EXPECT_EQ(occurrences(file, "/Subtype/Image"), 1u);
    // Img00 is drawn by the first draw and again at width 40. Img10 is drawn by the second draw
    // and by the zero-width one.
    EXPECT_EQ(occurrences(text, "/Img00 Do"), 2u);
    EXPECT_EQ(occurrences(text, "/Img01 Do"), 1u);
    EXPECT_EQ(occurrences(text, "/Img10 Do"), 2u);
    // One pixel is 0.75 point wide, and the 30-pixel height is 22.5 points. x is 10 px = 7.5 pt. y
    // is 100 - 40 = 60 px = 45 pt.
    EXPECT_TRUE(contains(text, "\r\nq\r\n0.7500 0 0 22.5000 7.5000 45.0000 cm\r\n/Img10 Do\r\nQ"));
}

TEST_F(PdfImageWriterTest, BackgroundPictureIsTiledThroughItsPattern) {
    // These are the same fill texts that BackgroundFillText gives for a 100 x 50 picture on a 600
    // x 800-point page.
    for (auto [type, fill] : {std::pair{dtCenter, "/CSP cs /PI scn n 250.0000 375.0000 100.0000 50.0000 re f"},
                              std::pair{dtTile, "/CSP cs /PI scn n 0.0000 0.0000 600.0000 800.0000 re f"}}) {
        ImagePdfDocument document(800, 1067);
        document.engine.Page().SetWidth(800);
        // 800 x 4/3 pixels is exactly 800 points at 0.75 point per pixel, so the page is 600 x 800
        // points.
        document.engine.Page().SetHeight(800.0 * 4 / 3);
        TPicture picture;
        TBitmap background(slideLike(100, 50));
        picture.SetGraphic(&background);
        document.engine.SetBackgroundImage(picture);
        document.engine.SetBackgroundImageDisplayType(type);
        document.engine.BeginDoc();
        document.engine.NewPage();
        document.engine.EndDoc();
        ASSERT_TRUE(pdf_tools::QpdfCheckPasses(document.path()));
        std::string text = pdf_tools::QpdfText(document.path()).output;
        EXPECT_TRUE(contains(text, fill)) << fill;
        std::string file = fileText(document.path());
        // The background image uses a single-index name, Img0, unlike the image-and-variant names
        // of drawn images.
        EXPECT_TRUE(contains(file, "/Name/Img0/Width 100/Height 50/BitsPerComponent 8/ColorSpace/DeviceRGB"));
        EXPECT_TRUE(contains(file, "/PatternType 1/PaintType 1/"));
        EXPECT_TRUE(contains(text, "\r\nq\r\n100.0000 0 0 50.0000 0 0 cm\r\n/Img0 Do\r\nQ"));
    }
}

TEST_F(PdfImageWriterTest, FramedImageWithHatchedGround) {
    ImagePdfDocument document(100, 100);
    TveCustomPDFEngine& engine = document.engine;
    engine.ImageSettings().DrawFrame = true;
    engine.Frame() = TveFrame{true, true, true, true, {}};
    // Brush colour 0x0000FF is expected to appear as the scn operands 1 0 0. The pen colour
    // 0x00FF00 appears as 0 1 0 RG.
    engine.Brush() = TBrush{0x0000FFu, bsCross};
    engine.Pen() = TPen{0x00FF00u, 2, psDash};
    engine.BeginDoc();
    engine.DrawImage({8, 8, 48, 38}, engine.AddImage(TBitmap(slideLike(40, 30))));
    engine.Frame() = TveFrame{true, false, false, true, {}};
    // With only the first and last frame flags set, only the left and bottom edges are drawn: the
    // vertical line at x = 37.5 and the horizontal line at y = 15.
    engine.DrawImage({50, 50, 90, 80}, 0);
    engine.EndDoc();

    ASSERT_TRUE(pdf_tools::QpdfCheckPasses(document.path()));
    std::string text = pdf_tools::QpdfText(document.path()).output;
    // Pixels 8 to 48 across become 6 to 36 points. From the 100-pixel top, 8 and 38 become 92 and
    // 62 pixels, or 69 and 46.5 points.
    const std::string path = "6.0000 69.0000 m 6.0000 46.5000 l 36.0000 46.5000 l 36.0000 69.0000 l 6.0000 69.0000 l ";
    EXPECT_TRUE(contains(text, "\r\nq\r\n/CSP cs 1.0000 0.0000 0.0000 /PC scn\r\nn\r\n" + path + "\r\nh\r\nf\r\nQ"));
    // A pen 2 pixels wide becomes 1.5 points, and psDash gives the dash array [16 8].
    EXPECT_TRUE(contains(text, "\r\nq\r\n[16 8]0 d 1.5000 w\r0.0000 1.0000 0.0000 RG\r\n" + path + "\r\n s Q\r\n\r\nq\r\n"));
    EXPECT_TRUE(contains(text, "\r\n37.5000 15.0000 m \r\n37.5000 37.5000 l \r\n67.5000 15.0000 m \r\n37.5000 15.0000 l \r\nS\r\nQ"));
    EXPECT_TRUE(contains(fileText(document.path()), "/Pattern <</PC "));
    EXPECT_TRUE(contains(text, "2 J 2 j 0.3 w 0 2.5 m 5 2.5 l 2.5 0 m 2.5 5 l S"));
}

// Drawing coordinates are pixels at 96 per inch on a 120-pixel-per-inch
// screen: the frame must still enclose exactly the placed image.
TEST_F(PdfImageWriterTest, FrameFitsTheImageWhenInputAndScreenResolutionsDiffer) {
    ImagePdfDocument document(100, 100, 120);
    TveCustomPDFEngine& engine = document.engine;
    engine.ImageSettings().DrawFrame = true;
    engine.Frame() = TveFrame{true, true, true, true, {}};
    engine.Brush() = TBrush{0xFFFFFFu, bsClear};
    engine.BeginDoc();
    engine.DrawImage({8, 8, 48, 40}, engine.AddImage(TBitmap(slideLike(40, 32))));
    engine.EndDoc();
    ASSERT_TRUE(pdf_tools::QpdfCheckPasses(document.path()));
    std::string text = pdf_tools::QpdfText(document.path()).output;
    // All coordinates scale by 0.6, which is 72/120. The offset 8 becomes 4.8 and the size 40 x 32
    // becomes 24 x 19.2, so the frame's corners equal the image's cm rectangle.
    EXPECT_TRUE(contains(text, "\r\n4.8000 43.2000 m 4.8000 24.0000 l 28.8000 24.0000 l 28.8000 43.2000 l 4.8000 43.2000 l "
                               "\r\n s Q\r\n\r\nq\r\n24.0000 0 0 19.2000 4.8000 24.0000 cm\r\n/Img00 Do"));
}

// A picture drawn on many pages (a slide background from each page's own
// metafile, registered anew every time) is stored once: every page's name
// for it refers to one image object. A different picture is an object of
// its own.
TEST_F(PdfImageWriterTest, APictureDrawnOnManyPagesIsStoredOnce) {
    ImagePdfDocument document(200, 100);
    TveCustomPDFEngine& engine = document.engine;
    engine.ImageSettings().SetOutputImageFormat(ifJPEG);
    const Bitmap background = slideLike(200, 100);
    Bitmap other = slideLike(200, 100);
    // One changed pixel is enough to make this picture an image object of its own.
    other.setPixelColor(5, 5, 0x00FFFFFF);
    engine.BeginDoc();
    for (int page = 0; page < 3; ++page) {
        if (page > 0) engine.NewPage();
        engine.DrawImage({0, 0, 200, 100}, engine.AddImage(TBitmap(background)));
    }
    engine.DrawImage({0, 0, 100, 50}, engine.AddImage(TBitmap(other)));
    engine.EndDoc();

    ASSERT_TRUE(pdf_tools::QpdfCheckPasses(document.path()));
    const std::string file = fileText(document.path());
    std::size_t images = 0;
    for (auto at = file.find("/Subtype/Image"); at != std::string::npos; at = file.find("/Subtype/Image", at + 1))
        ++images;
    EXPECT_EQ(images, 2u);
    std::set<std::string> references;
    // Collects the object number from every name entry on every page. Two distinct numbers mean
    // the three background names share one object.
    const std::regex entry("/Img(\\d+) (\\d+) 0 R");
    for (auto it = std::sregex_iterator(file.begin(), file.end(), entry); it != std::sregex_iterator(); ++it)
        references.insert((*it)[2].str());
    EXPECT_EQ(references.size(), 2u) << "three pages share the background's object";
    for (int page = 1; page <= 3; ++page) {
        const pdf_tools::RenderedPage rendered =
            pdf_tools::RenderPage(document.path(), document.path() + "-page", {.page = page, .dpi = 96});
        ASSERT_TRUE(rendered.ok) << rendered.output;
    }
    // The rendered page must show the background with a PSNR of at least 30, a bound that allows
    // for JPEG loss.
    EXPECT_GE(test_support::Psnr(testing::renderWithPoppler(file, false, 96), background), 30.0);
}

}  // namespace
}  // namespace slidemint
