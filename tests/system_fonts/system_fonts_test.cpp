// SPDX-License-Identifier: GPL-2.0-or-later
// The fontconfig + FreeType font layer against the fonts that
// scripts/install-deps.sh installs (Liberation, Carlito, Caladea, DejaVu).
// Expected numbers are the fonts' own table values (2048 units per em, as
// fontTools lists them), so a pixel height of 2048 gives font units.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "platform/fonts/code_page_ranges.hpp"
#include "platform/fonts/code_points.hpp"
#include "platform/fonts/font_face_lookup.hpp"
#include "platform/fonts/font_substitutes.hpp"
#include "platform/fonts/freetype_system_fonts.hpp"
#include "platform/fonts/system_fonts.hpp"
#include "tests/support/command_runner.hpp"
#include "tests/support/file_contents.hpp"

namespace slidemint {
namespace {

FontRequest Request(const std::string& family, int pixelHeight = 2048, bool bold = false, bool italic = false) {
    FontRequest request;
    request.family = family;
    request.pixelHeight = pixelHeight;
    request.bold = bold;
    request.italic = italic;
    return request;
}

SystemFonts& Fonts() { return *defaultSystemFonts(); }

TEST(SystemFontsTest, ResolvesDocumentFamiliesToInstalledOrMetricCompatibleFaces) {
    const struct { const char* requested; const char* resolved; } cases[] = {
        {"Arial", "Liberation Sans"},
        {"arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"Calibri", "Carlito"},
        {"Cambria", "Caladea"},
        {"dejavu SANS", "DejaVu Sans"},
        {"Liberation Serif", "Liberation Serif"},
    };
    for (const auto& c : cases) EXPECT_EQ(Fonts().resolvedFamily(Request(c.requested)), c.resolved) << c.requested;
    EXPECT_FALSE(Fonts().resolvedFamily(Request("No Such Family Anywhere")).empty());
}

// Fontconfig files Impact and three other display faces under "fantasy",
// and Debian's URW fonts make a Dingbats face that generic's first choice:
// where such a face is missing, its text must still get letters, from a
// sans face, both in our pages and in the office (which reads the file it
// is given). Faces that are installed keep themselves.
bool Installed(const std::string& family) {
    return test_support::RunCommand("fc-list " + test_support::ShellQuote(family) + " | grep -q .").exitCode == 0;
}

TEST(SystemFontsTest, MissingDisplayFacesGetASansFaceNotDingbats) {
    for (const char* face : {"Impact", "Copperplate Gothic Std", "Cooper Std", "Bauhaus Std"}) {
        if (Installed(face)) continue;
        EXPECT_EQ(Fonts().resolvedFamily(Request(face)), "DejaVu Sans") << face;
    }
    if (!Installed("D050000L")) std::cout << "[ NOTE     ] the URW Dingbats face is not installed\n";
}

TEST(SystemFontsTest, TheOfficesFontFileIsTheSystemsWithTheSansStandIns) {
    if (test_support::RunCommand("command -v fc-match >/dev/null").exitCode != 0)
        GTEST_SKIP() << "fc-match is not installed";
    const std::string text = FontConfigFileWithSubstitutes();
    if (text.empty()) GTEST_SKIP() << "fontconfig's own configuration file is not where its settings say";
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "slidemint-fonts-test.conf";
    std::ofstream(file) << text;
    const auto match = [&](const std::string& family) {
        return test_support::RunCommand("FONTCONFIG_FILE=" + test_support::ShellQuote(file.string()) +
                                        " fc-match -f '%{family[0]}' " + test_support::ShellQuote(family))
            .output;
    };
    if (!Installed("Impact")) {
        EXPECT_EQ(match("Impact"), "DejaVu Sans");
    }
    EXPECT_EQ(match("Arial"), "Liberation Sans");  // the system's own rules still hold
    EXPECT_EQ(match("Dingbats"), test_support::RunCommand("fc-match -f '%{family[0]}' Dingbats").output);
    std::filesystem::remove(file);

    // Without the system's file there is nothing to add to: no file at all,
    // rather than one that would leave the office without fonts.
    const char* before = std::getenv("FONTCONFIG_FILE");
    const std::string saved = before ? before : "";
    ::setenv("FONTCONFIG_FILE", "/nonexistent/fonts.conf", 1);
    EXPECT_EQ(FontConfigFileWithSubstitutes(), "");
    if (before) ::setenv("FONTCONFIG_FILE", saved.c_str(), 1);
    else ::unsetenv("FONTCONFIG_FILE");
}

TEST(CodePointsTest, CodePointsJoinSurrogatePairsAndKeepLoneSurrogates) {
    EXPECT_EQ(CodePointsOf(u"a\U00020B9Fb"), (std::vector<char32_t>{U'a', U'\U00020B9F', U'b'}));
    const std::u16string lone{u'x', char16_t(0xD842), u'y', char16_t(0xDF9F)};
    EXPECT_EQ(CodePointsOf(lone), (std::vector<char32_t>{U'x', 0xD842, U'y', 0xDF9F}));
}

TEST(SystemFontsTest, MeasuresEachAdvanceRoundedToWholePixelsAndSummed) {
    // Liberation Sans: A 1366, a 1139, blank 569 units of 2048.
    EXPECT_EQ(Fonts().measureText(u"Aa ", Request("Arial")).width, 1366 + 1139 + 569);
    // At 13 pixels: 8.67 → 9, 7.23 → 7, 3.61 → 4.
    EXPECT_EQ(Fonts().measureText(u"Aa ", Request("Arial", 13)).width, 20);
    EXPECT_EQ(Fonts().measureText(u"aaaa", Request("Arial", 13)).width, 28);  // 4 × 7, not round(28.9)
    // Height: usWinAscent 1854 + usWinDescent 434.
    EXPECT_EQ(Fonts().measureText(u"Aa ", Request("Arial")).height, 1854 + 434);
    // Cyrillic П is 1472 units in Liberation Sans.
    EXPECT_EQ(Fonts().measureText(u"\u041F", Request("Arial")).width, 1472);
}

TEST(SystemFontsTest, EmptyTextMeasuresOnePixelWideAndOneLineHigh) {
    const TextExtent extent = Fonts().measureText(u"", Request("Arial", 13));
    EXPECT_EQ(extent.width, 1);
    EXPECT_EQ(extent.height, Fonts().measureText(u" ", Request("Arial", 13)).height);
}

TEST(SystemFontsTest, TextMetricsComeFromTheFacesTables) {
    const FontTextMetrics arial = Fonts().textMetrics(Request("Arial"));
    EXPECT_EQ(arial.ascent, 1854);
    EXPECT_EQ(arial.descent, 434);
    EXPECT_EQ(arial.averageWidth, 1187);
    EXPECT_EQ(arial.maximumWidth, 2740);
    EXPECT_EQ(arial.weight, 400);
    EXPECT_TRUE(arial.variablePitch);
    EXPECT_TRUE(arial.trueType);
    EXPECT_EQ(arial.family, 0x20);  // swiss

    const FontTextMetrics courier = Fonts().textMetrics(Request("Courier New"));
    EXPECT_FALSE(courier.variablePitch);
    EXPECT_EQ(courier.family, 0x30);  // modern
    EXPECT_EQ(Fonts().textMetrics(Request("Times New Roman")).family, 0x10);  // roman
    EXPECT_EQ(Fonts().textMetrics(Request("Arial", 2048, true)).weight, 700);
    // Scaled and rounded at a screen size: 1854 × 13 / 2048 = 11.77.
    EXPECT_EQ(Fonts().textMetrics(Request("Arial", 13)).ascent, 12);
}

TEST(SystemFontsTest, OutlineMetricsComeFromPostAndOs2) {
    const FontOutlineMetrics boldItalic = Fonts().outlineMetrics(Request("Arial", 2048, true, true));
    EXPECT_EQ(boldItalic.italicAngleTenths, -120);
    EXPECT_EQ(boldItalic.underlinePosition, -2);
    EXPECT_EQ(boldItalic.underlineSize, 215);
    EXPECT_EQ(boldItalic.strikeoutSize, 102);
    EXPECT_EQ(boldItalic.strikeoutPosition, 530);
    EXPECT_EQ(Fonts().outlineMetrics(Request("Arial")).underlinePosition, -67);
}

TEST(SystemFontsTest, CharacterSetsFollowTheCodePageRanges) {
    // Liberation Sans: 0x600001BF = Latin 1, 2, Cyrillic, Greek, Turkish, Hebrew, Baltic, Vietnamese, Mac, OEM.
    const std::vector<std::uint8_t> expected{0, 238, 204, 161, 162, 177, 186, 163, 77, 255};
    EXPECT_EQ(Fonts().characterSets(Request("Arial")), expected);
    EXPECT_EQ(CharacterSetsOfCodePageRange(0x80000000u), std::vector<std::uint8_t>{2});
    EXPECT_EQ(CharacterSetsOfCodePageRange(0x00020004u), (std::vector<std::uint8_t>{204, 128}));
}

TEST(SystemFontsTest, FontProgramIsTheWholeFileOfASingleFace) {
    const std::filesystem::path file = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";
    const std::string bytes = test_support::ReadFile(file);
    ASSERT_FALSE(bytes.empty()) << file;
    const std::vector<std::uint8_t> program = Fonts().fontProgram(Request("Arial", 13, true));
    EXPECT_EQ(std::string(program.begin(), program.end()), bytes);
}

TEST(SystemFontsTest, OutlineFontsWithoutGlyfTablesHaveNoTrueTypeProgram) {
    FontRequest cjk = Request("Noto Sans CJK JP");
    if (Fonts().resolvedFamily(cjk) != "Noto Sans CJK JP") GTEST_SKIP() << "Noto Sans CJK is not installed";
    EXPECT_FALSE(Fonts().textMetrics(cjk).trueType);
    EXPECT_TRUE(Fonts().fontProgram(cjk).empty());
}

TEST(SystemFontsTest, ThreadsMayMeasureAtTheSameTime) {
    FreeTypeSystemFonts fonts;
    std::vector<std::thread> threads;
    std::vector<int> widths(4);
    const char* families[] = {"Arial", "Times New Roman", "Arial", "Calibri"};
    for (std::size_t t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) widths[t] = fonts.measureText(u"Aa ", Request(families[t])).width;
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(widths[0], 1366 + 1139 + 569);
    EXPECT_EQ(widths[2], widths[0]);
}

}  // namespace
}  // namespace slidemint

namespace slidemint {
namespace {

// The face file each family style is drawn and embedded from: the TrueType
// face of the same weight, width and slant, also where fontconfig's first
// choice is a Type 1 or CFF face (Nimbus Sans Narrow for Arial Narrow,
// Nimbus Sans for Helvetica).
TEST(FontFaceLookupTest, FamilyStylesFindTheTrueTypeFaceOfTheSameStyle) {
    const struct {
        const char* family;
        bool bold, italic;
        const char* file;
    } cases[] = {
        {"Arial Narrow", false, false, "LiberationSansNarrow-Regular.ttf"},
        {"Arial Narrow", true, false, "LiberationSansNarrow-Bold.ttf"},
        {"Arial Narrow", false, true, "LiberationSansNarrow-Italic.ttf"},
        {"Arial Narrow", true, true, "LiberationSansNarrow-BoldItalic.ttf"},
        {"Arial", true, false, "LiberationSans-Bold.ttf"},
        {"Helvetica", true, false, "LiberationSans-Bold.ttf"},
        {"Helvetica", false, true, "LiberationSans-Italic.ttf"},
        {"Times", true, false, "LiberationSerif-Bold.ttf"},
        {"Times New Roman", false, true, "LiberationSerif-Italic.ttf"},
        {"Courier", true, true, "LiberationMono-BoldItalic.ttf"},
        {"DejaVu Sans", true, false, "DejaVuSans-Bold.ttf"},
    };
    const FontFaceLookup lookup;
    for (const auto& c : cases) {
        const FontFaceLocation face = lookup.find(Request(c.family, 2048, c.bold, c.italic));
        EXPECT_EQ(std::filesystem::path(face.file).filename(), c.file)
            << c.family << (c.bold ? " bold" : "") << (c.italic ? " italic" : "") << ": " << face.file;
    }
}

}  // namespace
}  // namespace slidemint
