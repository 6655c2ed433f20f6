// SPDX-License-Identifier: GPL-2.0-or-later
// The slidemint command with --vector on the demo deck, through the office suite.
#include <gtest/gtest.h>

#include <sstream>

#include "demo_deck_fixture.hpp"

namespace slidemint::testing {
namespace {

using test_support::DemoDeckNotes;
using test_support::DemoDeckTitles;

// Each test gets the demo deck's .odp copy at in/demo.odp under the test root; the copy is skipped
// when the base fixture has already skipped the test.
class VectorEndToEnd : public DemoDeckCommandTest {
protected:
    void SetUp() override {
        DemoDeckCommandTest::SetUp();
        if (!IsSkipped()) CopyDemo(".odp", "in/demo.odp");
    }
};

// Every stderr line is a slide drawn another way; nothing else may fail.
void ExpectOnlyFallbackWarnings(const std::string& err, const std::string& input) {
    std::istringstream lines(err);
    // An empty stderr passes, since the loop then runs no checks.
    for (std::string line; std::getline(lines, line);) {
        // rfind with start position 0 only matches at the start, so this checks that the line
        // begins with the input path followed by ": slide ".
        EXPECT_EQ(line.rfind(input + ": slide ", 0), 0u) << line;
        EXPECT_TRUE(line.ends_with("; placed as a picture") || line.ends_with("; drawn through the metafile player"))
            << line;
    }
}

// The dates (the document's, the notes') and the file identifier, which is
// derived from the creation time, as blanks of the same length, so that two
// files written at different times compare byte for byte.
std::string WithoutDates(std::string bytes) {
    // Each pair is a key and the character that closes its value, such as "/M(" and ')'. "/ModDate
    // <" does not begin with "/M(", so the two keys never match the same place.
    for (const auto& [key, close] :
         {std::pair{"/CreationDate <", '>'}, {"/ModDate <", '>'}, {"/M(", ')'}, {"/ID [", ']'}}) {
        // Searching again from at + 1 finds every occurrence of the key, not just the first.
        for (std::size_t at = bytes.find(key); at != std::string::npos; at = bytes.find(key, at + 1)) {
            // The closing character is searched for only after the key, so a character inside the
            // key itself cannot end the value.
            const std::size_t end = bytes.find(close, at + std::string(key).size());
            // Only the bytes between the key and the closer are blanked, so the length and every
            // later offset stay the same. For example, "/M(abc)" becomes "/M(   )". If no closer
            // is found, nothing is changed.
            for (std::size_t i = at + std::string(key).size(); i < end && end != std::string::npos; ++i) bytes[i] = ' ';
        }
    }
    return bytes;
}

// What mutool says beyond the pages it drew, leaving out that its build has
// no colour management.
std::string MutoolComplaints(const std::string& output) {
    // Lines starting with "page " and the colour-management notice are dropped; an empty result
    // means mutool reported nothing else.
    std::istringstream lines(output);
    std::string complaints;
    for (std::string line; std::getline(lines, line);)
        if (!line.starts_with("page ") && !Contains(line, "ICC support is not available")) complaints += line + "\n";
    return complaints;
}

// The bitmap run is the reference: the vector run must give the same page count and the same size
// for each page.
TEST_F(VectorEndToEnd, SamePagesAsBitmapSlidesWithTitlesAndNotes) {
    const CommandResult bitmaps =
        Slidemint("convert -q default --toc -o " + Quoted(Pdf("bitmaps")) + " " + Quoted(Pdf("in/demo.odp")));
    ASSERT_EQ(bitmaps.exitCode, 0) << bitmaps.err;
    const CommandResult vector = Slidemint("convert --vector -q default --toc -o " + Quoted(Pdf("vector")) + " " +
                                           Quoted(Pdf("in/demo.odp")));
    ASSERT_EQ(vector.exitCode, 0) << vector.err;
    // The vector run may fall back on some slides, but every line on stderr must be one of the two
    // fallback notices.
    ExpectOnlyFallbackWarnings(vector.err, Pdf("in/demo.odp"));

    const std::string pdf = Pdf("vector/demo.pdf");
    EXPECT_TRUE(pdf_tools::QpdfCheckPasses(pdf));
    const pdf_tools::PdfInfo info = pdf_tools::ReadPdfInfo(pdf);
    const pdf_tools::PdfInfo bitmapInfo = pdf_tools::ReadPdfInfo(Pdf("bitmaps/demo.pdf"));
    EXPECT_EQ(info.pages, 3) << info.raw;
    // The pages must match one to one, so the sizes are checked per page after the counts agree.
    EXPECT_EQ(info.pages, bitmapInfo.pages);
    ASSERT_EQ(info.sizes.size(), bitmapInfo.sizes.size());
    for (std::size_t i = 0; i < info.sizes.size(); ++i) {
        EXPECT_EQ(info.sizes[i].width, bitmapInfo.sizes[i].width) << "page " << i + 1;
        EXPECT_EQ(info.sizes[i].height, bitmapInfo.sizes[i].height) << "page " << i + 1;
    }
    // 540 x 405 points is a 4:3 page.
    EXPECT_TRUE(Contains(info.raw, "540 x 405 pts")) << info.raw;
    // With --toc the titles become outline entries; qpdf's JSON lists each one as a "title" field.
    const std::string outlines = RunCommand("qpdf --json --json-key=outlines " + Quoted(pdf));
    for (const std::string& title : DemoDeckTitles())
        EXPECT_TRUE(Contains(outlines, "\"title\": \"" + title + "\"")) << title;
    const std::string objects = pdf_tools::QpdfJson(pdf, "", {"qpdf"}).output;
    // qpdf's JSON writes text strings with a "u:" prefix, so each slide note is expected in that
    // form.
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
    // pdftotext ends each page with a form feed, so pages[i] holds the text of page i + 1.
    for (std::string page; std::getline(split, page, '\f');) pages.push_back(page);
    // This guard keeps pages[i] inside the vector for every title checked below.
    ASSERT_GE(pages.size(), DemoDeckTitles().size()) << text;
    for (std::size_t i = 0; i < DemoDeckTitles().size(); ++i) {
        // Each title is matched word by word, so a title wrapped over several lines on the page
        // still matches.
        std::istringstream words(DemoDeckTitles()[i]);
        for (std::string word; words >> word;)
            EXPECT_TRUE(Contains(pages[i], word)) << "page " << i + 1 << " lacks \"" << word << "\":\n" << pages[i];
    }
}

// --vector takes each slide's page from the office's own PDF export: no slide
// falls back, the office's catalog, metadata and structure stay out, fonts
// are embedded, the same deck gives the same bytes, and an encrypted file
// opens with its password in qpdf, poppler and MuPDF.
TEST_F(VectorEndToEnd, OfficePagesAreTakenInWholeAndTheSameDeckGivesTheSameBytes) {
    std::string first;
    for (const char* round : {"first", "second"}) {
        const CommandResult vector = Slidemint("convert --vector -q default -o " + Quoted(Pdf(round)) + " " +
                                               Quoted(Pdf("in/demo.odp")));
        ASSERT_EQ(vector.exitCode, 0) << vector.err;
        EXPECT_EQ(vector.err, "") << "no slide falls back";
        const std::string pdf = Pdf(std::string(round) + "/demo.pdf");
        // Only the first round is inspected in detail; the second round is only compared with its
        // bytes.
        if (first.empty()) {
            first = ReadFile(pdf);
            EXPECT_TRUE(pdf_tools::QpdfCheckPasses(pdf));
            EXPECT_TRUE(Contains(PdfInfo(pdf), "Pages:           3")) << PdfInfo(pdf);
            const std::string objects = pdf_tools::QpdfText(pdf).output;
            // These markers come from the office's own export: its structure tree, mark info,
            // metadata, outlines or producer name must not carry over.
            for (const char* office : {"/StructTreeRoot", "/MarkInfo", "/Metadata", "/Outlines", "LibreOffice"})
                EXPECT_FALSE(Contains(objects, office)) << office;
            const pdf_tools::PdfFontList fonts = pdf_tools::PdfFonts(pdf);
            ASSERT_TRUE(fonts.ok && !fonts.fonts.empty()) << fonts.raw;
            for (const pdf_tools::PdfFont& font : fonts.fonts) EXPECT_TRUE(font.embedded) << fonts.raw;
            const std::string text = pdf_tools::PdfToText(pdf).output;
            for (const std::string& title : DemoDeckTitles()) EXPECT_TRUE(Contains(text, title)) << text;
        } else {
            // EXPECT_TRUE on the comparison prints only the message on failure, not the bytes of
            // both files.
            EXPECT_TRUE(WithoutDates(ReadFile(pdf)) == WithoutDates(first)) << "the second file differs";
        }
    }

    const CommandResult encrypted = Slidemint("convert --vector --user-password user -q default -o " +
                                              Quoted(Pdf("encrypted")) + " " + Quoted(Pdf("in/demo.odp")));
    ASSERT_EQ(encrypted.exitCode, 0) << encrypted.err;
    const std::string pdf = Pdf("encrypted/demo.pdf");
    // Every check on the encrypted file passes the user password.
    EXPECT_TRUE(pdf_tools::QpdfCheckPasses(pdf, "user"));
    const std::string text = pdf_tools::PdfToText(pdf, "user").output;
    EXPECT_TRUE(Contains(text, DemoDeckTitles().front())) << text;
    if (pdf_tools::ToolAvailable("mutool")) {
        // 2>&1 gathers mutool's warnings into the output, and the drawn pages go to /dev/null.
        const std::string drawn = RunCommand("mutool draw -p user -o /dev/null " + Quoted(pdf) + " 2>&1");
        EXPECT_EQ(MutoolComplaints(drawn), "") << drawn;
    }
}

}  // namespace
}  // namespace slidemint::testing
