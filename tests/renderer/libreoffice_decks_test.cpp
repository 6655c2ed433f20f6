// SPDX-License-Identifier: GPL-2.0-or-later
// What the LibreOffice renderer reports for the sample decks. One
// office serves the whole suite.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/renderer/libreoffice_renderer.hpp"
#include "app/renderer/renderer_error.hpp"
#include "platform/imaging/bmp_codec.hpp"
#include "tests/renderer/bmp_header.hpp"
#include "tests/support/test_decks.hpp"

namespace slidemint {
namespace {

using test_support::TestDeck;

// One renderer is created before the first test and deleted after the last one, so every test here
// shares its office and must leave that office usable for the next test.
class LibreOfficeDecks : public ::testing::Test {
protected:
    static void SetUpTestSuite() { renderer_ = new LibreOfficeRenderer(); }
    static void TearDownTestSuite() {
        delete renderer_;
        renderer_ = nullptr;
    }

    static LibreOfficeRenderer& renderer() { return *renderer_; }

    // The folder is named by the process id alone, so every call returns the same folder and
    // creates it if it is missing. Tests remove it with remove_all when they end.
    std::filesystem::path scratchFolder() {
        auto folder = std::filesystem::temp_directory_path() /
                      ("slidemint-renderer-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        return folder;
    }

private:
    // This is null outside the suite. renderer() dereferences it without a check, so it is valid
    // only between SetUpTestSuite and TearDownTestSuite.
    static LibreOfficeRenderer* renderer_;
};

LibreOfficeRenderer* LibreOfficeDecks::renderer_ = nullptr;

TEST_F(LibreOfficeDecks, ReportsSlideCountAndSizeInPoints) {
    struct Case {
        const char* deck;
        int slides;
        double width;
        double height;
    };
    // Sizes are in points and are compared within 0.05, which matches the single decimal given for
    // the odd sizes. The deck named as damaged must still open with all six of its slides.
    const Case cases[] = {
        {"SampleShow.ppt", 2, 720, 540},
        {"SampleShow.pps", 2, 720, 540},
        {"table_test.ppt", 1, 960.1, 540},
        {"WithLinks.ppt", 2, 793.7, 595.3},
        {"57272_corrupted_usereditatom.ppt", 6, 720, 540},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deck);
        auto presentation = renderer().open(TestDeck(c.deck));
        EXPECT_EQ(presentation->slideCount(), c.slides);
        SlideSize size = presentation->slideSize();
        EXPECT_NEAR(size.width, c.width, 0.05);
        EXPECT_NEAR(size.height, c.height, 0.05);
        // Closing each presentation keeps the shared office from holding every deck of the loop
        // open at once.
        presentation->close();
    }
}

TEST_F(LibreOfficeDecks, ReadsTitlesAndNotes) {
    auto presentation = renderer().open(TestDeck("SampleShow.ppt"));
    // Slides are numbered from 1.
    auto first = presentation->slide(1);
    auto second = presentation->slide(2);
    EXPECT_EQ(first->title(), u"Title of the first slide");
    EXPECT_EQ(second->title(), u"This is the second slide");
    EXPECT_FALSE(first->notes().empty());
    // find_first_of matches either CR or LF, so a line break of either kind counts.
    EXPECT_NE(second->notes().find_first_of(u"\r\n"), std::u16string::npos) << "the second notes span lines";

    auto plain = renderer().open(TestDeck("empty.ppt"));
    // A slide without a title or notes gives empty strings, not an error.
    EXPECT_EQ(plain->slide(1)->title(), u"");
    EXPECT_EQ(plain->slide(1)->notes(), u"");
    auto textBox = renderer().open(TestDeck("with_textbox.ppt"));
    EXPECT_EQ(textBox->slide(1)->title(), u"") << "a text box is not a title";
}

TEST_F(LibreOfficeDecks, ExportsBitmapsOfExactlyTheSizeAsked) {
    struct Case {
        int width;
        int height;
    };
    auto presentation = renderer().open(TestDeck("SampleShow.ppt"));
    auto slide = presentation->slide(2);
    // 801 by 333 is far from the slide's 4:3 shape, yet the file must still have exactly that
    // size.
    for (const auto& c : {Case{640, 480}, Case{720, 540}, Case{801, 333}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        auto file = scratchFolder() / "Slide0002.bmp";
        slide->exportBitmap(file, c.width, c.height);
        // The header is read directly and then decoded again by readBmpFile. The absolute value is
        // taken because a BMP height may be negative for rows stored top-down.
        auto header = test::readBmpHeaderFields(file);
        EXPECT_TRUE(header.signatureOk);
        EXPECT_EQ(header.width, c.width);
        EXPECT_EQ(std::abs(header.height), c.height);
        EXPECT_EQ(header.bitsPerPixel, 24);
        Bitmap bitmap = readBmpFile(file.string());
        EXPECT_EQ(bitmap.width(), c.width);
        EXPECT_EQ(bitmap.height(), c.height);
    }
    std::filesystem::remove_all(scratchFolder());
}

TEST_F(LibreOfficeDecks, RejectsImpossibleRequestsWithoutHarm) {
    auto presentation = renderer().open(TestDeck("SampleShow.ppt"));
    // SampleShow.ppt has two slides, so 0 and 3 both fall outside 1 to 2.
    EXPECT_THROW(presentation->slide(0), RendererError);
    EXPECT_THROW(presentation->slide(3), RendererError);
    auto slide = presentation->slide(1);
    // This covers zero, negative and oversized dimensions. Each one must throw rather than reach
    // the office in a state that breaks it.
    for (auto [width, height] : {std::pair{0, 0}, std::pair{640, -1}, std::pair{70000, 480}}) {
        EXPECT_THROW(slide->exportBitmap(scratchFolder() / "x.bmp", width, height), RendererError);
    }
    EXPECT_EQ(presentation->slideCount(), 2) << "the office is still there";
    std::filesystem::remove_all(scratchFolder());
}

TEST_F(LibreOfficeDecks, FailsRefusedDecksWithTheFileAndCauseThenGoesOn) {
    struct Case {
        const char* deck;
        const char* causeText;
    };
    // An empty causeText only requires that RendererError is thrown, because find("") returns 0 on
    // any string.
    const Case cases[] = {
        {"Password_Protected-hello.ppt", "cannot open"},
        {"clusterfuzz-testcase-minimized-POIHSLFFuzzer-6614960949821440.ppt", ""},
        {"clusterfuzz-testcase-minimized-POIFuzzer-5681320547975168.ppt", ""},
        {"no-such-deck.ppt", "does not exist"},
        {".", "not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deck);
        std::string file = TestDeck(c.deck);
        try {
            renderer().open(file);
            ADD_FAILURE() << "opened";
        } catch (const RendererError& error) {
            // The error carries the full path that TestDeck returned, both in file() and inside
            // what().
            EXPECT_EQ(error.file(), file);
            EXPECT_NE(std::string(error.what()).find(file), std::string::npos) << error.what();
            EXPECT_NE(error.cause().find(c.causeText), std::string::npos) << error.what();
        }
        // After every refused deck, a good deck must still open on the same renderer.
        EXPECT_EQ(renderer().open(TestDeck("empty.ppt"))->slideCount(), 1) << "the next file still opens";
    }
}

}  // namespace
}  // namespace slidemint
