// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "drawing_support.hpp"

namespace slidemint {
namespace {

using testing::DrawingEngine;
using testing::FixedEnvironment;
using Lines = std::vector<std::u16string>;

class WordWrapTest : public FixedEnvironment {};

// Every character is 7 wide.
TEST_F(WordWrapTest, Cases) {
    struct Case {
        const char* name;
        Lines before;
        std::u16string text;
        double first;
        double following;
        Lines after;
        double widest;
    };
    const Case cases[] = {
        {"fits on one line", {}, u"hello world", 100, 100, {u"hello world"}, 77},
        {"second word wraps", {}, u"hello world", 70, 70, {u"hello ", u"world"}, 42},
        {"word wider than a line is cut", {}, u"abcdefghijklmnop", 35, 35, {u"abcde", u"fghij", u"klmno", u"p"}, 35},
        {"line breaks of every kind", {}, u"ab\r\ncd\nef", 100, 100, {u"ab\r\n", u"cd\r\n", u"ef"}, 14},
        {"trailing empty line removed", {}, u"ab\n", 100, 100, {u"ab\r\n"}, 14},
        {"empty line kept between breaks", {}, u"a\n\nb", 100, 100, {u"a\r\n", u"\r\n", u"b"}, 7},
        {"blanks stay with the word before", {}, u"a   b", 28, 28, {u"a   ", u"b"}, 28},
        {"narrower first line", {}, u"ab cdef gh", 21, 70, {u"ab ", u"cdef gh"}, 49},
        {"width zero does nothing", {u"x"}, u"abc", 0, 0, {u"x"}, 0},
        {"continues the last line", {u"ab "}, u"cd ef", 35, 35, {u"ab ", u"cd ef"}, 35},
        {"never continues after a break", {u"ab\r\n"}, u"cd", 35, 35, {u"ab\r\n", u"cd"}, 14},
        {"NUL ends a word and is dropped", {}, std::u16string(u"ab\0cd", 5), 100, 100, {u"abcd"}, 28},
        {"empty text adds nothing", {}, u"", 100, 100, {}, 0},
        {"surrogate pair never split", {}, u"a\U0001F600b", 14, 14, {u"a", u"\U0001F600", u"b"}, 14},
    };
    // One engine serves every case, and each case wraps onto its own copy of before. At 7 per
    // character the widths are easy to trace: "hello " is 42.
    DrawingEngine engine;
    for (const Case& c : cases) {
        Lines lines = c.before;
        // false leaves wrapping on. first is the room on the first line and following the room on
        // each later line. The result is the widest line measured, counting trailing blanks but
        // not line breaks, so "ab\r\n" gives 14.
        const double widest = engine.WrapText(c.text, lines, engine.Font(), false, c.first, c.following);
        EXPECT_EQ(lines, c.after) << c.name;
        EXPECT_EQ(widest, c.widest) << c.name;
    }
}

TEST_F(WordWrapTest, NoWrapMakesTheTextTheOnlyLine) {
    DrawingEngine engine;
    engine.Pen().Width = 3;
    Lines lines{u"old", u"lines"};
    // 7 characters + one blank + twice the pen width.
    EXPECT_EQ(engine.WrapText(u"abc def", lines, engine.Font(), true, 10, 10), 49 + 7 + 6);
    // With wrapping off, the old lines are replaced, not added to.
    EXPECT_EQ(lines, Lines{u"abc def"});
}

// An engine given no font layer measures with the system's fonts.
TEST_F(WordWrapTest, WithoutAFontLayerTheSystemsFontsMeasure) {
    DrawingEngine engine;
    engine.SetSystemFonts(nullptr);
    Lines lines;
    // Only a width above 1 is checked, as the real width depends on the system's fonts.
    EXPECT_GT(engine.WrapText(u"abc", lines, engine.Font(), true, 1000, 1000), 1.0);
    EXPECT_EQ(lines, Lines{u"abc"});
    // After measuring, the engine reports a system font set in use.
    EXPECT_NE(engine.SystemFontsInUse(), nullptr);
}

}  // namespace
}  // namespace slidemint
