// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "app/conversion/conversion_job.hpp"
#include "engine/graphic.hpp"
#include "job_fixture.hpp"
#include "pdf/pdf_engine.hpp"
#include "tests/support/pdf_tools.hpp"
#include "tests/support/text_contains.hpp"

namespace slidemint::testing {
namespace {

using test_support::Contains;

// Reads the whole file as raw bytes, so that the encrypted output can be searched for text that
// must not show in the clear.
std::string FileBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The PDF engine with its metafile playback watched: every metafile handed
// to PlayMetafileAt is recorded, and the one of page failOnPage raises as a
// player does on records it cannot follow.
class WatchedEngine : public TvePDFEngine {
public:
    // One record per call: the page current when the call came, the metafile's byte count, its
    // first four bytes read as a little-endian 32-bit value, the metafile's size in pixels and
    // where it was placed.
    struct Played {
        int page;
        std::size_t bytes;
        std::uint32_t firstRecordType;
        int width, height;
        double x, y;
    };
    // Calls in the order they came. The fixture keeps one engine across Convert calls, so the
    // tests clear this list before each conversion.
    std::vector<Played> played;
    // Zero matches no page, because the pages the tests see are numbered from 1, so by default
    // nothing throws.
    int failOnPage = 0;

    void PlayMetafileAt(const TMetafile& metafile, double x, double y) override {
        const auto& emf = metafile.emf();
        // Data shorter than four bytes gives a type of 0 instead of reading past the end, so a
        // cut-short metafile is still recorded.
        const std::uint32_t type = emf.size() >= 4 ? emf[0] | emf[1] << 8 | emf[2] << 16 | emf[3] << 24 : 0;
        // The call is recorded before the possible throw. A slide whose playback raises therefore
        // still counts in played, which is why the "player raises" cases expect 3 entries and the
        // export failures expect 2.
        played.push_back({CurrentPage(), emf.size(), type, metafile.width(), metafile.height(), x, y});
        // Throws before the base engine draws, so nothing of the failing metafile reaches the page
        // and the job has to fall back.
        if (CurrentPage() == failOnPage) throw EngineError("unknown record 122");
        TvePDFEngine::PlayMetafileAt(metafile, x, y);
    }
};

// Image XObjects in the file: the slides placed as pictures.
std::size_t PicturesIn(const std::string& pdf) {
    // Counts each "/Subtype /Image" in qpdf's text dump of the file. Each search starts one past
    // the last hit, so every occurrence is counted once.
    const std::string text = pdf_tools::QpdfText(pdf).output;
    std::size_t count = 0;
    for (std::size_t at = text.find("/Subtype /Image"); at != std::string::npos; at = text.find("/Subtype /Image", at + 1))
        ++count;
    return count;
}

class VectorSlidesTest : public JobFixture {
protected:
    // Each call builds a fresh office and job but reuses the fixture's engine, observer and
    // environment. Their state (played, warnings, image and font settings) therefore carries from
    // one conversion to the next unless a test resets it. The input is always /decks/deck.ppt,
    // which is why the tests fill decks["deck.ppt"].
    ConversionOutcome Convert(const std::string& output, ConversionOptions options, int renderAhead = 0) {
        OfficeApplication office(Factory());
        ConversionJob job(office, engine, observer, environment);
        job.Options = options;
        job.RenderAhead = renderAhead;
        return job.ConvertPresentation("/decks/deck.ppt", output);
    }
    // Metafile route at high quality with a table of contents. The contents are what
    // ExpectThreePagesOfHighQuality finds as outline titles.
    static ConversionOptions VectorOptions() {
        ConversionOptions options;
        options.vectorSlides = true;
        options.vectorRoute = VectorRoute::MetafilePlayer;
        options.qualityIndex = static_cast<int>(SlideQuality::High);
        options.addToc = true;
        return options;
    }
    // 800 x 600 pixel slides at 96 pixels per inch make 800 * 72 / 96 = 600 by 600 * 72 / 96 = 450
    // points. The outline titles come from the deck's titles, and a /Subtype /Text object must be
    // present.
    void ExpectThreePagesOfHighQuality(const std::string& pdf) {
        const std::string info = pdf_tools::ReadPdfInfo(pdf).raw;
        EXPECT_TRUE(Contains(info, "Pages:           3")) << info;
        EXPECT_TRUE(Contains(info, "600 x 450 pts")) << info;
        EXPECT_TRUE(Contains(pdf_tools::QpdfCheck(pdf).output, "No syntax or stream encoding errors"));
        const std::string outlines = pdf_tools::QpdfJson(pdf, "", {"outlines"}).output;
        for (const char* title : {"One", "Two", "Three"}) EXPECT_TRUE(Contains(outlines, title)) << outlines;
        EXPECT_TRUE(Contains(pdf_tools::QpdfText(pdf).output, "/Subtype /Text"));
    }
    // Titles feed the outlines that ExpectThreePagesOfHighQuality checks.
    ScriptedDeck ThreeSlides() {
        ScriptedDeck deck = Deck(3);
        deck.titles = {{1, u"One"}, {2, u"Two"}, {3, u"Three"}};
        deck.notes = {{1, u"Note one"}, {2, u"Note two"}, {3, u"Note three"}};
        return deck;
    }

