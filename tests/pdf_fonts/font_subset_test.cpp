// SPDX-License-Identifier: GPL-2.0-or-later
// Subsets of the installed Liberation Sans, checked with fontTools (a
// TrueType library we did not write): the program parses, holds the ten
// kept tables and the outlines of exactly the used glyphs, glyph 0 and
// composite components.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "pdf/fonts/font_program_error.hpp"
#include "pdf/fonts/font_subset.hpp"
#include "tests/pdf_fonts/sfnt_builder.hpp"
#include "tests/support/command_runner.hpp"

namespace slidemint {
namespace {

using namespace test_support;

// Prints the table tags, then the ids of the glyphs that have outlines, then
// whether the whole-program checksum adjustment is right.
constexpr const char* kInspectScript = R"(
import sys
from fontTools.ttLib import TTFont
data = open(sys.argv[1], 'rb').read()
font = TTFont(sys.argv[1])
print(' '.join(sorted(font.reader.keys())))
glyf = font['glyf']
print(' '.join(str(i) for i, name in enumerate(font.getGlyphOrder()) if glyf[name].numberOfContours != 0))
words = sum(int.from_bytes(data[i:i + 4].ljust(4, b'\0'), 'big') for i in range(0, len(data), 4))
print('checksum', 'ok' if words % 2**32 == 0xB1B0AFBA else 'bad')
)";

std::string Inspect(const Bytes& program) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("slidemint_font_subset_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path font = dir / "subset.ttf";
    std::ofstream(font, std::ios::binary).write(reinterpret_cast<const char*>(program.data()),
                                                 static_cast<std::streamsize>(program.size()));
    const CommandResult result = RunCommand(ShellQuote(SLIDEMINT_FONTTOOLS_PYTHON) + " -I -c " +
                                            ShellQuote(kInspectScript) + " " + ShellQuote(font.string()));
    std::filesystem::remove_all(dir);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return result.output;
}

bool HaveFontTools() {
    return RunCommand(ShellQuote(SLIDEMINT_FONTTOOLS_PYTHON) + " -c 'import fontTools'").exitCode == 0;
}

TEST(FontSubsetTest, KeepsTheTenTablesAndExactlyTheUsedGlyphs) {
    if (!HaveFontTools()) GTEST_SKIP() << "python3-fonttools is not installed (scripts/install-deps.sh)";
    const Bytes whole = ReadProgram(kLiberationSans);
    // A 36, a 68, Ä 134 (made of A 36 and the diaeresis 2338), blank 3.
    const Bytes subset = BuildSubset(whole, {36, 68, 134, 3});
    EXPECT_LT(subset.size(), whole.size() / 4);
    EXPECT_EQ(Inspect(subset),
              "cmap cvt  fpgm glyf head hhea hmtx loca maxp prep\n"
              "0 36 68 134 2338\n"
              "checksum ok\n");
}

TEST(FontSubsetTest, AnEmptySelectionKeepsOnlyTheMissingGlyph) {
    if (!HaveFontTools()) GTEST_SKIP() << "python3-fonttools is not installed (scripts/install-deps.sh)";
    EXPECT_EQ(Inspect(BuildSubset(ReadProgram(kLiberationSans), {})),
              "cmap cvt  fpgm glyf head hhea hmtx loca maxp prep\n"
              "0\n"
              "checksum ok\n");
}

TEST(FontSubsetTest, GlyphsOfCharactersTakesEachCharactersFirstPair) {
    CharacterMap map;
    map.add(u'A', 5);
    map.add(u'B', 6);
    map.add(u'A', 9);
    EXPECT_EQ(GlyphsOfCharacters(map, {u'A', u'Z'}), std::set<std::uint16_t>{5});
}

// A tiny program with the ten tables: three glyphs, short loca offsets.
std::map<std::string, Bytes> TinyTables() {
    Bytes head(54, 0);
    head[19] = 100;  // 100 units per em, indexToLocFormat 0 (short)
    Bytes maxp = U16s({1, 0, 3});
    Bytes glyf(24, 0);
    glyf[1] = 1;   // glyph 0: one contour
    glyf[9] = 1;   // glyph 1: one contour
    glyf[17] = 1;  // glyph 2: one contour
    return {{"cmap", Format4Cmap({{0x41, 0x42, 0xFFC0, 0}})}, {"cvt ", Bytes(4, 0)}, {"fpgm", Bytes(4, 0)},
            {"glyf", glyf}, {"head", head}, {"hhea", Bytes(36, 0)}, {"hmtx", Bytes(12, 0)},
            {"loca", U16s({0, 4, 8, 12})}, {"maxp", maxp}, {"prep", Bytes(4, 0)}};
}

TEST(FontSubsetTest, ProgramsItCannotReduceAreEmbeddedWhole) {
    std::map<std::string, Bytes> noPrep = TinyTables();
    noPrep.erase("prep");
    const Bytes withoutPrep = BuildSfnt(noPrep);
    EXPECT_EQ(BuildSubset(withoutPrep, {1}), withoutPrep);

    // A collection whose only member is the tiny program.
    const Bytes member = BuildSfnt(TinyTables());
    Bytes collection = U16s({0x7474, 0x6366, 1, 0, 0, 1, 0, 16});
    Bytes shifted = member;
    for (std::size_t i = 0; i < 10; ++i) {  // table offsets count from the collection's start
        const std::size_t at = 12 + 16 * i + 8;
        const std::uint32_t offset = (shifted[at + 2] << 8 | shifted[at + 3]) + 16;
        shifted[at + 2] = static_cast<std::uint8_t>(offset >> 8);
        shifted[at + 3] = static_cast<std::uint8_t>(offset);
    }
    collection.insert(collection.end(), shifted.begin(), shifted.end());
    EXPECT_EQ(BuildSubset(collection, {1}), collection);

    // Nothing to save: every glyph is used.
    EXPECT_EQ(BuildSubset(member, {1, 2}), member);
}

TEST(FontSubsetTest, DamagedOutlineTablesGiveAClearError) {
    std::map<std::string, Bytes> pastGlyf = TinyTables();
    pastGlyf["loca"] = U16s({0, 4, 200, 12});
    EXPECT_THROW(BuildSubset(BuildSfnt(pastGlyf), {1}), EFontProgramError);

    std::map<std::string, Bytes> shortLoca = TinyTables();
    shortLoca["loca"] = U16s({0, 4});
    EXPECT_THROW(BuildSubset(BuildSfnt(shortLoca), {2}), EFontProgramError);

    std::map<std::string, Bytes> badComponent = TinyTables();
    Bytes& glyf = badComponent["glyf"];
    glyf[8] = 0xFF;  // glyph 1 becomes composite ...
    glyf[9] = 0xFF;
    badComponent["glyf"].insert(glyf.end(), {0, 0, 0, 0x63});  // ... but runs out before its component
    EXPECT_THROW(BuildSubset(BuildSfnt(badComponent), {1}), EFontProgramError);
}

}  // namespace
}  // namespace slidemint
