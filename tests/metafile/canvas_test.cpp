// SPDX-License-Identifier: GPL-2.0-or-later
// The page canvas: drawing calls land in a metafile that the page plays
// into its items when it is closed.

#include <gmock/gmock.h>

#include "tests/metafile/metafile_fixture.hpp"

namespace slidemint::testing {
namespace {

// Shares MetafileTest's open document, so every expected position below is offset by that
// document's drawing area.
class CanvasTest : public MetafileTest {};

// Canvas calls are only recorded while the page is open; EndDoc closes the page, and the render
// log then shows one entry for each kind of drawing.
TEST_F(CanvasTest, PageDrawingBecomesItemsWhenThePageCloses) {
    TveCanvas& canvas = *engine.Canvas();
    canvas.MoveTo(10, 20);
    canvas.LineTo(30, 40);
    canvas.Brush.Style = bsClear;
    canvas.Rectangle(50, 50, 90, 70);
    canvas.Font.Name = "Arial";
    canvas.TextOut(100, 100, u"Hi");
    Bitmap picture(2, 2, PixelFormat::Bgr24);
    picture.fill(0x0000FF);
    canvas.Draw(200, 200, picture);
    EXPECT_TRUE(engine.items().empty());  // nothing before the page closes
    engine.logEvents();
    engine.EndDoc();
    // The line's ends are shifted by the drawing area: with a corner at (30, 20), this would read
    // "RenderLine 40,40-60,60".
    const std::string line = "RenderLine " + std::to_string(int(area.Left) + 10) + "," + std::to_string(int(area.Top) + 20) +
                             "-" + std::to_string(int(area.Left) + 30) + "," + std::to_string(int(area.Top) + 40);
    // IsSupersetOf ignores order and any other log entries, so only these four calls are required.
    EXPECT_THAT(engine.log, ::testing::IsSupersetOf({line, std::string("RenderRectangle filled"),
                                                     std::string("RenderText"), std::string("RenderImage 0")}));
    ASSERT_EQ(engine.images.size(), 1u);
    // The image keeps the bitmap's own 2-pixel width and sits 200 to the right of the area's left
    // edge.
    EXPECT_EQ(engine.images[0].X, area.Left + 200);
    EXPECT_EQ(engine.images[0].Width, 2);
}

// FakeFonts treats only Symbol as a symbol face and measures 10 pixels per character, so the two
// characters get advances of 10 each.
TEST_F(CanvasTest, TextCarriesMeasuredAdvancesAndItsFont) {
    TveCanvas& canvas = *engine.Canvas();
    canvas.Font.Name = "Symbol";
    canvas.Font.Size = 12;
    canvas.Font.Style = {fsBold};
    canvas.Font.Color = 0x00FF00;
    canvas.TextOut(5, 5, u"ab");
    // NewPage closes the drawn page, which plays its metafile into items; they are then read back
    // on page 1.
    engine.NewPage();
    engine.SetCurrentPage(1);
    const auto texts = engine.itemsOf<TveTextItem>();
    ASSERT_EQ(texts.size(), 1u);
    // The Symbol face's codes a and b are alpha and beta, drawn in a face
    // that has them.
    EXPECT_EQ(texts[0]->Lines.front(), u"\u03B1\u03B2");
    // The face is replaced, while size, style and colour carry over from the canvas font.
    EXPECT_EQ(texts[0]->Font.Name, "DejaVu Sans");
    EXPECT_EQ(texts[0]->Font.Size, 12);
    EXPECT_TRUE(texts[0]->Font.Style.contains(fsBold));
    EXPECT_EQ(texts[0]->Font.Color, 0x00FF00u);
    EXPECT_EQ(texts[0]->CharAdvances, (std::vector<double>{10, 10}));
    EXPECT_EQ(texts[0]->X, area.Left + 5);
    EXPECT_EQ(texts[0]->Y, area.Top + 5);
}

// With no font layer there is nothing to measure with, so the text stays as written and carries no
// advances.
TEST_F(CanvasTest, TextWithoutAFontLayerHasNoAdvances) {
    engine.Canvas()->Fonts = nullptr;
    engine.Canvas()->TextOut(5, 5, u"ab");
    engine.NewPage();
    engine.SetCurrentPage(1);
    const auto texts = engine.itemsOf<TveTextItem>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Lines.front(), u"ab");
    EXPECT_TRUE(texts[0]->CharAdvances.empty());
}

// Closing a page that nothing was drawn on must not leave any item behind.
TEST_F(CanvasTest, EmptyCanvasAddsNothing) {
    engine.NewPage();
    engine.SetCurrentPage(1);
    EXPECT_TRUE(engine.items().empty());
}

}  // namespace
}  // namespace slidemint::testing