    WatchedEngine engine;
};

// Plain slides: one metafile per page, covering the whole 800 x 600 slide from the origin, with no
// bitmaps placed.
TEST_F(VectorSlidesTest, EverySlideIsPlayedFromItsMetafileOverTheWholePage) {
    decks["deck.ppt"] = ThreeSlides();
    ASSERT_EQ(Convert(Out("deck.pdf"), VectorOptions()), ConversionOutcome::Converted);
    ASSERT_EQ(engine.played.size(), 3u);
    for (int page = 1; page <= 3; ++page) {
        const auto& p = engine.played[static_cast<std::size_t>(page - 1)];
        EXPECT_EQ(p.page, page);
        EXPECT_EQ(p.firstRecordType, 1u);  // EMR_HEADER
        EXPECT_GT(p.bytes, 88u);
        EXPECT_EQ(p.width, 800);
        EXPECT_EQ(p.height, 600);
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, 0);
    }
    EXPECT_EQ(PicturesIn(Out("deck.pdf")), 0u);  // no slide bitmaps
    // Vector pages carry real text, so TrueType fonts are embedded as subsets.
    EXPECT_EQ(engine.Preferences().EmbedTrueTypeFonts, TveTTFontEmbedding::etfSubset);
    EXPECT_TRUE(engine.ImageSettings().AutomaticImageFormat);  // pictures in slides by their kind
    EXPECT_EQ(engine.ImageSettings().DownsampleDPI, 192);  // twice the pages' 96 pixels per inch
    EXPECT_TRUE(observer.warnings.empty());
    EXPECT_EQ(observer.slidesShown, 3);
    ExpectThreePagesOfHighQuality(Out("deck.pdf"));
    EXPECT_TRUE(WorkFoldersEmpty());

