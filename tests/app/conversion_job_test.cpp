// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <fstream>

#include "app/conversion/conversion_job.hpp"
#include "engine/image_errors.hpp"
#include "job_fixture.hpp"
#include "pdf/pdf_engine.hpp"
#include "tests/support/pdf_tools.hpp"
#include "tests/support/text_contains.hpp"

namespace slidemint::testing {
namespace {

using test_support::Contains;

// Runs ConversionJob end to end against the JobFixture's scripted office suite and decks, writing
// real PDFs to the output folder and checking them with the pdf_tools readers and qpdf. Convert
// builds a fresh OfficeApplication, TvePDFEngine and job for each call but shares the fixture's
// observer and environment. Each test therefore sets decks, flags and options before calling it.
// The tests cover page count and size per quality index, status order, failures when starting,
// opening, exporting or reading a bitmap, options reaching the PDF, and encryption. Several also
// check that the work folders are left empty.
class ConversionJobTest : public JobFixture {
protected:
    ConversionOutcome Convert(const std::string& deck, const std::string& output, ConversionOptions options = {}) {
        OfficeApplication office(Factory());
        TvePDFEngine engine;
        ConversionJob job(office, engine, observer, environment);
        job.Options = options;
        return job.ConvertPresentation("/decks/" + deck, output);
    }
};

TEST_F(ConversionJobTest, OnePagePerSlideAtTheChosenSize) {
    // At 0.75 points per pixel, quality 0 gives 640 x 480 pixels (480 x 360 pt), 1 gives 800 x
    // 600, and 2 gives 1024 x 768. Quality 3 keeps the deck's own slide size.
    struct Case { int slides; int quality; const char* pageSize; const char* pages; };
    const Case cases[] = {
        {0, 0, "480 x 360 pts", "Pages:           1"},   // the page BeginDoc starts
        {1, 1, "600 x 450 pts", "Pages:           1"},
        {2, 2, "768 x 576 pts", "Pages:           2"},
        {3, 3, "540 x 405 pts", "Pages:           3"},   // 720 x 540 pt slides used as pixels
    };
    for (const Case& c : cases) {
        decks["deck.ppt"] = Deck(c.slides);
        // Resetting the observer makes slidesShown count only this conversion.
        observer = {};
        ConversionOptions options;
        options.qualityIndex = c.quality;
        const std::string pdf = Out("deck" + std::to_string(c.slides) + ".pdf");
        // Even a deck with no slides converts, into a file with one blank page.
        ASSERT_EQ(Convert("deck.ppt", pdf, options), ConversionOutcome::Converted);
        const std::string info = pdf_tools::ReadPdfInfo(pdf).raw;
        EXPECT_TRUE(Contains(info, c.pages)) << info;
        EXPECT_TRUE(Contains(info, c.pageSize)) << info;
        EXPECT_TRUE(Contains(pdf_tools::QpdfCheck(pdf).output, "No syntax or stream encoding errors"));
        EXPECT_EQ(observer.slidesShown, c.slides);
    }
    EXPECT_TRUE(WorkFoldersEmpty());
}

TEST_F(ConversionJobTest, StatusTextsInOrder) {
    decks["Talk.ppt"] = Deck(2);
    const std::string pdf = Out("Talk.pdf");
    Convert("Talk.ppt", pdf);
    const std::vector<std::string> expected{
        "Files " + pdf + " Total 2 slides.", "Process file /decks/Talk.ppt images 1 of 2",
        "Process file /decks/Talk.ppt images 2 of 2", "Export Complete : " + pdf};
    EXPECT_EQ(observer.statuses, expected);
}

TEST_F(ConversionJobTest, MissingOfficeShowsTheMessageWithItsCause) {
    cannotStart = true;
    EXPECT_EQ(Convert("deck.ppt", Out("deck.pdf")), ConversionOutcome::ApplicationUnavailable);
    ASSERT_EQ(observer.messages.size(), 1u);
    // The fixed title and the cause are joined by a newline in one message.
    EXPECT_EQ(observer.messages[0], "Cannot Open Powerpoint Application\ncannot start the office suite: soffice is not installed");
    EXPECT_FALSE(std::filesystem::exists(Out("deck.pdf")));
    EXPECT_TRUE(WorkFoldersEmpty());
}

TEST_F(ConversionJobTest, FailedSlideKeepsThePagesMadeSoFar) {
    decks["deck.ppt"] = Deck(4, 3);
    // The PDF stays, and the pages finished before the error are still readable and pass qpdf's
    // check.
    EXPECT_THROW(Convert("deck.ppt", Out("deck.pdf")), RendererError);
    EXPECT_TRUE(Contains(pdf_tools::ReadPdfInfo(Out("deck.pdf")).raw, "Pages:           2"));
    EXPECT_TRUE(Contains(pdf_tools::QpdfCheck(Out("deck.pdf")).output, "No syntax or stream encoding errors"));
    EXPECT_FALSE(Contains(observer.statuses.back(), "Export Complete"));
    EXPECT_TRUE(WorkFoldersEmpty());
    ASSERT_FALSE(renderers.empty());
    // The presentation is closed even though the conversion threw.
    EXPECT_EQ(renderers[0]->openPresentations, 0);
}

TEST_F(ConversionJobTest, FailureBeforeAnySlideLeavesNoFileAndKeepsAnEarlierOne) {
    decks["deck.ppt"] = Deck(2, 1);
    EXPECT_THROW(Convert("deck.ppt", Out("new.pdf")), RendererError);
    // A failure before any page is finished creates no output file.
    EXPECT_FALSE(std::filesystem::exists(Out("new.pdf")));

    // An existing file at the output path must survive a failed conversion byte for byte, and no
    // temporary file may be left beside it.
    std::ofstream(Out("old.pdf")) << "earlier";
    decks["deck.ppt"].failExportAt = 2;
    EXPECT_THROW(Convert("deck.ppt", Out("old.pdf")), RendererError);
    std::ifstream earlier(Out("old.pdf"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(earlier), {}), "earlier");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root / "out"), {}), 1);  // no leftovers
}

