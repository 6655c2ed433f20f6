// The slidemint command with --vector on the demo deck, through the office suite.
#include <gtest/gtest.h>

#include <sstream>

#include "command_fixture.hpp"
#include "tests/support/demo_decks.hpp"

namespace slidemint::testing {
namespace {

using test_support::DemoDeckNotes;
using test_support::DemoDeckTitles;

class VectorEndToEnd : public SlidemintCommandTest {
protected:
    void SetUp() override {
        demo = test_support::DemoDeckFolder();
        if (demo.empty()) GTEST_SKIP() << "the demo deck formats were not made (LibreOffice missing at build time)";
        SlidemintCommandTest::SetUp();
        if (IsSkipped()) return;
        fs::create_directories(root / "in");
        fs::copy_file(demo / "slidemint-demo.odp", root / "in/demo.odp");
    }
    fs::path demo;
};

// Every stderr line is a slide placed as a picture instead; nothing else may fail.
void ExpectOnlyFallbackWarnings(const std::string& err, const std::string& input) {
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.rfind(input + ": slide ", 0), 0u) << line;
        EXPECT_TRUE(line.ends_with("; placed as a picture")) << line;
    }
}

TEST_F(VectorEndToEnd, SamePagesAsBitmapSlidesWithTitlesAndNotes) {
    const CommandResult bitmaps =
        Slidemint("convert -q default --toc -o " + Quoted(Pdf("bitmaps")) + " " + Quoted(Pdf("in/demo.odp")));
    ASSERT_EQ(bitmaps.exitCode, 0) << bitmaps.err;
    const CommandResult vector = Slidemint("convert --vector -q default --toc -o " + Quoted(Pdf("vector")) + " " +
                                           Quoted(Pdf("in/demo.odp")));
    ASSERT_EQ(vector.exitCode, 0) << vector.err;
    ExpectOnlyFallbackWarnings(vector.err, Pdf("in/demo.odp"));

    const std::string pdf = Pdf("vector/demo.pdf");
    EXPECT_TRUE(pdf_tools::QpdfCheckPasses(pdf));
    const pdf_tools::PdfInfo info = pdf_tools::ReadPdfInfo(pdf);
    const pdf_tools::PdfInfo bitmapInfo = pdf_tools::ReadPdfInfo(Pdf("bitmaps/demo.pdf"));
    EXPECT_EQ(info.pages, 3) << info.raw;
    EXPECT_EQ(info.pages, bitmapInfo.pages);
    ASSERT_EQ(info.sizes.size(), bitmapInfo.sizes.size());
    for (std::size_t i = 0; i < info.sizes.size(); ++i) {
        EXPECT_EQ(info.sizes[i].width, bitmapInfo.sizes[i].width) << "page " << i + 1;
        EXPECT_EQ(info.sizes[i].height, bitmapInfo.sizes[i].height) << "page " << i + 1;
    }
    EXPECT_TRUE(Contains(info.raw, "540 x 405 pts")) << info.raw;
    const std::string outlines = RunCommand("qpdf --json --json-key=outlines " + Quoted(pdf));
    for (const std::string& title : DemoDeckTitles())
        EXPECT_TRUE(Contains(outlines, "\"title\": \"" + title + "\"")) << title;
    const std::string objects = pdf_tools::QpdfJson(pdf, "", {"qpdf"}).output;
    for (const std::string& note : DemoDeckNotes()) EXPECT_TRUE(Contains(objects, "u:" + note)) << note;
}

TEST_F(VectorEndToEnd, EachPageHoldsItsSlideTitleAsTextInSubsetFonts) {
    const CommandResult vector = Slidemint("convert --vector -q default -o " + Quoted(Pdf("vector")) + " " +
                                           Quoted(Pdf("in/demo.odp")));
    ASSERT_EQ(vector.exitCode, 0) << vector.err;
    const std::string pdf = Pdf("vector/demo.pdf");
    const pdf_tools::PdfFontList fonts = pdf_tools::PdfFonts(pdf);
    ASSERT_TRUE(fonts.ok) << fonts.raw;
    ASSERT_FALSE(fonts.fonts.empty()) << "the vector pages hold no text\n" << fonts.raw;
    for (const pdf_tools::PdfFont& font : fonts.fonts)
        EXPECT_TRUE(font.embedded && font.subset) << font.name << "\n" << fonts.raw;
    const std::string text = pdf_tools::PdfToText(pdf).output;
    std::vector<std::string> pages;
    std::istringstream split(text);
    for (std::string page; std::getline(split, page, '\f');) pages.push_back(page);
    ASSERT_GE(pages.size(), DemoDeckTitles().size()) << text;
    for (std::size_t i = 0; i < DemoDeckTitles().size(); ++i) {
        std::istringstream words(DemoDeckTitles()[i]);
        for (std::string word; words >> word;)
            EXPECT_TRUE(Contains(pages[i], word)) << "page " << i + 1 << " lacks \"" << word << "\":\n" << pages[i];
    }
}

}  // namespace
}  // namespace slidemint::testing
