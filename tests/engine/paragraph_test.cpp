// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "drawing_support.hpp"

namespace slidemint {
namespace {

using testing::DrawingEngine;
using testing::FixedEnvironment;
using testing::narrow;

class ParagraphTest : public FixedEnvironment {};

std::u16string numberedLines(int count) {
    std::u16string text;
    for (int i = 1; i <= count; ++i) text += u"l" + std::u16string(1, u'0' + char16_t(i % 10)) + u"\n";
    return text;
}

// The page body is 800 high and lines 16: two lines fit below y 760, the
// other three continue at the top of a new page.
TEST_F(ParagraphTest, LinesThatDoNotFitContinueOnTheNextPage) {
    DrawingEngine engine;
    engine.BeginDoc();
    engine.TextFormatting().SpaceBefore = 760;
    engine.BeginPara();
    // The return value is the height left on the last page: three lines at the top of page 2 use
    // 48, and 800 - 48 = 752.
    EXPECT_EQ(engine.AddParagraphText(numberedLines(5)), 800 - 3 * 16);
    engine.EndPara();
    EXPECT_EQ(engine.PageCount(), 2);
    engine.TextFormatting().SpaceBefore = 0;
    engine.BeginPara();
    engine.AddParagraphText(u"after");
    engine.EndPara();
    engine.EndDoc();

    // Each part of a paragraph is recorded with its page, so the split paragraph accounts for two
    // entries.
    ASSERT_EQ(engine.paragraphs.size(), 3u);
    const auto& [firstPage, first] = engine.paragraphs[0];
    EXPECT_EQ(firstPage, 1);
    EXPECT_EQ(first.Y, 760);
    EXPECT_EQ(first.Height, 32);
    EXPECT_EQ(first.Lines.size(), 2u);
    EXPECT_TRUE(first.ContinuesOnNextPage);
    const auto& [secondPage, second] = engine.paragraphs[1];
    EXPECT_EQ(secondPage, 2);
    EXPECT_EQ(second.Y, 0);
    EXPECT_EQ(second.Lines.size(), 3u);
    EXPECT_FALSE(second.ContinuesOnNextPage);
    // The next paragraph starts below the continuation.
    EXPECT_EQ(engine.paragraphs[2].second.Y, 48);

    std::vector<std::string> rendered;
    for (const auto& text : engine.texts)
        rendered.push_back(std::to_string(text.page) + ":" + narrow(text.text) + "@" + std::to_string(int(text.y)));
    EXPECT_EQ(rendered, (std::vector<std::string>{"1:l1@760", "1:l2@776", "2:l3@0", "2:l4@16", "2:l5@32",
                                                  "2:after@48"}));
}

// Top and bottom margins of 100 leave a 600-high body, and every page part starts at y 100. The
// return value 600 - 416 = 184 is the room left on page 3.
TEST_F(ParagraphTest, ALongParagraphFillsWholePages) {
    DrawingEngine engine;
    engine.Page().SetTopMargin(100);
    engine.Page().SetBottomMargin(100);
    engine.BeginDoc();
    engine.BeginPara();
    // 600 / 16 = 37 lines a page: 37 + 37 + 26.
    EXPECT_EQ(engine.AddParagraphText(numberedLines(100)), 600 - 26 * 16);
    engine.EndPara();
    engine.EndDoc();
    ASSERT_EQ(engine.paragraphs.size(), 3u);
    const std::size_t expected[] = {37, 37, 26};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(engine.paragraphs[i].first, int(i) + 1);
        EXPECT_EQ(engine.paragraphs[i].second.Y, 100);
        EXPECT_EQ(engine.paragraphs[i].second.Lines.size(), expected[i]);
    }
}

// Width is the body width less both indents, 970. Lines are 16 high times 1.5, so 24 each and 48
// for two.
TEST_F(ParagraphTest, IndentsAlignmentAndLineSpacing) {
    DrawingEngine engine;
    engine.BeginDoc();
    engine.TextFormatting().LeftIndent = 10;
    engine.TextFormatting().RightIndent = 20;
    engine.TextFormatting().LineSpacing = 1.5;
    engine.TextFormatting().Alignment = paRight;
    engine.TextFormatting().Border.DrawBottom = true;
    engine.BeginPara();
    engine.AddParagraphText(u"ab\ncdef");
    engine.EndPara();
    engine.EndDoc();
    ASSERT_EQ(engine.paragraphs.size(), 1u);
    EXPECT_EQ(engine.paragraphs[0].second.Width, 970);
    EXPECT_EQ(engine.paragraphs[0].second.Height, 48);
    ASSERT_EQ(engine.texts.size(), 2u);
    // Right alignment places each line at left indent + width - text width. The texts measure 14
    // and 28 here.
    EXPECT_EQ(engine.texts[0].x, 10 + 970 - 14);
    EXPECT_EQ(engine.texts[1].x, 10 + 970 - 28);
    EXPECT_EQ(engine.texts[1].y, 24);
    // The bottom border runs along the paragraph's lower edge, y 48, from the left indent 10 to 10
    // + 970.
    EXPECT_EQ(engine.shapes, std::vector<std::string>{"line 10,48-980,48"});
}

// A band repeats on every page, so its paragraphs keep all their lines.
TEST_F(ParagraphTest, ParagraphsInABandDoNotContinue) {
    DrawingEngine engine;
    engine.Page().SetHeaderHeight(40);
    engine.BeginDoc();
    engine.BeginHeader();
    engine.BeginPara();
    engine.AddParagraphText(numberedLines(5));
    engine.EndPara();
    engine.EndHeader();
    // Text in the header adds no page.
    EXPECT_EQ(engine.PageCount(), 1);
    engine.EndDoc();
    ASSERT_EQ(engine.paragraphs.size(), 1u);
    EXPECT_EQ(engine.paragraphs[0].second.Lines.size(), 5u);
}

// An open paragraph or table ends with its document, unrecorded.
TEST_F(ParagraphTest, OpenParagraphsAndTablesEndWithTheDocument) {
    DrawingEngine engine;
    engine.BeginDoc();
    engine.BeginPara();
    engine.AddParagraphText(u"never recorded");
    engine.BeginTable(1, 0, 0);
    engine.NewRow(10);
    engine.EndDoc();
    EXPECT_TRUE(engine.paragraphs.empty());
    EXPECT_TRUE(engine.tables.empty());
    // The earlier EndDoc closed the paragraph and the table, so a fresh document has neither open
    // and both calls return -1.
    engine.BeginDoc();
    EXPECT_EQ(engine.AddParagraphText(u"x"), -1);
    EXPECT_EQ(engine.NewRow(10), -1);
    engine.EndDoc();
}

// Without BeginPara, text is refused with -1 and EndPara records nothing.
TEST_F(ParagraphTest, NothingWithoutAnOpenParagraph) {
    DrawingEngine engine;
    engine.BeginDoc();
    EXPECT_EQ(engine.AddParagraphText(u"lost"), -1);
    engine.EndPara();
    EXPECT_TRUE(engine.recorded().empty());
    engine.TextFormatting().SpaceBefore = 900;  // below the area
    // SpaceBefore of 900 starts the paragraph below the 800-high body, so no line fits and the
    // call returns -1.
    engine.BeginPara();
    EXPECT_EQ(engine.AddParagraphText(u"lost"), -1);
    engine.EndDoc();
}

}  // namespace
}  // namespace slidemint
