// SPDX-License-Identifier: GPL-2.0-or-later
// The small texts and tables of the font objects: /W runs, the ToUnicode
// CMap, character sets and code pages, and the standard font names.

#include <gtest/gtest.h>

#include "pdf/fonts/character_sets.hpp"
#include "pdf/fonts/cid_width_runs.hpp"
#include "pdf/fonts/standard_fonts.hpp"
#include "pdf/fonts/to_unicode_cmap.hpp"

namespace slidemint {
namespace {

// Glyph 0 never appears in the runs, so an empty or one-width list gives "". Each run is "first
// last width", and the last id always gets its own triple even when its width equals the run
// before it: widths 1000, 500, 500, 600, 600, 600 give 1-2 at 500, then 3-4 at 600, then 5 alone
// at 600.
TEST(CIDWidthRunsTest, GroupsEqualWidthsAndGivesTheLastIdItsOwnTriple) {
    const struct { std::vector<int> widths; const char* runs; } cases[] = {
        {{}, ""},
        {{1000}, ""},
        {{1000, 500}, "1 1 500 "},
        {{1000, 500, 500, 600, 600, 600}, "1 2 500 3 4 600 5 5 600 "},
        {{1000, 5, 5, 5}, "1 2 5 3 3 5 "},
        {{1000, 5, 6, 7}, "1 1 5 2 2 6 3 3 7 "},
    };
    for (const auto& c : cases) EXPECT_EQ(CIDWidthRuns(c.widths), c.runs) << c.runs;
}

// Returns the text from `first` through the first `last` after it, with both markers included.
// When `first` is missing, it returns a marker string instead, so a failing EXPECT_EQ shows what
// was missing.
std::string Between(const std::string& text, const std::string& first, const std::string& last) {
    const std::size_t begin = text.find(first);
    if (begin == std::string::npos) return "(no " + first + ")";
    const std::size_t end = text.find(last, begin);
    return text.substr(begin, end + last.size() - begin);
}

// Glyphs 36 to 38 (0x24 to 0x26) carry consecutive characters A to C, so they become one bfrange
// starting at <0041>. Glyphs 0xFE and 0xFF do the same. Glyph 0x100 has a different high byte, so
// it falls out of the range and becomes a single entry.
TEST(ToUnicodeCMapTest, MapsGlyphIdsToUtf16WithRangesAndSingles) {
    CharacterMap map;
    for (char16_t c = u'A'; c <= u'C'; ++c) map.add(c, static_cast<std::uint16_t>(c - u'A' + 36));
    map.add(u'z', 100);
    map.add(u'\u00A0', 3);   // a second character of glyph 3 ...
    map.add(u' ', 3);        // ... the first one wins
    map.add(u'\u041F', 0xFE);
    map.add(u'\u0420', 0xFF);
    map.add(u'\u0421', 0x100);  // the range may not run into the next high byte
    map.add(u'q', 0);           // glyph 0 is never mapped
    const std::string cmap = ToUnicodeCMap(map);
    // rfind with position 0 checks only for a match at the start, so this asserts the header
    // begins the text.
    EXPECT_EQ(cmap.rfind("%!PS-Adobe-3.0 Resource-CMap\r\n", 0), 0u);
    EXPECT_EQ(Between(cmap, "1 begincodespacerange", "endcodespacerange"),
              "1 begincodespacerange\r\n<0000> <FFFF>\r\nendcodespacerange");
    EXPECT_EQ(Between(cmap, "beginbfrange", "endbfrange"),
              "beginbfrange\r\n<0024> <0026> <0041>\r\n<00FE> <00FF> <041F>\r\nendbfrange");
    // The count 3 covers glyphs 3, 0x64 and 0x100, listed in glyph order. The second character of
    // glyph 3 and the glyph 0 entry add nothing.
    EXPECT_EQ(Between(cmap, "3 beginbfchar", "endbfchar"),
              "3 beginbfchar\r\n<0003> <00A0>\r\n<0064> <007A>\r\n<0100> <0421>\r\nendbfchar");
    EXPECT_EQ(cmap.find("begincidrange"), std::string::npos);
    const std::string end = "endcmap\r\nCMapName currentdict /CMap defineresource pop\r\nend\r\nend\r\n\r\n"
                            "%%EndResource\r\n%%EOF\r\n";
    EXPECT_EQ(cmap.substr(cmap.size() - end.size()), end);
}

// An empty map gives no CMap text at all, not an empty CMap.
TEST(ToUnicodeCMapTest, BlocksHoldAtMostAHundredEntriesAndAnEmptyMapGivesNothing) {
    EXPECT_EQ(ToUnicodeCMap(CharacterMap()), "");
    CharacterMap map;
    // Characters step by 2 while glyph ids step by 1, so no two entries can form a range and all
    // 150 become bfchar entries.
    for (int i = 0; i < 150; ++i) map.add(static_cast<char16_t>(0x4E00 + 2 * i), static_cast<std::uint16_t>(1 + i));
    const std::string cmap = ToUnicodeCMap(map);
    EXPECT_NE(cmap.find("100 beginbfchar\r\n<0001> <4E00>\r\n"), std::string::npos);
    // The 101st entry starts the second block: i = 100 gives glyph 101 = 0x65 and character 0x4E00
    // + 200 = 0x4EC8. Blocks are separated by a blank line.
    EXPECT_NE(cmap.find("endbfchar\r\n\r\n50 beginbfchar\r\n<0065> <4EC8>\r\n"), std::string::npos);
}

// A character beyond the Basic Multilingual Plane is shown as its UTF-16
// surrogate pair; a range of them steps the low surrogate.
TEST(ToUnicodeCMapTest, CharactersBeyondThePlaneBecomeSurrogatePairs) {
    CharacterMap map;
    map.add(U'\U00020B9F', 7);
    // 0x1D400 - 0x10000 = 0xD400, giving high surrogate 0xD800 + 0x35 = D835 and low surrogate
    // 0xDC00 + 0 = DC00. Glyphs 8 and 9 follow each other, so they form a range.
    map.add(U'\U0001D400', 8);
    map.add(U'\U0001D401', 9);
    const std::string cmap = ToUnicodeCMap(map);
    EXPECT_EQ(Between(cmap, "beginbfrange", "endbfrange"), "beginbfrange\r\n<0008> <0009> <D835DC00>\r\nendbfrange");
    EXPECT_EQ(Between(cmap, "1 beginbfchar", "endbfchar"), "1 beginbfchar\r\n<0007> <D842DF9F>\r\nendbfchar");
}

TEST(CharacterSetTest, SystemSetsAndCodePages) {
    const struct { int codePage; std::uint8_t set; } systems[] = {
        {874, 222}, {932, 128}, {936, 134}, {949, 129}, {950, 136}, {1250, 238}, {1251, 204},
        {1253, 161}, {1254, 162}, {1255, 177}, {1256, 178}, {1257, 186}, {1258, 163}, {1361, 130},
        {1252, 0}, {437, 0},
    };
    for (const auto& c : systems) {
        EXPECT_EQ(SystemCharacterSet(c.codePage), c.set) << c.codePage;
        // With 1252 as the fallback, set 0 maps back to 1252. Code page 437 therefore does not
        // come back as itself.
        EXPECT_EQ(CodePageOfCharacterSet(c.set, 1252), c.codePage == 437 ? 1252 : c.codePage) << c.codePage;
    }
    // Sets 1 and 2 return whatever fallback code page is passed in.
    EXPECT_EQ(CodePageOfCharacterSet(1, 1251), 1251);
    EXPECT_EQ(CodePageOfCharacterSet(2, 1250), 1250);
    EXPECT_EQ(CodePageNumber("CP1252"), 1252);
    EXPECT_EQ(CodePageNumber("windows-1251"), 1251);
    // A name that is not a numbered code page gives 0.
    EXPECT_EQ(CodePageNumber("UTF-8"), 0);
    // Set 1 counts as simple under code page 1252 but not under 1251. Set 204 does not count as
    // simple under 1252.
    EXPECT_TRUE(IsSimpleFontCharacterSet(0, 1251));
    EXPECT_TRUE(IsSimpleFontCharacterSet(2, 1251));
    EXPECT_TRUE(IsSimpleFontCharacterSet(1, 1252));
    EXPECT_FALSE(IsSimpleFontCharacterSet(1, 1251));
    EXPECT_FALSE(IsSimpleFontCharacterSet(204, 1252));
}

// Known names map to their standard face: Wingdings in set 2 becomes ZapfDingbats. Otherwise the
// family byte decides: 0x10 gives Times and 0x20 gives Helvetica, with bold and italic added.
// Other names are kept with blanks dropped, and parentheses and # are written as #-hex escapes.
TEST(StandardFontTest, PicksByOwnNameCharacterSetFamilyPitchStyleAndWeight) {
    const struct { StandardFontChoice choice; const char* name; } cases[] = {
        {{"Courier-Bold", 0, 1252, 0x20, false, false, 400}, "Courier-Bold"},
        {{"Wingdings", 2, 1252, 0x50, false, false, 400}, "ZapfDingbats"},
        {{"Foreign", 204, 1251, 0x20, false, false, 400}, "Symbol"},
        {{"MS Sans Serif", 0, 1252, 0x20, false, false, 400}, "Helvetica"},
        {{"MS Sans Serif", 0, 1252, 0x20, false, true, 700}, "Helvetica-BoldOblique"},
        {{"MS Sans Serif", 204, 1252, 0x20, false, false, 700}, "Helvetica-Bold"},
        {{"Serif", 0, 1252, 0x10, false, true, 400}, "Times-Italic"},
        {{"Modern", 0, 1252, 0x30, true, false, 400}, "Helvetica"},  // modern carries the 0x20 bit
        {{"Terminal", 0, 1252, 0x00, true, false, 700}, "Courier-Bold"},
        {{"Script", 0, 1252, 0x40, false, false, 400}, "Script"},
        {{"Arial Narrow", 0, 1252, 0x00, false, false, 400}, "ArialNarrow"},  // a name holds no blank
        {{"A (B)#1", 0, 1252, 0x40, false, false, 400}, "A#28B#29#231"},
        {{"Lucida Console", 0, 1252, 0x00, true, false, 400}, "Courier"},
        // a plain standard face asked for in bold or italic: its styled member
        {{"Helvetica", 0, 1252, 0x20, false, false, 700}, "Helvetica-Bold"},
        {{"Helvetica", 0, 1252, 0x20, false, true, 400}, "Helvetica-Oblique"},
        {{"Times-Roman", 0, 1252, 0x10, false, true, 700}, "Times-BoldItalic"},
        {{"Courier", 0, 1252, 0x30, true, false, 700}, "Courier-Bold"},
        {{"Helvetica", 0, 1252, 0x20, false, false, 400}, "Helvetica"},
        {{"Courier-Bold", 0, 1252, 0x30, true, true, 700}, "Courier-Bold"},  // already styled: as named
    };
    for (const auto& c : cases) EXPECT_EQ(StandardBaseFontName(c.choice), c.name) << c.choice.name;
    // Index 13 is the last of the fourteen standard names.
    EXPECT_EQ(StandardFontNames()[13], "ZapfDingbats");
}

TEST(StandardFontTest, StyledNamesDropBlanksAndAddTheStyle) {
    EXPECT_EQ(StyledBaseFontName("Times New Roman", true, true), "TimesNewRoman,BoldItalic");
    EXPECT_EQ(StyledBaseFontName("Arial", false, true), "Arial,Italic");
    EXPECT_EQ(StyledBaseFontName("Arial", true, false), "Arial,Bold");
    EXPECT_EQ(StyledBaseFontName("Arial", false, false), "Arial");
    // Symbol gets no style suffix even when bold is asked for.
    EXPECT_EQ(StyledBaseFontName("Symbol", true, false), "Symbol");
}

}  // namespace
}  // namespace slidemint
