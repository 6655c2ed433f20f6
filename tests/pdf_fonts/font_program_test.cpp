// SPDX-License-Identifier: GPL-2.0-or-later
// The bounds-checked TrueType readers: table directory, (3, 1) character
// map and glyph widths, on the installed Liberation Sans and on small
// hand-made programs, damaged ones included.

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "pdf/fonts/character_map.hpp"
#include "pdf/fonts/font_program_error.hpp"
#include "pdf/fonts/glyph_widths.hpp"
#include "pdf/fonts/true_type_reader.hpp"
#include "tests/pdf_fonts/sfnt_builder.hpp"

namespace slidemint {
namespace {

using namespace test_support;

TEST(CharacterMapTest, ReadsTheWindowsUnicodeMapOfARealProgram) {
    const Bytes program = ReadProgram(kLiberationSans);
    ASSERT_FALSE(program.empty());
    const CharacterMap map = ReadCharacterMap(program);
    // Glyph ids as fontTools lists them for Liberation Sans.
    EXPECT_EQ(map.find(u'A'), 36);
    EXPECT_EQ(map.find(u'a'), 68);
    EXPECT_EQ(map.find(u' '), 3);
    EXPECT_EQ(map.find(u'\u041F'), 976);
    EXPECT_FALSE(map.find(u'\u4E2D'));
    ASSERT_FALSE(map.empty());
    for (std::size_t i = 1; i < map.size(); ++i) ASSERT_LT(map.codes()[i - 1], map.codes()[i]);
    EXPECT_NE(map.codes().back(), u'\xFFFF');
}

TEST(CharacterMapTest, FollowsDeltasAndTheGlyphIdArray) {
    // Segment 1: 'A'..'C' by delta; segment 2: 'x'..'z' through the array
    // (an array entry of 0 stays glyph 0); the last segment ends at 0xFFFF.
    const Bytes cmap = Format4Cmap(
        {{0x41, 0x43, 10, 0}, {0x78, 0x7A, 100, 4}, {0xFFFF, 0xFFFF, 1, 0}}, U16s({5, 0, 7}));
    const CharacterMap map = ReadCharacterMap(BuildSfnt({{"cmap", cmap}}));
    const std::vector<char32_t> codes{U'A', U'B', U'C', U'x', U'y', U'z'};
    const std::vector<std::uint16_t> glyphs{0x4B, 0x4C, 0x4D, 105, 0, 107};
    EXPECT_EQ(map.codes(), codes);
    EXPECT_EQ(map.glyphs(), glyphs);
}

// A (3, 10) subtable of format 12 beside the (3, 1) one: its groups, with
// the characters beyond the Basic Multilingual Plane, are the map. A group
// that goes back is skipped; glyph ids stop at 65535.
TEST(CharacterMapTest, TheFullUnicodeMapIsReadBeforeTheBasicOne) {
    const Bytes basic = Format4Cmap({{0x41, 0x43, 10, 0}});
    Bytes full;
    PushU16(full, 12);
    PushU16(full, 0);
    PushU32(full, 16 + 12 * 4);
    PushU32(full, 0);
    PushU32(full, 4);
    for (const auto& [start, end, glyph] : std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>>{
             {0x41, 0x42, 5}, {0x20B9F, 0x20B9F, 9}, {0x41, 0x41, 3}, {0x20BA0, 0x20BA2, 0xFFFE}})
        for (const std::uint32_t value : {start, end, glyph}) PushU32(full, value);
    // Directory: (3, 1) then (3, 10); the basic subtable follows the header.
    const Bytes basicSubtable(basic.begin() + 12, basic.end());
    Bytes cmap = U16s({0, 2, 3, 1});
    PushU32(cmap, 20);
    cmap.insert(cmap.end(), {0, 3, 0, 10});
    PushU32(cmap, static_cast<std::uint32_t>(20 + basicSubtable.size()));
    cmap.insert(cmap.end(), basicSubtable.begin(), basicSubtable.end());
    cmap.insert(cmap.end(), full.begin(), full.end());

    const CharacterMap map = ReadCharacterMap(BuildSfnt({{"cmap", cmap}}));
    const std::vector<char32_t> codes{U'A', U'B', U'\U00020B9F', U'\U00020BA0', U'\U00020BA1'};
    const std::vector<std::uint16_t> glyphs{5, 6, 9, 0xFFFE, 0xFFFF};
    EXPECT_EQ(map.codes(), codes);
    EXPECT_EQ(map.glyphs(), glyphs);
    EXPECT_FALSE(map.find(U'C'));
}

TEST(CharacterMapTest, ProgramsWithoutAWindowsUnicodeMapGiveAnEmptyMap) {
    Bytes macOnly = Format4Cmap({{0x41, 0x43, 10, 0}});
    macOnly[5] = 0;  // platform 0 instead of 3
    EXPECT_TRUE(ReadCharacterMap(BuildSfnt({{"cmap", macOnly}})).empty());
    EXPECT_TRUE(ReadCharacterMap(BuildSfnt({{"head", Bytes(54, 0)}})).empty());
}

TEST(CharacterMapTest, DamagedProgramsGiveAClearErrorInsteadOfReadingBeyondThem) {
    const Bytes good = BuildSfnt({{"cmap", Format4Cmap({{0x41, 0x43, 10, 0}, {0x78, 0x7A, 0, 4}}, U16s({5, 6, 7}))}});
    struct Damage {
        const char* what;
        std::size_t at;
        std::uint8_t value;
    };
    const Damage damages[] = {
        {"table length beyond the end", 12 + 12, 0x7F},
        {"table offset beyond the end", 12 + 8, 0x7F},
        {"subtable offset beyond the table", 12 + 16 + 8, 0x7F},
        {"subtable length beyond the table", 12 + 16 + 12 + 2, 0x7F},
        {"idRangeOffset beyond the subtable", 12 + 16 + 12 + 30, 0x7F},
    };
    for (const Damage& damage : damages) {
        Bytes program = good;
        program.at(damage.at) = damage.value;
        EXPECT_THROW(ReadCharacterMap(program), EFontProgramError) << damage.what;
    }
    for (std::size_t length : {0, 3, 11, 20}) {
        EXPECT_THROW(ReadCharacterMap(Bytes(good.begin(), good.begin() + length)), EFontProgramError) << length;
    }
}

TEST(CharacterMapTest, SegmentsThatGoBackAreSkipped) {
    // A damaged map whose second segment repeats the first cannot grow the map.
    const Bytes cmap = Format4Cmap({{0x41, 0x43, 10, 0}, {0x41, 0x43, 20, 0}});
    EXPECT_EQ(ReadCharacterMap(BuildSfnt({{"cmap", cmap}})).size(), 3u);
}

TEST(GlyphWidthsTest, ScalesEachAdvanceToThousandthsOfAnEm) {
    const std::vector<int> widths = ReadGlyphWidths(ReadProgram(kLiberationSans));
    ASSERT_EQ(widths.size(), 2620u);  // numGlyphs = numberOfHMetrics
    EXPECT_EQ(widths[36], 1366 * 1000 / 2048);
    EXPECT_EQ(widths[3], 569 * 1000 / 2048);
}

TEST(GlyphWidthsTest, IncompleteProgramsGiveAClearError) {
    Bytes head(54, 0);
    Bytes hhea(36, 0);
    hhea[35] = 3;  // three metrics
    const Bytes hmtx = U16s({500, 0, 600, 0});
    EXPECT_THROW(ReadGlyphWidths(BuildSfnt({{"head", head}, {"hhea", hhea}, {"hmtx", hmtx}})), EFontProgramError);
    head[19] = 100;  // 100 units per em, but hmtx holds only two of the three metrics
    EXPECT_THROW(ReadGlyphWidths(BuildSfnt({{"head", head}, {"hhea", hhea}, {"hmtx", hmtx}})), EFontProgramError);
    hhea[35] = 2;
    EXPECT_EQ(ReadGlyphWidths(BuildSfnt({{"head", head}, {"hhea", hhea}, {"hmtx", hmtx}})),
              (std::vector<int>{5000, 6000}));
    // Four glyphs, two metrics: the glyphs after the last metric take its advance.
    EXPECT_EQ(ReadGlyphWidths(BuildSfnt({{"head", head}, {"hhea", hhea}, {"hmtx", hmtx}, {"maxp", U16s({1, 0, 4})}})),
              (std::vector<int>{5000, 6000, 6000, 6000}));
    EXPECT_THROW(ReadGlyphWidths(BuildSfnt({{"head", head}})), EFontProgramError);
}

TEST(TrueTypeTablesTest, MessagesNameTheDamage) {
    Bytes program = BuildSfnt({{"glyf", Bytes(8, 0)}});
    program[12 + 12] = 0x7F;
    try {
        TrueTypeTables tables(program);
        FAIL() << "no error";
    } catch (const EFontProgramError& error) {
        EXPECT_STREQ(error.what(), "Damaged font program: the table \"glyf\" lies beyond the end of the program");
    }
}

}  // namespace
}  // namespace slidemint
