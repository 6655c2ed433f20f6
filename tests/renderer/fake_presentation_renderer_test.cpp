// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

#include "app/renderer/emf_check.hpp"
#include "app/renderer/fake/fake_presentation_renderer.hpp"
#include "app/renderer/renderer_error.hpp"
#include "platform/imaging/bmp_codec.hpp"
#include "tests/renderer/bmp_header.hpp"

namespace slidemint {
namespace {

// Each test gets a fresh renderer_ and a temporary folder named after the process id, removed
// again in TearDown.
class FakeRenderer : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("slidemint-fake-renderer-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
    FakePresentationRenderer renderer_;
};

TEST_F(FakeRenderer, ServesItsDecksAndExportsSolidBitmapsOfTheSizeAsked) {
    // slides is indexed from 0 while slide() counts from 1, so slides[1] is slide 2.
    FakeDeck deck = FakeDeck::withSlides(2, {960, 540});
    deck.slides[1].colour = 0x00336699;
    renderer_.addDeck("talk.ppt", deck);

    auto presentation = renderer_.open("talk.ppt");
    EXPECT_EQ(presentation->slideCount(), 2);
    EXPECT_EQ(presentation->slideSize().width, 960);
    auto slide = presentation->slide(2);
    EXPECT_EQ(slide->title(), u"Slide 2");
    EXPECT_EQ(slide->notes(), u"Notes 2");

    auto file = folder_ / "Slide0002.bmp";
    // The bitmap is exported at the asked 64 x 48, not at the deck's 960 x 540.
    slide->exportBitmap(file, 64, 48);
    auto header = test::readBmpHeaderFields(file);
    EXPECT_EQ(header.bitsPerPixel, 24);
    // The fake writes a size field that differs from the real file size, so a reader of its
    // bitmaps must not rely on that field.
    EXPECT_NE(header.fileSizeField, header.realFileSize) << "the header's size field is wrong, as the office's is";
    Bitmap bitmap = readBmpFile(file.string());
    EXPECT_EQ(bitmap.width(), 64);
    EXPECT_EQ(bitmap.height(), 48);
    // The bottom-right pixel carries the colour set for slide 2.
    EXPECT_EQ(bitmap.pixelColor(63, 47), 0x00336699u);

    presentation->close();
    // A second close must be harmless: the open count stays at 0 rather than going below it.
    presentation->close();
    EXPECT_EQ(renderer_.log().openPresentations(), 0);
    EXPECT_EQ(renderer_.log().exportedFiles.size(), 1u);
}

TEST_F(FakeRenderer, ExportsSlidesAsMetafilesSoundOrDamagedAsTold) {
    FakeDeck deck = FakeDeck::withSlides(3);
    // Slide 2 gets a damaged metafile and slide 3 a failing export.
    deck.slides[1].damagedMetafile = true;
    deck.slides[2].metafileFailure = FakeFailure::Error;
    renderer_.addDeck("talk.ppt", deck);
    auto presentation = renderer_.open("talk.ppt");
    presentation->slide(1)->exportMetafile(folder_ / "1.emf");
    // Header, brush, selection, rectangle, end of file.
    EXPECT_EQ(ReadEmfFile("talk.ppt", (folder_ / "1.emf").string()).size(), 88u + 20u + 12u + 24u + 20u);
    presentation->slide(2)->exportMetafile(folder_ / "2.emf");
    // The damaged file is still written and counted as exported, but reading it raises; the failed
    // slide 3 writes nothing, hence 2 exports.
    EXPECT_THROW(ReadEmfFile("talk.ppt", (folder_ / "2.emf").string()), RendererError);
    EXPECT_THROW(presentation->slide(3)->exportMetafile(folder_ / "3.emf"), RendererError);
    EXPECT_EQ(renderer_.log().exportedFiles.size(), 2u);
}

TEST_F(FakeRenderer, RaisesTheErrorOfEachFailureKind) {
    struct Case {
        FakeFailure failure;
        std::function<void(const RendererError&)> check;
        bool officeLost;
    };
    // TimedOut and OfficeDied lose the office; a plain Error leaves it running.
    const Case cases[] = {
        {FakeFailure::Error, [](const RendererError& e) { EXPECT_EQ(typeid(e), typeid(RendererError)); }, false},
        {FakeFailure::TimedOut, [](const RendererError& e) { EXPECT_NE(dynamic_cast<const RendererTimeoutError*>(&e), nullptr); }, true},
        {FakeFailure::OfficeDied, [](const RendererError& e) { EXPECT_NE(dynamic_cast<const OfficeDiedError*>(&e), nullptr); }, true},
    };
    for (const auto& c : cases) {
        // A fresh renderer per case keeps the start count from carrying over between cases.
        FakePresentationRenderer renderer;
        FakeDeck deck = FakeDeck::withSlides(1);
        deck.slides[0].exportFailure = c.failure;
        renderer.addDeck("a.ppt", deck);
        auto presentation = renderer.open("a.ppt");
        try {
            presentation->slide(1)->exportBitmap(folder_ / "x.bmp", 8, 8);
            ADD_FAILURE() << "exported";
        } catch (const RendererError& error) {
            c.check(error);
            EXPECT_EQ(error.file(), "a.ppt");
        }
        if (c.officeLost) {
            // Once the office is lost, the presentation opened through it raises on any call.
            EXPECT_THROW(presentation->slideCount(), RendererError);
        }
        renderer.open("a.ppt");
        // Opening again starts the office a second time only when it was lost: 2 starts against 1.
        EXPECT_EQ(renderer.log().starts, c.officeLost ? 2 : 1);
    }
}

TEST_F(FakeRenderer, FailsOpenAndStartAsTheOfficeWould) {
    FakeDeck encrypted = FakeDeck::withSlides(1);
    encrypted.openFailure = FakeFailure::Error;
    renderer_.addDeck("locked.ppt", encrypted);
    renderer_.addDeck("fine.ppt", FakeDeck::withSlides(0));

    // An unknown deck fails to open before any start failure is set.
    EXPECT_THROW(renderer_.open("missing.ppt"), PresentationOpenError);
    // The test expects the start failure to hit only the next open: the later opens reach the
    // office again.
    renderer_.failStart("soffice is not installed");
    EXPECT_THROW(renderer_.open("fine.ppt"), OfficeStartError);
    EXPECT_THROW(renderer_.open("locked.ppt"), PresentationOpenError);
    auto empty = renderer_.open("fine.ppt");
    EXPECT_EQ(empty->slideCount(), 0);
    // A deck of zero slides has no slide 1, so asking for it raises.
    EXPECT_THROW(empty->slide(1), RendererError);
    renderer_.quit();
    // quit ends every presentation still open and is counted once.
    EXPECT_THROW(empty->slideCount(), RendererError) << "quit ends what was open";
    EXPECT_EQ(renderer_.log().quits, 1);
}

}  // namespace
}  // namespace slidemint
