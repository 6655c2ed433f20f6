// SPDX-License-Identifier: GPL-2.0-or-later
// A page drawn on the canvas comes out of the PDF writer; its rendering
// matches LibreOffice's rendering of the same metafile.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/imaging/png_codec.hpp"
#include "tests/pdf_images/image_pdf_engine.hpp"
#include "tests/support/bitmap_compare.hpp"
#include "tests/support/command_runner.hpp"

namespace slidemint::testing {
namespace {

using test_support::CommandResult;
using test_support::Psnr;
using test_support::RunCommand;
using test_support::ShellQuote;

// An A4 page at 96 pixels per inch, as LibreOffice lays out a metafile.
constexpr int pageWidth = 794, pageHeight = 1123;

// A picture of four coloured quarters with a black frame.
Bitmap quarters() {
    // 400 x 300 pixels; the tests below look for these dimensions in pdfimages output.
    Bitmap bitmap(400, 300, PixelFormat::Bgr24);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            // Picks a quarter by halves: for example, pixel (250, 100) is right and top, so it
            // gets 0xFF0000.
            std::uint32_t color = x < 200 ? (y < 150 ? 0x0000FF : 0x00C000) : (y < 150 ? 0xFF0000 : 0x00FFFF);
            // A 10-pixel black border. Black is never white, so inkBox spans the full 400 x 300
            // picture.
            if (x < 10 || y < 10 || x >= 390 || y >= 290) color = 0;
            bitmap.setPixelColor(x, y, color);
        }
    return bitmap;
}

// The smallest rectangle holding every pixel that is not white.
TveRect inkBox(const Bitmap& picture) {
    // Starts inverted, so an all-white picture returns {width, height, 0, 0}.
    int left = picture.width(), top = picture.height(), right = -1, bottom = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixelColor(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                left = std::min(left, x), top = std::min(top, y);
                right = std::max(right, x), bottom = std::max(bottom, y);
            }
    // Right and bottom are exclusive: ink in columns 100 to 499 gives Right 500, which the test
    // expects.
    return {double(left), double(top), double(right + 1), double(bottom + 1)};
}

// The part of a picture inside `box`, resampled (nearest pixel) to w x h.
Bitmap cropTo(const Bitmap& picture, const TveRect& box, int width, int height) {
    // Samples each target pixel's centre scaled into the box. With a box from 100 to 500 and width
    // 400, x 0 samples 100 + 0.5 = 100.5, so column 100.
    Bitmap result(width, height, PixelFormat::Bgr24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            result.setPixelColor(x, y, picture.pixelColor(static_cast<int>(box.Left + (x + 0.5) * box.width() / width),
                                                          static_cast<int>(box.Top + (y + 0.5) * box.height() / height)));
    return result;
}

// Drawn at (100, 150), so the ink is expected from 100 to 500 across and 150 to 450 down.
void drawPage(TveCanvas& canvas) { canvas.Draw(100, 150, quarters()); }

bool toolsAvailable() {
    return RunCommand("command -v soffice pdftoppm qpdf pdfimages").exitCode == 0;
}

TEST(CanvasPdfTest, CanvasPictureMatchesLibreOfficesRenderingOfTheSameMetafile) {
    if (!toolsAvailable()) GTEST_SKIP() << "soffice, pdftoppm, qpdf or pdfimages is not installed";
    // The PDF page has the same size as the reference canvas below, so both drawings share one
    // layout.
    ImagePdfDocument document(pageWidth, pageHeight);
    // The reference point, BeginDoc, drawing and EndDoc steps run in this order; the canvas is
    // taken only after BeginDoc.
    document.engine.SetReferencePoint(rpPage);
    document.engine.BeginDoc();
    drawPage(*document.engine.Canvas());
    document.engine.EndDoc();
    const std::filesystem::path folder = std::filesystem::path(document.path()).parent_path();

    const CommandResult check = RunCommand("qpdf --check " + ShellQuote(document.path()));
    EXPECT_EQ(check.exitCode, 0) << check.output;
    const CommandResult images = RunCommand("pdfimages -list " + ShellQuote(document.path()));
    // A list row holding "400" and "300" shows that the picture was stored at its own pixel size.
    EXPECT_NE(images.output.find("  400   300 "), std::string::npos) << images.output;

    // The same drawing on a bare canvas. Close turns it into the metafile that the office
    // converts.
    TveCanvas reference(pageWidth, pageHeight);
    drawPage(reference);
    const TMetafile metafile = reference.Close();
    const std::filesystem::path emf = folder / "page.emf";
    std::ofstream(emf, std::ios::binary)
        .write(reinterpret_cast<const char*>(metafile.emf().data()), static_cast<std::streamsize>(metafile.emf().size()));
    // A profile inside the test folder keeps the office away from any user profile. The office
    // writes page.png beside page.emf.
    const CommandResult office = RunCommand("cd " + ShellQuote(folder.string()) +
                                            " && soffice -env:UserInstallation=file://" + folder.string() +
                                            "/profile --headless --convert-to png page.emf");
    ASSERT_EQ(office.exitCode, 0) << office.output;
    // Rendered at 96 dpi, the resolution that pageWidth and pageHeight assume, so the ink box
    // lands at the drawn pixel positions.
    const CommandResult render = RunCommand("pdftoppm -r 96 -png -singlefile " + ShellQuote(document.path()) + " " +
                                            ShellQuote((folder / "pdf").string()));
    ASSERT_EQ(render.exitCode, 0) << render.output;

    // LibreOffice fits the metafile into its page's margins: the drawings
    // are compared where they lie, each resampled to the size drawn.
    const Bitmap ours = readPngFile((folder / "pdf.png").string());
    const Bitmap theirs = readPngFile((folder / "page.png").string());
    const TveRect ourBox = inkBox(ours);
    EXPECT_NEAR(ourBox.Left, 100, 1);
    EXPECT_NEAR(ourBox.Top, 150, 1);
    EXPECT_NEAR(ourBox.Right, 500, 1);
    EXPECT_NEAR(ourBox.Bottom, 450, 1);
    // Both crops are resampled to 400 x 300 before comparison, so the office's scaling into its
    // margins does not count as a difference.
    const double psnr = Psnr(cropTo(ours, ourBox, 400, 300), cropTo(theirs, inkBox(theirs), 400, 300));
    // Stored in the test report as well as printed.
    RecordProperty("psnr", std::to_string(psnr));
    std::cout << "PSNR against LibreOffice: " << psnr << " dB\n";
    EXPECT_GT(psnr, 25.0);
}

// Shapes and text drawn on the canvas stay vector paths and real text in
// the PDF, beside the picture.
TEST(CanvasPdfTest, CanvasShapesAndTextBecomePathsAndTextThatReadersFind) {
    if (!toolsAvailable()) GTEST_SKIP() << "pdftotext, qpdf or pdfimages is not installed";
    ImagePdfDocument document(pageWidth, pageHeight);
    document.engine.SetReferencePoint(rpPage);
    document.engine.BeginDoc();
    TveCanvas& canvas = *document.engine.Canvas();
    // Set before the shapes, so the rectangle and ellipse are drawn with this brush.
    canvas.Brush.Color = 0x0000FF;
    canvas.Rectangle(100, 100, 300, 200);
    canvas.Ellipse(350, 100, 550, 200);
    canvas.MoveTo(100, 250);
    canvas.LineTo(550, 250);
    canvas.Font.Name = "Arial";
    canvas.Font.Size = 24;
    canvas.TextOut(100, 300, u"Canvas text reads back");
    canvas.Draw(100, 400, quarters());
    document.engine.EndDoc();

    EXPECT_EQ(RunCommand("qpdf --check " + ShellQuote(document.path())).exitCode, 0);
    // QDF mode without object streams writes uncompressed, readable content streams to stdout, so
    // operators can be searched as text.
    const std::string content =
        RunCommand("qpdf --qdf --object-streams=disable " + ShellQuote(document.path()) + " -").output;
    EXPECT_NE(content.find(" re"), std::string::npos) << "the rectangle as a path";
    EXPECT_NE(content.find(" c "), std::string::npos) << "the ellipse as curves";
    EXPECT_NE(content.find("BT"), std::string::npos) << "the text as a text object";
    const CommandResult text = RunCommand("pdftotext " + ShellQuote(document.path()) + " -");
    EXPECT_NE(text.output.find("Canvas text reads back"), std::string::npos) << text.output;
    const CommandResult images = RunCommand("pdfimages -list " + ShellQuote(document.path()));
    // The picture drawn beside the shapes must still be stored at 400 x 300.
    EXPECT_NE(images.output.find("  400   300 "), std::string::npos) << images.output;
}

}  // namespace
}  // namespace slidemint::testing
