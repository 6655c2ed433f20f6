// The bounds-checked TrueType readers: table directory, (3, 1) character
// map and glyph widths, on the installed Liberation Sans and on small
// hand-made programs, damaged ones included.

#include <gtest/gtest.h>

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
    const std::vector<char16_t> codes{u'A', u'B', u'C', u'x', u'y', u'z'};
    const std::vector<std::uint16_t> glyphs{0x4B, 0x4C, 0x4D, 105, 0, 107};
    EXPECT_EQ(map.codes(), codes);
    EXPECT_EQ(map.glyphs(), glyphs);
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
