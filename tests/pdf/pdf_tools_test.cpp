// SPDX-License-Identifier: GPL-2.0-or-later
// The readings of the outside PDF tools that the tests rely on, taken from a
// small hand-written file with two unembedded fonts, one of them with a name
// longer than pdffonts' name column.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/pdf_tools.hpp"

namespace slidemint {
namespace {

namespace fs = std::filesystem;

// The test expects pdffonts to report this whole name, not a copy cut to the width of its name
// column.
const std::string LongFontName = "ATypefaceNameLongerThanTheNameColumnOfPdffonts";

// Builds the file in memory: six objects, an xref table and a trailer. Each object's offset is
// pdf.size() just before that object is appended, so object 1 sits at 9, the length of
// "%PDF-1.4\n".
std::string TwoFontPdf() {
    // Two text lines: F1 draws at 10 60, then Td 0 -20 moves down to a new line for F2, which
    // gives pdftotext two separate lines.
    const std::string content = "BT /F1 12 Tf 10 60 Td (Hello tools) Tj /F2 12 Tf 0 -20 Td (Second line) Tj ET";
    const std::vector<std::string> objects = {
        "<</Type/Catalog/Pages 2 0 R>>",
        "<</Type/Pages/Kids[3 0 R]/Count 1>>",
        "<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 100]/Resources<</Font<</F1 4 0 R/F2 5 0 R>>>>/Contents 6 0 R>>",
        "<</Type/Font/Subtype/Type1/BaseFont/Helvetica/Encoding/WinAnsiEncoding>>",
        "<</Type/Font/Subtype/Type1/BaseFont/" + LongFontName + "/Encoding/WinAnsiEncoding>>",
        "<</Length " + std::to_string(content.size()) + ">>\nstream\n" + content + "\nendstream",
    };
    std::string pdf = "%PDF-1.4\n";
    // Object 0 is the free head of the list, so the table counts objects.size() + 1 = 7 entries.
    std::string xref = "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Each xref entry is exactly 20 bytes (10-digit offset, space, 5-digit generation, space,
        // n, space, newline), plus the terminating NUL that snprintf writes.
        char line[21];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", pdf.size());
        xref += line;
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    // The xref is appended directly after the last object, so its offset is the size of the text
    // before it.
    const std::size_t start = pdf.size();
    return pdf + xref + "trailer\n<</Size " + std::to_string(objects.size() + 1) + "/Root 1 0 R>>\nstartxref\n" +
           std::to_string(start) + "\n%%EOF\n";
}

class PdfTools : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is named by process id, so every test in one run reuses the same folder, and
        // TearDown deletes it.
        folder_ = fs::temp_directory_path() / ("slidemint-pdf-tools-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        // The temporary ofstream is destroyed at the end of the statement, which flushes and
        // closes the file before any tool reads it.
        std::ofstream(File(), std::ios::binary) << TwoFontPdf();
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    fs::path File() const { return folder_ / "two-fonts.pdf"; }

    fs::path folder_;
};

TEST_F(PdfTools, FontTableNamesEveryFontWhateverTheLengthOfItsName) {
    // Skips the whole test when pdffonts is not installed.
    SLIDEMINT_SKIP_UNLESS_TOOL("pdffonts");
    const pdf_tools::PdfFontList list = pdf_tools::PdfFonts(File());
    ASSERT_TRUE(list.ok) << list.raw;
    ASSERT_EQ(list.fonts.size(), 2u) << list.raw;
    for (std::size_t i = 0; i < 2; ++i) {
        const pdf_tools::PdfFont& font = list.fonts[i];
        EXPECT_EQ(font.name, i == 0 ? "Helvetica" : LongFontName) << list.raw;
        EXPECT_EQ(font.type, "Type 1") << list.raw;
        EXPECT_EQ(font.encoding, "WinAnsi") << list.raw;
        // The file embeds neither font and has no subset tag and no ToUnicode map, so all three
        // flags must be false.
        EXPECT_FALSE(font.embedded || font.subset || font.unicode) << list.raw;
    }
}

TEST_F(PdfTools, TextInfoAndPictureOfTheFile) {
    SLIDEMINT_SKIP_UNLESS_TOOL("pdftotext");
    const pdf_tools::CommandResult text = pdf_tools::PdfToText(File());
    EXPECT_EQ(text.exitCode, 0);
    // Besides the two lines, pdftotext adds a blank line and a form feed to close the page.
    EXPECT_EQ(text.output, "Hello tools\nSecond line\n\n\f");

    // Each skip guards only the checks after it: a missing pdfinfo still leaves the pdftotext
    // checks run.
    SLIDEMINT_SKIP_UNLESS_TOOL("pdfinfo");
    const pdf_tools::PdfInfo info = pdf_tools::ReadPdfInfo(File());
    EXPECT_TRUE(info.ok) << info.raw;
    EXPECT_EQ(info.pages, 1);
    ASSERT_EQ(info.sizes.size(), 1u);
    // These are the MediaBox dimensions in points.
    EXPECT_EQ(info.sizes[0].width, 200);
    EXPECT_EQ(info.sizes[0].height, 100);

    SLIDEMINT_SKIP_UNLESS_TOOL("pdftoppm");
    // A 200 by 100 point page rendered at 36 dpi comes out at 100 by 50 pixels. A gray render is
    // expected to get the .pgm suffix after the given prefix.
    const pdf_tools::RenderedPage page = pdf_tools::RenderPage(File(), folder_ / "page", {.dpi = 36, .gray = true});
    ASSERT_TRUE(page.ok) << page.output;
    EXPECT_EQ(page.image, folder_ / "page.pgm");
    // A PNG render with the same prefix is expected to write page.png next to page.pgm.
    EXPECT_EQ(pdf_tools::RenderPage(File(), folder_ / "page", {.png = true}).image, folder_ / "page.png");
    EXPECT_TRUE(fs::exists(folder_ / "page.png"));
}

}  // namespace
}  // namespace slidemint
