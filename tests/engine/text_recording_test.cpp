// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "drawing_support.hpp"

namespace slidemint {
namespace {

using testing::DrawingEngine;
using testing::FixedEnvironment;
using testing::narrow;

class TextRecordingTest : public FixedEnvironment {};

TEST_F(TextRecordingTest, AnchorMustLieInsideTheArea) {
    DrawingEngine engine;
    engine.Page().SetLeftMargin(50);
    engine.Page().SetRightMargin(100);
    engine.Page().SetTopMargin(20);
    engine.BeginDoc();
    ASSERT_EQ(engine.DrawingArea(), (TveRect{50, 20, 900, 800}));
    // Each of these three anchors falls on or past an edge. 850 + 50 = 900 is the right edge
    // itself, and 780 + 20 = 800 is the bottom edge, so an anchor exactly on the right or bottom
    // edge counts as outside. -0.001 + 50 lies just left of 50.
    engine.TextOut(850, 0, u"at the right edge");
    engine.TextOut(0, 780, u"at the bottom edge");
    engine.TextOut(-0.001, 0, u"left of the area");
    EXPECT_TRUE(engine.recorded().empty());
    // 849.999 + 50 = 899.999 is just short of the right edge, so this one call is recorded, with
    // its anchor stored as a page position.
    engine.TextOut(849.999, 0, u"just inside");
    ASSERT_EQ(engine.recorded().size(), 1u);
    const auto& item = engine.recordedAt<TveTextItem>(0);
    EXPECT_DOUBLE_EQ(item.X, 899.999);
    EXPECT_EQ(item.Y, 20);
    EXPECT_EQ(item.Lines, std::vector<std::u16string>{u"just inside"});
    engine.EndDoc();
}

TEST_F(TextRecordingTest, ItemsKeepCopiesOfTheStateAtRecording) {
    DrawingEngine engine;
    engine.BeginDoc();
    engine.Font().Name = "Courier New";
    engine.Brush().Color = TColor{0x0000FF};
    engine.TextEffects().TextRenderMode = trmStroke;
    // 450 is read back as 90, a full turn less, and the call returns 1; -30 below returns 0 and is
    // read back unchanged, so a negative angle is not turned into a positive one.
    EXPECT_EQ(engine.SetTextAngle(450), 1);
    EXPECT_EQ(engine.TextAngle(), 90);
    engine.SetTextFlag(true);
    engine.TextOut(10, 10, u"first");
    EXPECT_EQ(engine.SetTextAngle(-30), 0);
    EXPECT_EQ(engine.TextAngle(), -30);
    engine.Font().Name = "Arial";
    engine.TextOut(10, 10, u"second");
    // The font was renamed to Arial before the second call, yet the first item still holds Courier
    // New, so each item keeps the font, brush, effects, angle and flag as they stood when it was
    // recorded.
    const auto& first = engine.recordedAt<TveTextItem>(0);
    EXPECT_EQ(first.Font.Name, "Courier New");
    EXPECT_EQ(first.Brush.Color, TColor{0x0000FF});
    EXPECT_EQ(first.TextEffects.TextRenderMode, trmStroke);
    EXPECT_EQ(first.Angle, 90);
    EXPECT_TRUE(first.TextFlag);
    // Plain TextOut leaves Clipped false; TextRect in the next test sets it.
    EXPECT_FALSE(first.Clipped);
    EXPECT_EQ(engine.recordedAt<TveTextItem>(1).Angle, -30);
    EXPECT_EQ(engine.recordedAt<TveTextItem>(1).Font.Name, "Arial");
    engine.EndDoc();
}

// The clip rectangle is a page position like the anchor.
TEST_F(TextRecordingTest, TextRectClipsToTheRectangleOnThePage) {
    DrawingEngine engine;
    engine.Page().SetLeftMargin(50);
    engine.Page().SetTopMargin(20);
    engine.BeginDoc();
    engine.TextRect(TveRect{0, 0, 100, 30}, 5, 5, u"clipped");
    const auto& item = engine.recordedAt<TveTextItem>(0);
    // Rectangle and anchor move by the same margins: the clip corner 0, 0 becomes 50, 20 and the
    // anchor 5 becomes 55.
    EXPECT_TRUE(item.Clipped);
    EXPECT_EQ(item.ClipRect, (TveRect{50, 20, 150, 50}));
    EXPECT_EQ(item.X, 55);
    engine.EndDoc();
}

TEST_F(TextRecordingTest, TextOutPerCharStepsByTheTextHeightAlongTheAngle) {
    struct Case {
        int angle;
        int direction;
        std::vector<TvePoint> anchors;
    };
    // Each anchor lies one text height, 16, from the one before along the angle. Direction 1 steps
    // forward and 0 steps back, so at angle 0 X runs 100, 116, 132 or 100, 84, 68; at 90 the step
    // is added to Y.
    const Case cases[] = {
        {0, 1, {{100, 100}, {116, 100}, {132, 100}}},
        {0, 0, {{100, 100}, {84, 100}, {68, 100}}},
        {90, 1, {{100, 100}, {100, 116}, {100, 132}}},
    };
    for (const Case& c : cases) {
        DrawingEngine engine;
        engine.BeginDoc();
        engine.SetTextAngle(c.angle);
        engine.TextOutPerChar(u"abc", c.direction, 100, 100);
        ASSERT_EQ(engine.recorded().size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            const auto& item = engine.recordedAt<TveTextItem>(i);
            EXPECT_NEAR(item.X, c.anchors[i].X, 1e-9) << c.angle << " " << i;
            EXPECT_NEAR(item.Y, c.anchors[i].Y, 1e-9) << c.angle << " " << i;
            // Each item holds a single character of the text, in order.
            EXPECT_EQ(item.Lines.front(), std::u16string(1, u"abc"[i]));
        }
        engine.EndDoc();
    }
}

TEST_F(TextRecordingTest, FormattedTextOutRunsFollowEachOther) {
    DrawingEngine engine;
    engine.Page().SetLeftMargin(10);
    engine.BeginDoc();
    engine.FormattedTextOut(5, 50, u"a<B>bb</b>c");
    ASSERT_EQ(engine.recorded().size(), 3u);
    const std::u16string texts[] = {u"a", u"bb", u"c"};
    // 15 is the anchor 5 plus the left margin 10. Each run then starts where the last one ended,
    // at 7 per character: 15 + 7 = 22 and 22 + 14 = 36, so the bold run measures as wide as plain
    // text.
    const double xs[] = {15, 22, 36};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& item = engine.recordedAt<TveTextItem>(i);
        EXPECT_EQ(item.Lines.front(), texts[i]);
        EXPECT_EQ(item.X, xs[i]);
        EXPECT_EQ(item.Y, 50);
        // Only the run between the tags is bold, and a closing </b> ends a <B> opened in the other
        // case.
        EXPECT_EQ(item.Font.Style.contains(fsBold), i == 1);
    }
    // The bold that the tag switched on is not left on the engine's font after the call.
    EXPECT_FALSE(engine.Font().Style.contains(fsBold));
    engine.EndDoc();
}

TEST_F(TextRecordingTest, FormattedTextOutTagsAndEscapes) {
    struct Case {
        const char16_t* text;
        std::vector<std::string> runs;  // "*" marks an italic run
    };
    // A slash makes the next character literal, so "//" gives "/" and "/<" keeps "<I>" as text;
    // before an ordinary letter the slash is just dropped. Unknown tags and an unclosed "<b" stay
    // in the text, and tags match in either case. Only italic is marked in these runs, so the
    // underlined "b" shows plain.
    const Case cases[] = {
        {u"x//y/<I>z", {"x/y<I>z"}},
        {u"a/b", {"ab"}},
        {u"<I>open", {"*open"}},
        {u"<q>kept</q> <b", {"<q>kept</q> <b"}},
        {u"<i>a</I><u>b</U>", {"*a", "b"}},
    };
    for (const Case& c : cases) {
        DrawingEngine engine;
        engine.BeginDoc();
        engine.FormattedTextOut(0, 0, c.text);
        std::vector<std::string> runs;
        for (const auto& item : engine.recorded()) {
            const auto& text = dynamic_cast<const TveTextItem&>(*item);
            runs.push_back((text.Font.Style.contains(fsItalic) ? "*" : "") + narrow(text.Lines.front()));
        }
        EXPECT_EQ(runs, c.runs) << narrow(c.text);
        // Whatever the tags switched on, the engine's font has no style left afterwards.
        EXPECT_TRUE(engine.Font().Style.empty()) << narrow(c.text);
        engine.EndDoc();
    }
}

// The position is converted once, at the input resolution (192 on a 96
// PPI screen halves it); run widths are engine units.
TEST_F(TextRecordingTest, FormattedTextOutConvertsThePositionOnce) {
    DrawingEngine engine;
    engine.InputXRes = 192;
    engine.InputYRes = 192;
    engine.BeginDoc();
    engine.FormattedTextOut(20, 40, u"ab<u>c");
    ASSERT_EQ(engine.recorded().size(), 2u);
    EXPECT_EQ(engine.recordedAt<TveTextItem>(0).X, 10);
    EXPECT_EQ(engine.recordedAt<TveTextItem>(0).Y, 20);
    // The second run starts at the converted 10 plus the width of "ab", 14, so the width is added
    // as it is, not halved.
    EXPECT_EQ(engine.recordedAt<TveTextItem>(1).X, 24);
    EXPECT_EQ(engine.MeasurementUnit(), muPixels);
    engine.EndDoc();
}

// A style that the caller had set stays after a closing tag switched it
// off; one that a tag switched on is switched off at the end.
TEST_F(TextRecordingTest, FormattedTextOutRestoresOnlyWhatItsTagsSwitchedOn) {
    DrawingEngine engine;
    engine.BeginDoc();
    engine.Font().Style.include(fsUnderline);
    // Underline was on before the call and no tag touches it; bold comes only through the tag.
    engine.FormattedTextOut(0, 0, u"<B>x");
    EXPECT_FALSE(engine.Font().Style.contains(fsBold));
    EXPECT_TRUE(engine.Font().Style.contains(fsUnderline));
    engine.EndDoc();
}

TEST_F(TextRecordingTest, TextBoxWrapsInsideTheFrameAndClampsToTheArea) {
    DrawingEngine engine;
    engine.Page().SetRightMargin(100);
    engine.BeginDoc();
    engine.Frame().Widths = TveRect{5, 3, 5, 3};
    engine.Pen().Color = TColor{0xFF0000};
    // This box runs past the area's right edge 900 and bottom 800, so it is cut to them: width 900
    // - 850 = 50 and height 800 - 10 = 790, while X stays 850.
    engine.TextBox(TveRect{850, 10, 950, 990}, u"aaaa bbbb cccc dddd", haRight, vaCenter);
    // An anchor at 900 lies on the right edge, so this box is not recorded at all.
    engine.TextBox(TveRect{900, 10, 950, 100}, u"anchor outside", haLeft, vaTop);
    ASSERT_EQ(engine.recorded().size(), 1u);
    const auto& box = engine.recordedAt<TveTextBoxItem>(0);
    EXPECT_EQ(box.X, 850);
    EXPECT_EQ(box.Width, 50);
    EXPECT_EQ(box.Height, 790);
    EXPECT_EQ(box.HorzAlign, haRight);
    EXPECT_EQ(box.VertAlign, vaCenter);
    // The item keeps the pen and the frame as they were set before the call.
    EXPECT_EQ(box.Pen.Color, TColor{0xFF0000});
    EXPECT_EQ(box.Frame.Widths, (TveRect{5, 3, 5, 3}));
    // 40 wide inside the frame: five characters per line.
    EXPECT_EQ(box.Lines, (std::vector<std::u16string>{u"aaaa ", u"bbbb ", u"cccc ", u"dddd"}));
    engine.EndDoc();
}

// 12 points at 96 pixels per inch are 16 pixels.
TEST_F(TextRecordingTest, DrawingFontsBecomeFontLayerRequests) {
    TFont font;
    font.Name = "Courier New";
    font.Size = 12;
    font.Style = TFontStyles{fsBold, fsItalic, fsUnderline};
    font.Pitch = fpFixed;
    font.Charset = SYMBOL_CHARSET;
    // The font's underline style has no counterpart set here, so the request is expected to equal
    // this one without it.
    FontRequest expected;
    expected.family = "Courier New";
    expected.bold = true;
    expected.italic = true;
    expected.characterSet = SYMBOL_CHARSET;
    expected.pitch = FontPitchRequest::Fixed;
    expected.pixelHeight = 16;
    EXPECT_EQ(FontRequestOf(font), expected);
}

}  // namespace
}  // namespace slidemint