    // The same engine in bitmap mode: pictures again, no font embedding left over.
    engine.played.clear();
    // The same engine is reused, so this run also proves that the vector run's font and image
    // settings are reset for bitmap slides.
    ConversionOptions bitmaps = VectorOptions();
    bitmaps.vectorSlides = false;
    ASSERT_EQ(Convert(Out("bitmaps.pdf"), bitmaps), ConversionOutcome::Converted);
    EXPECT_TRUE(engine.played.empty());
    EXPECT_EQ(PicturesIn(Out("bitmaps.pdf")), 3u);
    EXPECT_EQ(engine.Preferences().EmbedTrueTypeFonts, TveTTFontEmbedding::etfNone);
    EXPECT_FALSE(engine.ImageSettings().AutomaticImageFormat);  // slide bitmaps stay JPEG
    EXPECT_EQ(engine.ImageSettings().DownsampleDPI, 0);  // and keep their pixels
    EXPECT_EQ(engine.ImageSettings().OutputImageFormat(), ifJPEG);
}

TEST_F(VectorSlidesTest, ASlideThatShowsItsMasterIsPlayedLayerByLayerWhereEachLies) {
    // renderAhead 1 makes slide 2 come from a helper office. Both ways must give the same
    // placements.
    for (int renderAhead : {0, 1}) {
        SCOPED_TRACE(renderAhead ? "slide 2 from a helper office" : "one office");
        decks["deck.ppt"] = ThreeSlides();
        decks["deck.ppt"].layeredAt = 2;
        engine.played.clear();
        ASSERT_EQ(Convert(Out("layers.pdf"), VectorOptions(), renderAhead), ConversionOutcome::Converted);
        // 5 = one metafile for page 1, three layers for page 2, one for page 3.
        ASSERT_EQ(engine.played.size(), 5u);
        // Page 2 of 800 x 600 pixels: the background over it, the master's
        // shapes along its foot, the slide's own shapes in their box.
        struct Placement {
            int width, height;
            double x, y;
        };
        // Background over the whole slide; master shapes 60 pixels tall at y = 600 - 60 = 540; the
        // slide's own shapes in a 400 x 300 box at (80, 60).
        const Placement expected[] = {{800, 600, 0, 0}, {800, 60, 0, 540}, {400, 300, 80, 60}};
        for (std::size_t i = 0; i < 3; ++i) {
            // Entry 0 is page 1, so page 2's layers are entries 1 to 3.
            const auto& p = engine.played[i + 1];
            EXPECT_EQ(p.page, 2);
            EXPECT_EQ(p.width, expected[i].width) << i;
            EXPECT_EQ(p.height, expected[i].height) << i;
            EXPECT_DOUBLE_EQ(p.x, expected[i].x) << i;
            EXPECT_DOUBLE_EQ(p.y, expected[i].y) << i;
        }
        EXPECT_EQ(engine.played[4].page, 3);
        EXPECT_TRUE(observer.warnings.empty());
        ExpectThreePagesOfHighQuality(Out("layers.pdf"));
        EXPECT_TRUE(WorkFoldersEmpty());
    }
}

TEST_F(VectorSlidesTest, ASlideWhoseMetafileFailsIsPlacedAsAPictureWithAWarning) {
    struct Case {
        const char* what;
        int failMetafileAt, damagedMetafileAt, failOnPage;
        const char* cause;
        std::size_t played;
        int renderAhead = 0;  // 1: slide 2 comes from a helper office
    };
    // played counts the metafiles recorded. When export fails or the file is damaged, slide 2
    // never reaches the player and only pages 1 and 3 are recorded. When the player raises, slide
    // 2 was recorded first.
    const Case cases[] = {
        {"export fails", 2, 0, 0, "metafile export failed", 2},
        {"file is no metafile", 0, 2, 0, "the metafile is cut short", 2},
        {"player raises", 0, 0, 2, "its metafile cannot be played: unknown record 122", 3},
        {"helper's export fails", 2, 0, 0, "metafile export failed", 2, 1},
        {"player raises on a helper's slide", 0, 0, 2, "its metafile cannot be played: unknown record 122", 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        decks["deck.ppt"] = ThreeSlides();
        decks["deck.ppt"].failMetafileAt = c.failMetafileAt;
        decks["deck.ppt"].damagedMetafileAt = c.damagedMetafileAt;
        engine.failOnPage = c.failOnPage;
        engine.played.clear();
        // Reset whole, so warnings and slide counts from the previous case do not add up.
        observer = {};
        const std::string pdf = Out(std::string(c.what) + ".pdf");
        ASSERT_EQ(Convert(pdf, VectorOptions(), c.renderAhead), ConversionOutcome::Converted);
        EXPECT_EQ(engine.played.size(), c.played);
        EXPECT_EQ(PicturesIn(pdf), 1u);  // slide 2's bitmap
        ASSERT_EQ(observer.warnings.size(), 1u);
        const std::string& warning = observer.warnings[0];
        // rfind at position 0 finds the text only as a prefix, so this checks that the warning
        // starts with the file and slide.
        EXPECT_EQ(warning.rfind("/decks/deck.ppt: slide 2: ", 0), 0u) << warning;
        EXPECT_TRUE(Contains(warning, c.cause)) << warning;
        EXPECT_TRUE(warning.ends_with("; placed as a picture")) << warning;
        ExpectThreePagesOfHighQuality(pdf);
        EXPECT_TRUE(WorkFoldersEmpty());
    }
}

TEST_F(VectorSlidesTest, WarningsWithoutTheirOwnViewGoToTheStatus) {
    // Overrides only ShowStatus, so the assertion shows that the base ShowWarning passes its text
    // on to ShowStatus unchanged.
    struct StatusOnly : ConversionObserver {
        std::vector<std::string> statuses;
        void ShowStatus(const std::string& text) override { statuses.push_back(text); }
    } status;
    status.ShowWarning("deck.ppt: slide 4: its metafile cannot be played: x; placed as a picture");
    EXPECT_EQ(status.statuses,
              std::vector<std::string>{"deck.ppt: slide 4: its metafile cannot be played: x; placed as a picture"});
}

// The office's own PDF pages: each slide's page taken in, no metafile played
// and no picture placed; a page the export lacks or that cannot be read is
// played from the slide's metafile instead, and a deck the office cannot
// export goes through the metafile player whole, each with a warning.
TEST_F(VectorSlidesTest, OfficePagesAreTakenInAndMissingOnesPlayedFromMetafiles) {
    struct Case {
        const char* what;
        int pdfPages, brokenPdfPageAt;
        std::vector<int> playedPages;
        std::vector<std::string> warnings;
    };
    // pdfPages is how many pages the office's PDF has, with -1 for a deck it cannot export at all.
    // brokenPdfPageAt names an unreadable page. In the second case page 1 is taken in, page 2 is
    // unreadable and page 3 lies beyond the two exported pages, so only 2 and 3 are played.
    const Case cases[] = {
        {"every page", 3, 0, {}, {}},
        {"page 2 unreadable, page 3 missing", 2, 2, {2, 3},
         {"slide 2: its page in the office's PDF cannot be read", "slide 3: the office's PDF has no page for it"}},
        {"no PDF export", -1, 0, {1, 2, 3}, {"the office cannot draw its slides as PDF pages"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDeck deck = ThreeSlides();
        deck.pdfPages = c.pdfPages;
        deck.brokenPdfPageAt = c.brokenPdfPageAt;
        decks["deck.ppt"] = deck;
        engine.played.clear();
        observer.warnings.clear();
        ConversionOptions options = VectorOptions();
        options.vectorRoute = VectorRoute::OfficePages;
        ASSERT_EQ(Convert(Out("deck.pdf"), options), ConversionOutcome::Converted);
        std::vector<int> played;
        for (const auto& p : engine.played) played.push_back(p.page);
        EXPECT_EQ(played, c.playedPages);
        ASSERT_EQ(observer.warnings.size(), c.warnings.size());
        for (std::size_t i = 0; i < c.warnings.size(); ++i) {
            // Warnings are matched in order, each prefixed by the input's path.
            EXPECT_TRUE(Contains(observer.warnings[i], "/decks/deck.ppt: " + c.warnings[i])) << observer.warnings[i];
            EXPECT_TRUE(observer.warnings[i].ends_with("; drawn through the metafile player")) << observer.warnings[i];
        }
        // Neither office pages nor their metafile fallbacks place a bitmap.
        EXPECT_EQ(PicturesIn(Out("deck.pdf")), 0u);
        ExpectThreePagesOfHighQuality(Out("deck.pdf"));
        const std::string text = pdf_tools::PdfToText(Out("deck.pdf")).output;
        // Only pages taken in from the office's PDF are checked for their "Slide N" text. For -1,
        // std::min gives -1 and the loop does not run. In the second case only page 1 is checked,
        // because page 2 is skipped.
        for (int page = 1; page <= std::min(c.pdfPages, 3); ++page) {
            if (page == c.brokenPdfPageAt) continue;
            EXPECT_TRUE(Contains(text, "Slide " + std::to_string(page))) << text;
        }
        EXPECT_TRUE(WorkFoldersEmpty());
    }
}

TEST_F(VectorSlidesTest, EncryptedOfficePagesOpenWithThePassword) {
    ScriptedDeck deck = ThreeSlides();
    deck.pdfPages = 3;
    decks["deck.ppt"] = deck;
    ConversionOptions options = VectorOptions();
    options.vectorRoute = VectorRoute::OfficePages;
    options.encrypt = true;
    options.userPassword = "user";
    options.ownerPassword = "owner";
    ASSERT_EQ(Convert(Out("deck.pdf"), options), ConversionOutcome::Converted);
    EXPECT_TRUE(pdf_tools::QpdfCheckPasses(Out("deck.pdf"), "user"));
    const std::string text = pdf_tools::PdfToText(Out("deck.pdf"), "user").output;
    for (const char* slide : {"Slide 1", "Slide 2", "Slide 3"}) EXPECT_TRUE(Contains(text, slide)) << text;
    // The literal string (Slide 1) must not appear in the raw file, so the taken-in pages' text
    // cannot be read without the password.
    EXPECT_FALSE(Contains(FileBytes(Out("deck.pdf")), "(Slide 1)"));
}

}  // namespace
}  // namespace slidemint::testing
