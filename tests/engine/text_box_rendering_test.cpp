// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "drawing_support.hpp"

namespace slidemint {
namespace {

using testing::DrawingEngine;
using testing::FixedEnvironment;
using testing::narrow;

class TextBoxRenderingTest : public FixedEnvironment {
protected:
    // Renders one text box at (100, 100), 200 x 100, and returns its lines
    // as "text@x,y".
    std::vector<std::string> render(const std::u16string& text, TveHorizontalAlignment horz, TveVerticalAlignment vert,
                                    DrawingEngine& engine, double width = 200) {
        engine.BeginDoc();
        engine.TextBox(TveRect{100, 100, 100 + width, 200}, text, horz, vert);
        engine.EndDoc();
        std::vector<std::string> lines;
        for (const auto& text : engine.texts)
            lines.push_back(narrow(text.text) + "@" + std::to_string(int(text.x)) + "," + std::to_string(int(text.y)));
        return lines;
    }
};

TEST_F(TextBoxRenderingTest, LinesTakeTheirPlaceByAlignment) {
    struct Case {
        TveHorizontalAlignment horz;
        TveVerticalAlignment vert;
        std::vector<std::string> lines;
    };
    // "ab" is 14 wide, "cdef" 28; lines are 16 high; the box is 200 x 100.
    const Case cases[] = {
        {haLeft, vaTop, {"ab@100,100", "cdef@100,116"}},
        {haRight, vaTop, {"ab@286,100", "cdef@272,116"}},
        {haCenter, vaTop, {"ab@193,100", "cdef@186,116"}},
        {haLeft, vaCenter, {"ab@100,134", "cdef@100,150"}},
        {haLeft, vaBottom, {"ab@100,168", "cdef@100,184"}},
    };
    for (const Case& c : cases) {
        DrawingEngine engine;
        EXPECT_EQ(render(u"ab\ncdef", c.horz, c.vert, engine), c.lines) << c.horz << "/" << c.vert;
        ASSERT_EQ(engine.shapes, std::vector<std::string>{"rect 100,100,300,200 clear-pen filled"});
        EXPECT_EQ(engine.texts.front().item.Brush.Style, bsClear);
    }
}

// "a b c" (35 wide) in a box 70 wide takes five more blanks, two in the
// first gap and three in the second; the last line stays as it is.
TEST_F(TextBoxRenderingTest, JustifiedLinesAreWidenedWithBlanks) {
    DrawingEngine engine;
    EXPECT_EQ(render(u"a b c\nd", haJustify, vaTop, engine, 70),
              (std::vector<std::string>{"a   b    c@100,100", "d@100,116"}));
    EXPECT_TRUE(engine.texts[0].item.Justified);
    EXPECT_EQ(engine.texts[0].item.GapSpacing, (std::vector<double>{14, 21}));
    EXPECT_FALSE(engine.texts[1].item.Justified);
}

// Three blanks over two gaps: one, then two.
TEST_F(TextBoxRenderingTest, JustifyingALineWithoutGapsSpreadsItsCharacters) {
    DrawingEngine engine;
    EXPECT_EQ(render(u"abc\nd", haJustify, vaTop, engine, 42).front(), "a b  c@100,100");
}

// The frame's sides come first, then the background, then the lines inside
// the frame widths; only as many lines as fit are shown.
TEST_F(TextBoxRenderingTest, FrameBackgroundAndShownLines) {
    DrawingEngine engine;
    engine.Frame() = TveFrame{true, true, true, true, TveRect{5, 10, 5, 10}};
    engine.Brush().Style = bsClear;
    EXPECT_EQ(render(u"1\n2\n3\n4\n5\n6\n7", haLeft, vaTop, engine),
              (std::vector<std::string>{"1@105,110", "2@105,126", "3@105,142", "4@105,158", "5@105,174"}));
    EXPECT_EQ(engine.shapes, (std::vector<std::string>{"line 100,100-100,200", "line 100,100-300,100",
                                                       "line 300,100-300,200", "line 100,200-300,200",
                                                       "rect 100,100,300,200 clear-pen"}));
}

TEST_F(TextBoxRenderingTest, ItemsKeepTheBoxTextStyle) {
    DrawingEngine engine;
    engine.Font().Name = "Times New Roman";
    engine.TextEffects().TextRise = trSuperscript;
    engine.SetTextFlag(true);
    render(u"x", haLeft, vaTop, engine);
    ASSERT_EQ(engine.texts.size(), 1u);
    const TveTextItem& item = engine.texts.front().item;
    EXPECT_EQ(item.Font.Name, "Times New Roman");
    EXPECT_EQ(item.TextEffects.TextRise, trSuperscript);
    EXPECT_TRUE(item.TextFlag);
}

}  // namespace
}  // namespace slidemint
