// SPDX-License-Identifier: GPL-2.0-or-later
// Right-to-left runs of a line put into drawing order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "pdf/text/bidi_reorder.hpp"

namespace slidemint {
namespace {

// Hebrew letters alef, bet, gimel, dalet.
#define A u"\u05D0"
#define B u"\u05D1"
#define G u"\u05D2"
#define D u"\u05D3"

// what names the case in failure messages and, reduced to letters and digits, in the test's name;
// line is in logical order and drawn is the expected drawing order.
struct ReorderCase {
    const char* what;
    std::u16string line;
    std::u16string drawn;
};

// Hebrew runs come out reversed while numbers keep their order together with their separators,
// percent and currency signs. For "brackets mirrored", reversing A ( B ) G gives G ) B ( A, and
// mirroring turns it back into G ( B ) A. Each letter macro joins its neighbouring u"" literals
// into one string.
const ReorderCase kCases[] = {
    {"Latin only, unchanged", u"Price (net): 12.50 $ [ok] <5%>", u"Price (net): 12.50 $ [ok] <5%>"},
    {"one Hebrew word inside Latin", u"abc " A B G u" def", u"abc " G B A u" def"},
    {"two Hebrew words", A B u" " G D, D G u" " B A},
    {"12.5 between Hebrew words", A B u" 12.5 " G D, D G u" 12.5 " B A},
    {"a closing percent", A B u" 50%", u"50% " B A},
    {"two separators in one number", A u" 1,234.5 " B, B u" 1,234.5 " A},
    {"a time", A u" 12:30 " B, B u" 12:30 " A},
    {"currency before a number", A B u" $12 " G D, D G u" $12 " B A},
    {"currency with no number", A u" $ " B, B u" $ " A},
    {"brackets mirrored", A u" (" B u") " G, G u" (" B u") " A},
    {"Latin after Hebrew", A B u" xy", B A u" xy"},
};

class ReorderBiDiLineTest : public ::testing::TestWithParam<ReorderCase> {};

TEST_P(ReorderBiDiLineTest, DrawsRightToLeftRunsReversedAndKeepsNumbersInOrder) {
    const ReorderCase& c = GetParam();
    // The expectations assume the default separators hold ',' and '.' inside numbers, ':' in times
    // and '$' as a currency sign.
    EXPECT_EQ(ReorderBiDiLine(c.line, TveNumberSeparators{}), c.drawn) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Lines, ReorderBiDiLineTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ReorderCase>& info) {
                             // Only letters and digits are kept, so "12.5 between Hebrew words"
                             // names the test 125betweenHebrewwords; two cases that reduce to the
                             // same name would make the instantiation fail.
                             std::string name;
                             for (const char* ch = info.param.what; *ch; ++ch)
                                 if (std::isalnum(static_cast<unsigned char>(*ch))) name += *ch;
                             return name;
                         });

// The same characters in some order, brackets counted as one kind.
std::u16string Multiset(std::u16string text) {
    // Closing brackets are folded into opening ones because mirroring may swap them; sorting then
    // removes the order.
    for (char16_t& ch : text) {
        if (ch == u')') ch = u'(';
        if (ch == u']') ch = u'[';
        if (ch == u'>') ch = u'<';
        if (ch == u'}') ch = u'{';
    }
    std::sort(text.begin(), text.end());
    return text;
}

// Only the characters are compared, not their order, for inputs such as a number ending in a dot,
// doubled currency signs and trailing blanks, where no drawing order is pinned down.
TEST(ReorderBiDiLineTest, NoCharacterIsEverLost) {
    const std::u16string lines[] = {
        A u" 12.",  A u" $",       A u" 12$",      u"12 " A u" %",     A u"1.2.3" B,    A u" (1) [2] {3}",
        A u" $$5",  A u" 5% 6%",   u"x " A u" 7 ", A u"%" B,           A u" 12. " B,    A u"  $ 9 " B u" ",
    };
    for (const std::u16string& line : lines)
        EXPECT_EQ(Multiset(ReorderBiDiLine(line, TveNumberSeparators{})), Multiset(line));
}

TEST(ReorderBiDiLineTest, SeparatorsAreTheLocalesOwn) {
    TveNumberSeparators german;
    german.Thousands = u'.';
    german.Decimal = u',';
    german.Currency = u"\u20AC";
    // With '.' as thousands and ',' as decimal separator, 1.234,5 stays one number, as 1,234.5
    // does with the defaults.
    EXPECT_EQ(ReorderBiDiLine(A u" 1.234,5 " B, german), B u" 1.234,5 " A);
    // A locale without a time separator does not hold "12:30" together.
    german.Time = 0;
    EXPECT_NE(ReorderBiDiLine(A u" 12:30 " B, german), B u" 12:30 " A);
}

}  // namespace
}  // namespace slidemint
