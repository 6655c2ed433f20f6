// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/pdf_format.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <limits>

namespace slidemint {
namespace {

TEST(FormatReal, WritesFourDecimalsWithAPoint) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1.0, "1.0000"},          {-12.5, "-12.5000"},  {595.27440, "595.2744"},
        {0.0, "0.0000"},          {-0.0, "0.0000"},     {-0.00001, "0.0000"},
        {0.00005, "0.0001"},      {1e9, "1000000000.0000"},
        {std::numeric_limits<double>::quiet_NaN(), "0.0000"},
        {std::numeric_limits<double>::infinity(), "0.0000"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatReal(c.value), c.text) << c.value;
}

// The digits std::to_chars gives with four decimals (exact rounding of the
// binary value), without a negative zero.
std::string ExactlyRounded(double value) {
    char digits[400];
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 4);
    std::string text(digits, result.ptr);
    return text == "-0.0000" ? "0.0000" : text;
}

TEST(FormatReal, RoundsLikeExactDecimalRoundingAlsoNearTies) {
    // Halves of the last digit (ties in decimal, rarely in binary) and the
    // values right beside them, over the range of page coordinates.
    for (long long i = -300000; i <= 300000; ++i) {
        for (const double value : {i / 20000.0, i * 0.00005, i / 3.0, std::nextafter(i / 20000.0, 1e9)}) {
            ASSERT_EQ(FormatReal(value), ExactlyRounded(value)) << std::hexfloat << value;
        }
    }
    for (const double value : {123456.78915, -99999.99995, 4.5e8, 2.5e-5, -1.5e-4, 1e15})
        EXPECT_EQ(FormatReal(value), ExactlyRounded(value)) << value;
}

TEST(RgbToText, PrintsEachChannelOverTwoHundredFiftyFive) {
    EXPECT_EQ(RgbToText(0x00FFFFFF), "1.0000 1.0000 1.0000");
    EXPECT_EQ(RgbToText(0x00000000), "0.0000 0.0000 0.0000");
    // 0x00BBGGRR: red 0xFF, green 0x80, blue 0x00
    EXPECT_EQ(RgbToText(0x000080FF), "1.0000 0.5020 0.0000");
}

TEST(StrToHex, UsesTwoUppercaseDigitsPerByte) {
    EXPECT_EQ(StrToHex(""), "");
    EXPECT_EQ(StrToHex(std::string("\x00\x0f\xab\xff", 4)), "000FABFF");
}

TEST(Utf16BeWithMark, PrefixesTheByteOrderMark) {
    EXPECT_EQ(StrToHex(Utf16BeWithMark(u"")), "FEFF");
    EXPECT_EQ(StrToHex(Utf16BeWithMark(u"A\u00e9\u20ac")), "FEFF004100E920AC");
}

TEST(EscapeLiteralString, EscapesSpecialBytesAndExpandsTabs) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"plain", "plain"},
        {"a(b)c\\", "a\\(b\\)c\\\\"},
        {"\r\n\b\f", "\\r\\n\\b\\f"},
        {"\tx", "        x"},              // tab at column 0 fills eight blanks
        {"abc\tx", "abc     x"},           // to the next stop at column 8
        {"abcdefgh\tx", "abcdefgh        x"},
        {"\b\tx", "\\b        x"},         // BS takes no column
        {"(\tx", "\\(       x"},           // an escape takes one column
    };
    for (const auto& c : cases) EXPECT_EQ(EscapeLiteralString(c.in), c.out) << c.in;
}

TEST(EscapeBinaryString, GivesEveryByteBackTabsIncluded) {
    // Encrypted bytes: a tab must come back as a tab, not as blanks.
    EXPECT_EQ(EscapeBinaryString(std::string("\t/C\t(\x00\\", 7)), std::string("\\t/C\\t\\(\x00\\\\", 11));
    EXPECT_EQ(EscapeBinaryString("plain\r"), "plain\\r");
}

TEST(ObjectRef, IsNumberGenerationZeroAndR) { EXPECT_EQ(ObjectRef(12), "12 0 R"); }

}  // namespace
}  // namespace slidemint