TEST_F(ConversionJobTest, UnopenableDeckRaisesAndWritesNothing) {
    decks["locked.ppt"] = RefusedDeck();
    EXPECT_THROW(Convert("locked.ppt", Out("locked.pdf")), PresentationOpenError);
    EXPECT_FALSE(std::filesystem::exists(Out("locked.pdf")));
    EXPECT_TRUE(WorkFoldersEmpty());
}

// A slide bitmap that cannot be read stops the job with the engine's own
// error, which names the bitmap file and the defect; the file still goes.
TEST_F(ConversionJobTest, UnreadableSlideBitmapRaisesTheEnginesImageError) {
    decks["deck.ppt"] = Deck(3);
    decks["deck.ppt"].cutBitmapAt = 2;
    try {
        Convert("deck.ppt", Out("deck.pdf"));
        ADD_FAILURE() << "no error";
    } catch (const EngineError& error) {
        // The error must be exactly the engine's invalid-image type, not some other EngineError.
        const auto* invalid = dynamic_cast<const EInvalidImageFile*>(&error);
        ASSERT_NE(invalid, nullptr) << error.what();
        EXPECT_TRUE(invalid->source().ends_with("Slide0002.bmp")) << invalid->source();
        EXPECT_TRUE(invalid->cause().starts_with("truncated pixel data")) << invalid->cause();
    }
    EXPECT_TRUE(WorkFoldersEmpty());
}

TEST_F(ConversionJobTest, OptionsReachTheCatalogPagesOutlineAndNotes) {
    decks["deck.ppt"] = Deck(2);
    decks["deck.ppt"].titles = {{1, u"First\r\ntitle"}};  // slide 2 has no title shape
    decks["deck.ppt"].notes = {{1, u"\r\n"}, {2, u"Say hello"}};
    ConversionOptions options;
    options.addToc = true;
    options.fullScreen = true;
    options.animation = true;
    options.hideToolBar = true;
    options.author = "Ana \xc3\xa9";
    options.creator = "Slidemint tests";
    options.openAfterConversion = true;
    ASSERT_EQ(Convert("deck.ppt", Out("deck.pdf"), options), ConversionOutcome::Converted);
    const std::string text = pdf_tools::QpdfText(Out("deck.pdf")).output;
    // Each fragment must appear in qpdf's text of the file, showing that the options reached the
    // catalog, viewer preferences and page transitions.
    for (const char* part : {"/PageMode /FullScreen", "/PageLayout /TwoColumnLeft", "/HideToolbar true",
                             "/HideMenubar true", "/NonFullScreenPageMode /UseThumbs", "/S /Dissolve", "/Dur 2"})
        EXPECT_TRUE(Contains(text, part)) << part;
    const std::string info = pdf_tools::ReadPdfInfo(Out("deck.pdf")).raw;
    EXPECT_TRUE(Contains(info, "Ana \xc3\xa9")) << info;
    EXPECT_TRUE(Contains(info, "Slidemint tests")) << info;
    // The CR LF in the slide title becomes two spaces in the outline entry.
    EXPECT_TRUE(Contains(pdf_tools::QpdfJson(Out("deck.pdf"), "", {"outlines"}).output, "First  title"));
    // Line breaks alone become blanks and still make a note; slide 2's notes make the second.
    std::size_t notes = 0;
    for (std::size_t at = text.find("/Subtype /Text"); at != std::string::npos; at = text.find("/Subtype /Text", at + 1))
        ++notes;
    EXPECT_EQ(notes, 2u);
    const std::string objects = pdf_tools::QpdfJson(Out("deck.pdf"), "", {"qpdf"}).output;
    // Note text made only of a line break is written as two blanks, and it still counts as a note.
    EXPECT_TRUE(Contains(objects, "\"/Contents\": \"u:  \"")) << objects;
    EXPECT_TRUE(Contains(objects, "\"/Contents\": \"u:Say hello\"")) << objects;
    // Asking to open after conversion hands the output path over exactly once.
    EXPECT_EQ(opened, std::vector<std::string>{Out("deck.pdf")});
}

TEST_F(ConversionJobTest, EncryptedWithPasswordsOpensWithTheUserPassword) {
    decks["deck.ppt"] = Deck(1);
    ConversionOptions options;
    options.encrypt = true;
    options.userPassword = "user";
    options.ownerPassword = "owner";
    ASSERT_EQ(Convert("deck.ppt", Out("deck.pdf"), options), ConversionOutcome::Converted);
    const std::string refused = pdf_tools::ReadPdfInfo(Out("deck.pdf")).raw;
    // Without the user password, reading the file is refused.
    EXPECT_TRUE(Contains(refused, "Incorrect password")) << refused;
    const std::string info = pdf_tools::ReadPdfInfo(Out("deck.pdf"), "user").raw;
    // The file is RC4-encrypted, and copying is the only permission granted.
    EXPECT_TRUE(Contains(info, "Encrypted:       yes (print:no copy:yes change:no addNotes:no algorithm:RC4)")) << info;
}

}  // namespace
}  // namespace slidemint::testing
