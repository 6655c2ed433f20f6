// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <stdexcept>

#include "test_support.hpp"

namespace slidemint {
namespace {

using testing::bitmapOf;
using testing::FixedEnvironment;
using testing::RecordingEngine;
using Log = std::vector<std::string>;

class LifecycleTest : public FixedEnvironment {
protected:
    RecordingEngine engine;
};

// BeginDoc opens page 1 straight away, so PageCount is already 1 before any NewPage call. Each
// writer step sits between its own before and after events, in the order listed. Once EndDoc has
// run, the page count drops back to 0.
TEST_F(LifecycleTest, EmptyDocumentHasOnePageAndEventsAroundEachStep) {
    engine.logEvents();
    engine.BeginDoc();
    EXPECT_EQ(engine.EngineStatus(), esDocumentBegun);
    EXPECT_EQ(engine.PageCount(), 1);
    engine.EndDoc();
    const Log expected = {"OnBeforeBeginDoc", "WriterBeginDoc",  "OnAfterBeginDoc", "OnBeforeBeginPage",
                          "WriterBeginPage 1", "OnAfterBeginPage", "OnBeforeEndPage", "WriterEndPage",
                          "OnAfterEndPage",   "OnBeforeEndDoc",  "WriterEndDoc",    "OnAfterEndDoc"};
    EXPECT_EQ(engine.log, expected);
    EXPECT_EQ(engine.EngineStatus(), esDocumentEnded);
    EXPECT_EQ(engine.PageCount(), 0);
    EXPECT_FALSE(engine.DocumentOpen());
}

// With no document open, none of these calls reaches the writer, and SaveEngineState returns -1.
// RestoreEngineState(5) does not throw here, although a bad index inside a document does. A second
// BeginDoc on an open document writes nothing more and adds no page.
TEST_F(LifecycleTest, OperationsOutsideADocumentDoNothing) {
    engine.EndDoc();
    engine.NewPage();
    engine.BeginHeader();
    EXPECT_EQ(engine.SaveEngineState(), -1);
    engine.RestoreEngineState(5);
    EXPECT_TRUE(engine.log.empty());
    EXPECT_EQ(engine.EngineStatus(), esIdle);

    engine.BeginDoc();
    engine.BeginDoc();  // already open
    EXPECT_EQ(engine.log, Log{"WriterBeginDoc"});
    EXPECT_EQ(engine.PageCount(), 1);
    engine.EndDoc();
}

// The log shows the replay order at EndDoc: header items come first, then background, then body
// items in the order they were appended, then foreground. The footer's end-of-figure item adds no
// line.
TEST_F(LifecycleTest, ItemsAreReplayedInOrderWithBandsAroundThePage) {
    engine.Page().SetHeaderHeight(50);  // an image needs room in the header band
    engine.BeginDoc();
    const int image = engine.AddImage(bitmapOf(4, 4));
    engine.BeginHeader();
    engine.DrawImage({0, 0, 4, 4}, image);
    engine.EndHeader();
    engine.BeginForeground();
    engine.appendItem(std::make_unique<TveTextItem>());
    engine.EndForeground();
    engine.BeginBackground();
    engine.appendItem(std::make_unique<TveClipItem>());
    engine.EndBackground();
    engine.BeginFooter();
    engine.appendItem(std::make_unique<TveEOFItem>());  // the base's end-of-figure hook draws nothing
    engine.EndFooter();
    auto textBox = std::make_unique<TveTextBoxItem>();
    engine.appendItem(std::move(textBox));
    auto stream = std::make_unique<TveImageStream>();
    engine.appendItem(std::move(stream));
    auto line = std::make_unique<TveShapeItem>();
    // Kind keeps its default, and two points replay as RenderLine.
    line->Points = {{1, 2}, {3, 4}};
    engine.appendItem(std::move(line));
    auto polyline = std::make_unique<TveShapeItem>();
    polyline->Kind = skPolyline;
    // A polyline replays through the polygon hook as an open figure. The filled polygon below
    // replays as a closed one.
    polyline->Points = {{1, 2}, {3, 4}, {5, 6}};
    engine.appendItem(std::move(polyline));
    auto polygon = std::make_unique<TveShapeItem>();
    polygon->Kind = skPolygon;
    polygon->Brush = TBrush{};
    polygon->Points = {{1, 2}, {3, 4}, {5, 6}};
    engine.appendItem(std::move(polygon));
    auto filled = std::make_unique<TveShapeItem>();
    filled->Kind = skRectangle;
    filled->Brush = TBrush{};
    filled->Points = {{1, 2}, {3, 4}};
    engine.appendItem(std::move(filled));
    auto shortPie = std::make_unique<TveShapeItem>();  // too few points: skipped
    shortPie->Kind = skPie;
    shortPie->Points = {{1, 2}};
    engine.appendItem(std::move(shortPie));
    auto polyShape = std::make_unique<TvePolyShapeItem>();
    polyShape->Shapes.resize(1);
    polyShape->Shapes[0].Kind = skPolyline;
    engine.appendItem(std::move(polyShape));
    auto arcShape = std::make_unique<TvePolyShapeItem>();  // first shape not a polygon: skipped
    arcShape->Shapes.resize(1);
    arcShape->Shapes[0].Kind = skArc;
    engine.appendItem(std::move(arcShape));
    // A type the engine does not recognise reaches the RenderOtherItem hook.
    struct CustomItem : TveDocumentItem {};
    engine.appendItem(std::make_unique<CustomItem>());
    // Items are drawn only when EndDoc replays the page, not when they are appended, so clearing
    // the log here keeps just the replay.
    engine.log.clear();
    engine.EndDoc();
    const Log expected = {"WriterBeginPage 1",    "RenderImage 0",        "RenderClip",           "RenderTextBox",
                          "RenderImageStream",    "RenderLine 1,2-3,4",   "RenderPolygon open",   "RenderPolygon closed",
                          "RenderRectangle filled", "RenderPolyShape",    "RenderOtherItem",      "RenderText",
                          "WriterEndPage",        "WriterEndDoc"};
    EXPECT_EQ(engine.log, expected);
}

// The same script runs on both engines: text in the header, then a second page. The default engine
// draws the header text on both pages, giving 2. The HeaderOnFirstPageOnly capability limits it to
// page 1, giving 1.
TEST_F(LifecycleTest, FirstPageOnlyBandsAreSkippedOnLaterPages) {
    class FirstPageHeaderEngine : public RecordingEngine {
    public:
        FirstPageHeaderEngine() { SetEngineCapabilities(capability::BaseEngine | capability::HeaderOnFirstPageOnly); }
    } firstPageOnly;
    // The cast gives the initializer list a single element type.
    for (RecordingEngine* e : {&engine, static_cast<RecordingEngine*>(&firstPageOnly)}) {
        e->BeginDoc();
        e->BeginHeader();
        e->appendItem(std::make_unique<TveTextItem>());
        e->EndHeader();
        e->NewPage();
        e->log.clear();
        e->EndDoc();
    }
    EXPECT_EQ(std::count(engine.log.begin(), engine.log.end(), "RenderText"), 2);
    EXPECT_EQ(std::count(firstPageOnly.log.begin(), firstPageOnly.log.end(), "RenderText"), 1);
}

// The border follows the margins. The left edge runs at x 10 from the top margin 20 down to 200 -
// 40 = 160. The bottom edge runs at y 160 from x 10 to 100 - 30 = 70. Only the two enabled sides
// are drawn.
TEST_F(LifecycleTest, PageBorderIsDrawnAlongTheMargins) {
    engine.Page().SetPaperSize(TvePaperSize::Custom);
    engine.Page().SetWidth(100);
    engine.Page().SetHeight(200);
    engine.Page().SetLeftMargin(10);
    engine.Page().SetTopMargin(20);
    engine.Page().SetRightMargin(30);
    engine.Page().SetBottomMargin(40);
    engine.PageBorder().DrawLeft = true;
    engine.PageBorder().DrawBottom = true;
    engine.BeginDoc();
    engine.EndDoc();
    const Log expected = {"WriterBeginDoc", "WriterBeginPage 1", "RenderLine 10,20-10,160", "RenderLine 10,160-70,160",
                          "WriterEndPage", "WriterEndDoc"};
    EXPECT_EQ(engine.log, expected);
}

// Skipped pages keep their numbers, so page 3 still logs "WriterBeginPage 3". An empty selection
// renders all five pages. A malformed part such as "2-x", or the ranges in the fifth case, renders
// none. An oversized number is dropped while page 2 is kept. In "5 \"2\"" the pages come out in
// page order.
TEST_F(LifecycleTest, PagesToRenderSelectsPagesButKeepsTheNumbering) {
    struct Case {
        std::string selection;
        Log pages;
    };
    const Case cases[] = {
        {"", {"WriterBeginPage 1", "WriterBeginPage 2", "WriterBeginPage 3", "WriterBeginPage 4", "WriterBeginPage 5"}},
        {"1,3-4", {"WriterBeginPage 1", "WriterBeginPage 3", "WriterBeginPage 4"}},
        {"2-x", {}},
        {"5 \"2\"", {"WriterBeginPage 2", "WriterBeginPage 5"}},
        {"-5,3-,1-2-3,,4-3", {}},
        {"99999999999999,2", {"WriterBeginPage 2"}},
    };
    for (const Case& c : cases) {
        RecordingEngine e;
        e.PagesToRender = c.selection;
        e.BeginDoc();
        // BeginDoc's page plus four NewPage calls makes five pages.
        for (int i = 0; i < 4; ++i) e.NewPage();
        e.EndDoc();
        Log pages;
        // rfind with position 0 tests for a prefix.
        for (const std::string& entry : e.log)
            if (entry.rfind("WriterBeginPage", 0) == 0) pages.push_back(entry);
        EXPECT_EQ(pages, c.pages) << "selection " << c.selection;
    }
}

// In this mode NewPage writes the finished page 1 at once, which is why WriterEndPage appears
// before page 2 begins. The last page is written at EndDoc. Since page 1 is already out,
// SetCurrentPage cannot return to it.
TEST_F(LifecycleTest, ProcessAfterEachPageRendersWhenTheNextPageBegins) {
    engine.Preferences().SetProcessAfterEachPage(true);
    engine.BeginDoc();
    engine.NewPage();
    EXPECT_EQ(engine.log, (Log{"WriterBeginDoc", "WriterBeginPage 1", "WriterEndPage"}));
    engine.SetCurrentPage(1);  // ignored in this mode
    EXPECT_EQ(engine.CurrentPage(), 2);
    engine.EndDoc();
    EXPECT_EQ(engine.log.back(), "WriterEndDoc");
    EXPECT_EQ(engine.log[3], "WriterBeginPage 2");
}

// SetCurrentPage(2) sends later drawing to page 2, so the image replays inside page 2 even though
// page 3 was the newest. Valid numbers run from 1 to PageCount. Without an error handler, 4 and 0
// throw.
TEST_F(LifecycleTest, CurrentPageSelectsTheRecordingTarget) {
    engine.BeginDoc();
    const int image = engine.AddImage(bitmapOf(2, 2));
    engine.NewPage();
    engine.NewPage();
    engine.SetCurrentPage(2);
    engine.DrawImage({0, 0, 2, 2}, image);
    EXPECT_THROW(engine.SetCurrentPage(4), EInvalidPageNumber);
    EXPECT_THROW(engine.SetCurrentPage(0), EInvalidPageNumber);
    engine.log.clear();
    engine.EndDoc();
    const Log expected = {"WriterBeginPage 1", "WriterEndPage", "WriterBeginPage 2", "RenderImage 0",
                          "WriterEndPage",     "WriterBeginPage 3", "WriterEndPage", "WriterEndDoc"};
    EXPECT_EQ(engine.log, expected);
}

// With OnErrorMessage assigned, errors are handed to it and not thrown. The failed calls change
// nothing: the page stays 1 and AddImage returns -1. The dynamic_cast shows that the error keeps
// its EInvalidEngineState type on the way to the handler.
TEST_F(LifecycleTest, ErrorsGoToTheHandlerWhenOneIsAssigned) {
    std::vector<std::string> reported;
    engine.OnErrorMessage = [&](TveCustomDocumentEngine& sender, std::unique_ptr<EngineError> error) {
        EXPECT_EQ(&sender, &engine);
        reported.push_back(error->what());
        if (dynamic_cast<EInvalidEngineState*>(error.get())) reported.back() += " (state)";
    };
    engine.BeginDoc();
    engine.SetCurrentPage(7);
    engine.RestoreEngineState(3);
    // The engine has no format for this graphic type.
    struct Unknown : TGraphic {
        int width() const override { return 1; }
        int height() const override { return 1; }
        std::unique_ptr<TGraphic> clone() const override { return std::make_unique<Unknown>(); }
    };
    EXPECT_EQ(engine.AddImage(Unknown{}), -1);
    EXPECT_EQ(engine.CurrentPage(), 1);
    EXPECT_EQ(reported, (std::vector<std::string>{"Invalid Page Number", "Not a valid Engine State identifier (state)",
                                                  "Unknown Graphics format"}));
    engine.EndDoc();
}

// The state saved by BeginDoc holds the defaults, pen width 1 and font size 10, and
// SaveEngineState returns the next index, 1. RestoreEngineState with no argument restores state 1:
// pen 5, and font 10 because the font was unchanged when it was saved.
TEST_F(LifecycleTest, EngineStatesSaveAndRestoreTheDrawingSettings) {
    engine.BeginDoc();  // saves state 0
    engine.Pen().Width = 5;
    EXPECT_EQ(engine.SaveEngineState(), 1);
    engine.Pen().Width = 9;
    engine.Font().Size = 30;
    engine.RestoreEngineState();
    EXPECT_EQ(engine.Pen().Width, 5);
    EXPECT_EQ(engine.Font().Size, 10);
    engine.RestoreEngineState(0);
    EXPECT_EQ(engine.Pen().Width, 1);
    // Index 2 was never saved and -2 is negative, so both throw. After ClearEngineStates no state
    // is left, so -1 throws as well.
    EXPECT_THROW(engine.RestoreEngineState(2), EInvalidEngineState);
    EXPECT_THROW(engine.RestoreEngineState(-2), EInvalidEngineState);
    engine.ClearEngineStates();
    EXPECT_THROW(engine.RestoreEngineState(-1), EInvalidEngineState);
    engine.Pen().Width = 7;
    // EndDoc restores the settings from BeginDoc even after the states were cleared.
    engine.EndDoc();  // still returns to the values at BeginDoc
    EXPECT_EQ(engine.Pen().Width, 1);
}

// A page change made mid-document applies to pages begun afterwards, as page 2 is landscape.
// Page() itself returns to its BeginDoc values at EndDoc.
TEST_F(LifecycleTest, ChangesToPageDuringTheDocumentAreUndoneAtEndDoc) {
    engine.BeginDoc();
    engine.Page().SetOrientation(poLandscape);
    engine.Page().SetLeftMargin(33);
    engine.NewPage();
    EXPECT_EQ(engine.CurrentPageSettings().Orientation(), poLandscape);
    engine.EndDoc();
    EXPECT_EQ(engine.Page().Orientation(), poPortrait);
    EXPECT_DOUBLE_EQ(engine.Page().LeftMargin(), 0);
}

// The dialog runs only because ShowSetupDialog is on. The first answer, mrCancel, leaves status
// esSetupCancelled and no document. The second call answers mrOk and opens one.
TEST_F(LifecycleTest, CancelledSetupDialogOpensNoDocument) {
    engine.Preferences().SetShowSetupDialog(true);
    int shown = 0;
    engine.SetupDialog = [&](TveCustomDocumentEngine&) { return ++shown == 1 ? mrCancel : mrOk; };
    engine.BeginDoc();
    EXPECT_FALSE(engine.DocumentOpen());
    EXPECT_EQ(engine.EngineStatus(), esSetupCancelled);
    engine.BeginDoc();
    EXPECT_TRUE(engine.DocumentOpen());
    engine.EndDoc();
}

// Only the last extension of the final path part is removed: the dot in the folder "a.b" stays,
// and "deck.v2.pdf" becomes "deck.v2". While a document is open, SetFileName is ignored.
TEST_F(LifecycleTest, FileNameDropsItsExtensionAndIsFixedWhileOpen) {
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\Out\\report.pdf", "C:\\Out\\report"},
        {"/tmp/a.b/report", "/tmp/a.b/report"},
        {"deck.v2.pdf", "deck.v2"},
    };
    for (const auto& [given, stored] : cases) {
        engine.SetFileName(given);
        EXPECT_EQ(engine.FileName(), stored);
    }
    engine.BeginDoc();
    engine.SetFileName("other.pdf");
    EXPECT_EQ(engine.FileName(), "deck.v2");
    engine.EndDoc();
}

// With OpenAfterCreate on, EndDoc passes the created file's path to opened once. The file is
// removed afterwards because it sits in the shared temporary folder.
TEST_F(LifecycleTest, OpenAfterCreateOpensTheFirstCreatedFile) {
    const std::string target = ::testing::TempDir() + "open_after_create.out";
    engine.outputName = target;
    engine.Preferences().SetOpenAfterCreate(true);
    engine.BeginDoc();
    engine.EndDoc();
    EXPECT_EQ(opened, std::vector<std::string>{target});
    std::remove(target.c_str());
}

}  // namespace
}  // namespace slidemint
