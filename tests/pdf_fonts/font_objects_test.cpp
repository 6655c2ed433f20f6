// SPDX-License-Identifier: GPL-2.0-or-later
// Fonts as the writer makes them: measuring, the font list, character
// encoding, and the texts of the four font forms, byte for byte.

#include <gtest/gtest.h>

#include "pdf/fonts/font_dictionaries.hpp"
#include "pdf/fonts/font_list.hpp"
#include "pdf/fonts/font_objects.hpp"
#include "pdf/fonts/font_program_error.hpp"
#include "pdf/fonts/subset_tag.hpp"
#include "pdf/fonts/to_unicode_cmap.hpp"
#include "tests/pdf_fonts/fake_system_fonts.hpp"
#include "pdf/fonts/true_type_reader.hpp"
#include "tests/pdf_fonts/sfnt_builder.hpp"

#include <algorithm>
#include <regex>
#include <set>

namespace slidemint {
namespace {

using test_support::FakeSystemFonts;

// 96 pixels per inch and Windows code page 1252; later tests swap in 1250 and 1251 to change the
// outcome.
const FontEnvironment kEnvironment{96, 1252};

// Size is in points and defaults to 10; bold and italic become style flags, while underline and
// colour are left to the callers.
TFont Font(const std::string& name, std::uint8_t charset = 0, bool bold = false, bool italic = false,
           int size = 10) {
    TFont font;
    font.Name = name;
    font.Charset = charset;
    font.Size = size;
    if (bold) font.Style.include(fsBold);
    if (italic) font.Style.include(fsItalic);
    return font;
}

// A swiss TrueType face measured at 1333 pixels (1000 points at 96 PPI).
FakeSystemFonts SwissTrueType() {
    FakeSystemFonts fonts;
    fonts.metrics.ascent = 1207;       // div 96 = 12 → 864
    fonts.metrics.descent = 282;       // → -144
    fonts.metrics.averageWidth = 813;  // → 576
    fonts.metrics.maximumWidth = 1777; // → 1296
    fonts.metrics.weight = 700;
    fonts.metrics.family = 0x20;
    fonts.metrics.trueType = true;
    fonts.outline = {-120, 66, 343, 143, -89};
    fonts.advance = 667;               // × 72 / 96 = 500.25 → 500
    return fonts;
}

// Builds the 224-entry /Widths array for codes 32 to 255. For example, Widths(500) is "[500 500 …
// 500]". Passing changedIndex replaces that one entry with changedValue.
std::string Widths(int value, int changedIndex = -1, int changedValue = 0) {
    std::string text = "[";
    // The separator goes before every entry except the first, so there is no space after "[" or
    // before "]".
    for (int i = 0; i < 224; ++i) text += (i ? " " : "") + std::to_string(i == changedIndex ? changedValue : value);
    return text + "]";
}

TEST(PDFFontTest, MeasuresAtAThousandPointsInThousandthsOfAnEm) {
    FakeSystemFonts fonts = SwissTrueType();
    fonts.advances[u'A'] = 963;  // 722.25 → 722
    const TvePDFFont font(Font("Arial", 0, true, true, 1000), false, 7, fonts, kEnvironment);
    const TvePDFFontInfo& info = font.info();
    // 1000 points at 96 pixels per inch is 1000 × 96 / 72 = 1333.33, requested as 1333 pixels.
    EXPECT_EQ(fonts.requests.front().pixelHeight, 1333);
    EXPECT_EQ(info.ObjectNumber, 7);
    EXPECT_EQ(info.Kind, TvePDFFontKind::TrueType);
    // Widths start at code 32, so 'A' (65) is entry 33.
    EXPECT_EQ(info.Widths[65 - 32], 722);
    // Entry 0 is the blank, which has no advance of its own and takes the default 667, i.e. 500.
    EXPECT_EQ(info.Widths[0], 500);
    // These are PDF descriptor flags: 32 is nonsymbolic and 64 italic; bold sets no flag.
    EXPECT_EQ(info.Flags, 32 + 64);
    EXPECT_EQ((std::vector<int>{info.Ascent, info.Descent, info.CapHeight, info.AvgWidth, info.MaxWidth}),
              (std::vector<int>{864, -144, 864, 576, 1296}));
    // Bottom, right and top repeat the descent, maximum width and ascent; the left edge is
    // expected at -250.
    EXPECT_EQ((std::vector<int>{info.FontBBox.Left, info.FontBBox.Bottom, info.FontBBox.Right, info.FontBBox.Top}),
              (std::vector<int>{-250, -144, 1296, 864}));
    EXPECT_EQ(info.ItalicAngle, -12);
    EXPECT_EQ(info.StemV, 78);
    // Outline metrics in points at the font's own size (here 1000): pixels × 0.75.
    EXPECT_EQ((std::vector<int>{info.StrikeoutThickness, info.StrikeoutPosition, info.UnderlineThickness,
                                info.UnderlinePosition}),
              (std::vector<int>{50, 257, 107, -67 - 1}));
    // Bold and italic are appended to the face name after a comma.
    EXPECT_EQ(font.baseFontName(), "Arial,BoldItalic");
    EXPECT_EQ(font.form(), TvePDFFontForm::TrueType);
}

// The fake reports a non-TrueType face of weight 400, so the font becomes the standard Helvetica,
// not its bold variant, with StemV 0.
TEST(PDFFontTest, ABitmapFontBecomesAStandardType1FontWithItsMeasuredWidths) {
    FakeSystemFonts fonts = SwissTrueType();
    fonts.metrics.trueType = false;
    fonts.metrics.weight = 400;
    const TvePDFFont font(Font("MS Sans Serif"), true, 7, fonts, kEnvironment);
    EXPECT_EQ(font.info().Kind, TvePDFFontKind::StandardFont);
    EXPECT_EQ(font.form(), TvePDFFontForm::Type1);
    EXPECT_EQ(font.baseFontName(), "Helvetica");
    EXPECT_EQ(font.info().StemV, 0);
    // Resource index 2 gives /F2 and 9 is the descriptor's object number. Every width is the
    // measured 500 from the fake's default advance.
    EXPECT_EQ(Type1FontDictionary(font, 2, "WinAnsiEncoding", 9).Body(),
              "/Type /Font/Subtype /Type1/Name /F2/BaseFont /Helvetica/Encoding /WinAnsiEncoding/FirstChar 32"
              "/LastChar 255/Widths " + Widths(500) + "/FontDescriptor 9 0 R\r\n");
    EXPECT_EQ(Type1FontDescriptor(font).Body(),
              "/Type /FontDescriptor/FontName /Helvetica/Flags 32/FontBBox[-250 -144 1296 864]/Ascent 864"
              "/Descent -144/CapHeight 864/AvgWidth 576/MaxWidth 1296/StemH 0/StemV 0\r\n");
}

// Character set 204 is not among {0, 238}, so that face falls back to bare Type 1, while charset 1
// stays TrueType. Once a program is present, charset 1 is a TrueType font under code page 1250 but
// a standard font under 1251.
TEST(PDFFontTest, ACharacterSetTheFaceLacksIsNotTrueType) {
    FakeSystemFonts fonts = SwissTrueType();
    fonts.sets = {0, 238};
    EXPECT_EQ(TvePDFFont(Font("Arial", 204), false, 7, fonts, kEnvironment).form(), TvePDFFontForm::BareType1);
    EXPECT_EQ(TvePDFFont(Font("Arial", 1), false, 7, fonts, kEnvironment).form(), TvePDFFontForm::TrueType);
    fonts.program = test_support::ReadProgram(test_support::kLiberationSans);
    const FontEnvironment polish{96, 1250};
    EXPECT_EQ(TvePDFFont(Font("Arial", 1), false, 7, fonts, polish).info().Kind, TvePDFFontKind::TrueType);
    const FontEnvironment russian{96, 1251};
    EXPECT_EQ(TvePDFFont(Font("Arial", 1), false, 7, fonts, russian).info().Kind, TvePDFFontKind::StandardFont);
}

// A cmap that cannot be read demotes the font to bare Type 1. The weight of 700 picks
// Helvetica-Bold, and damageReport names the face and the broken table.
TEST(PDFFontTest, ADamagedProgramFallsBackToAStandardFontWithAReport) {
    FakeSystemFonts fonts = SwissTrueType();
    fonts.sets = {0, 204};
    fonts.program = test_support::BuildSfnt({{"cmap", test_support::Format4Cmap({{0x41, 0x43, 10, 0}})}});
    fonts.program[12 + 12] = 0x7F;  // the cmap table runs past the end
    const TvePDFFont font(Font("Arial", 204), false, 7, fonts, kEnvironment);
    EXPECT_EQ(font.form(), TvePDFFontForm::BareType1);
    EXPECT_EQ(font.baseFontName(), "Helvetica-Bold");
    EXPECT_EQ(font.damageReport(),
              "Damaged font program of \"Arial\": the table \"cmap\" lies beyond the end of the program");
}

// The list shares an entry across size, colour and underline, but bold, italic, character set and
// the exact spelling of the name each make a new one. Indices follow first lookup order.
TEST(FontListTest, SizeAndColourShareAFontBoldAndCharacterSetDoNot) {
    FakeSystemFonts fonts = SwissTrueType();
    int counter = 10;
    // Each new entry takes the next number from the counter, so entries 0 to 4 get objects 10 to
    // 14.
    FontList list(fonts, kEnvironment, TveTTFontEmbedding::etfNone, [&] { return counter++; });
    TFont red = Font("Arial", 0, false, false, 24);
    red.Color = 0x0000FF;
    TFont underlined = Font("Arial");
    underlined.Style.include(fsUnderline);
    EXPECT_EQ(list.FindFont(Font("Arial")), 0);
    EXPECT_EQ(list.FindFont(red), 0);
    EXPECT_EQ(list.FindFont(underlined), 0);
    EXPECT_EQ(list.FindFont(Font("Arial", 0, true)), 1);
    EXPECT_EQ(list.FindFont(Font("Arial", 0, false, true)), 2);
    EXPECT_EQ(list.FindFont(Font("Arial", 204)), 3);
    // Name matching is case-sensitive: "arial" is a fifth font.
    EXPECT_EQ(list.FindFont(Font("arial")), 4);
    // A repeated lookup returns the existing index and does not grow the list.
    EXPECT_EQ(list.FindFont(Font("Arial", 0, true)), 1);
    EXPECT_EQ(list.size(), 5u);
    // Each entry is "/F<index> <object> 0 R " with a trailing space, in index order.
    EXPECT_EQ(list.ResourceEntries(), "/F0 10 0 R /F1 11 0 R /F2 12 0 R /F3 13 0 R /F4 14 0 R ");
    // With embedding off, a font made by the list is not a subset.
    EXPECT_FALSE(list[0].subset());
}

TEST(FontTextsTest, ArialBoldItalicIsASimpleTrueTypeFont) {
    FakeSystemFonts fonts = SwissTrueType();
    fonts.program = test_support::ReadProgram(test_support::kLiberationSans);
    // The list's generator always returns 7, so the font dictionary keeps 7 and the other numbers
    // come from the local counter.
    FontList list(fonts, kEnvironment, TveTTFontEmbedding::etfSubset, [] { return 7; });
    TvePDFFont& font = list[static_cast<std::size_t>(list.FindFont(Font("Arial", 0, true, true)))];
    // Fields are encoding, embedding, excluded names and a last flag. With it true the program
    // stream is compressed and its length gets its own object.
    const FontWriteSettings settings{TvePDFFontEncoding::feWinAnsiEncoding, TveTTFontEmbedding::etfSubset, {}, true};
    int next = 8;
    // A simple embedded font draws three numbers in order: descriptor, font file, then the font
    // file's length object.
    const FontObjectNumbers numbers = AllocateFontObjectNumbers(font, settings, [&] { return next++; });
    EXPECT_EQ((std::vector<int>{numbers.font, numbers.descriptor, numbers.fontFile, numbers.fontFileLength}),
              (std::vector<int>{7, 8, 9, 10}));
    ASSERT_TRUE(HasSubsetTag(font, settings));
    const std::string tag = SubsetTag(font);
    // The tag is prefixed directly to "Arial,BoldItalic", and a space separates the name from
    // /Encoding.
    EXPECT_EQ(TrueTypeFontDictionary(font, 0, FontEncodingName(settings.encoding), true, numbers.descriptor).Body(),
              "/Type /Font/Subtype /TrueType/Name /F0/BaseFont /" + tag + "Arial,BoldItalic /Encoding /WinAnsiEncoding"
              "/FirstChar 32/LastChar 255/Widths " + Widths(500) + "/FontDescriptor 8 0 R\r\n");
    // Flags 96 is nonsymbolic plus italic. MissingWidth repeats MaxWidth, StemH equals StemV, and
    // /FontFile2 points to object 9.
    EXPECT_EQ(TrueTypeFontDescriptor(font, true, numbers.fontFile).Body(),
              "/Type /FontDescriptor/FontName /" + tag + "Arial,BoldItalic /Flags 96/FontBBox[-250 -144 1296 864]"
              "/Ascent 864/Descent -144/CapHeight 864/AvgWidth 576/MaxWidth 1296/MissingWidth 1296/StemH 78"
              "/StemV 78/ItalicAngle -12/FontFile2 9 0 R\r\n");
    // /Length1 is the uncompressed program size; /Length is the indirect reference passed in,
    // since the compressed size is known only after writing.
    EXPECT_EQ(FontFileStreamDictionary(5000, "10 0 R", true).Body(), "/Length1 5000/Length\r\n10 0 R/Filter/FlateDecode");
}

// For a fixed-pitch face only the blank is measured: its 800 pixels become 600 points, which fills
// every width and MaxWidth. Flags 1 + 2 + 32 are fixed pitch, serif and nonsymbolic.
TEST(FontTextsTest, AFixedPitchFontWithoutSubsettingKeepsWidthsOf600AndMaxWidthOfItsBlank) {
    FakeSystemFonts fonts = SwissTrueType();
    fonts.metrics.variablePitch = false;
    fonts.metrics.family = 0x30;
    fonts.advances[u' '] = 800;  // 600 points
    // A default advance of 1000 would give 750; the expected 600 shows the widths come from the
    // blank.
    fonts.advance = 1000;
    const TvePDFFont font(Font("Courier New"), false, 7, fonts, kEnvironment);
    EXPECT_EQ(font.info().MaxWidth, 600);
    EXPECT_EQ(font.info().Flags, 1 + 2 + 32);
    EXPECT_EQ(fonts.requests.size(), 1u);  // only the blank was measured
    // The space in "Courier New" is dropped from the base font name.
    EXPECT_EQ(TrueTypeFontDictionary(font, 1, "WinAnsiEncoding", false, 8).Body(),
              "/Type /Font/Subtype /TrueType/Name /F1/BaseFont /CourierNew /Encoding /WinAnsiEncoding"
              "/FirstChar 32/LastChar 255/Widths " + Widths(600) + "/FontDescriptor 8 0 R\r\n");
}

// "Arial" is in the excluded names, so it gets neither a tag nor an embedded program. A descriptor
// number (8) is still drawn, but the font file and length numbers stay 0.
TEST(FontTextsTest, AnExcludedFontHasNeitherTagNorProgram) {
    FakeSystemFonts fonts = SwissTrueType();
    fonts.program = test_support::ReadProgram(test_support::kLiberationSans);
    const TvePDFFont font(Font("Arial"), true, 7, fonts, kEnvironment);
    const FontWriteSettings settings{TvePDFFontEncoding::feMacRomanEncoding, TveTTFontEmbedding::etfSubset,
                                     {"Times New Roman", "Arial"}, true};
    EXPECT_FALSE(HasSubsetTag(font, settings));
    EXPECT_FALSE(IsFontEmbedded(font, settings));
    int next = 8;
    const FontObjectNumbers numbers = AllocateFontObjectNumbers(font, settings, [&] { return next++; });
    EXPECT_EQ((std::vector<int>{numbers.descriptor, numbers.fontFile, numbers.fontFileLength}),
              (std::vector<int>{8, 0, 0}));
    const std::string dictionary = TrueTypeFontDictionary(font, 0, FontEncodingName(settings.encoding), false, 8).Body();
    EXPECT_NE(dictionary.find("/BaseFont /Arial /Encoding /MacRomanEncoding/"), std::string::npos);
    // With no font file number the descriptor has no /FontFile2 entry at all.
    EXPECT_EQ(TrueTypeFontDescriptor(font, false, std::nullopt).Body().find("FontFile2"), std::string::npos);
}

// When the last flag is false, /Length is written as the given text and no /Filter follows.
// Allocation then draws a font file number (9) but no length object, leaving it 0.
TEST(FontTextsTest, WithoutCompressionTheProgramLengthIsWrittenDirectly) {
    EXPECT_EQ(FontFileStreamDictionary(41232, "41232", false).Body(), "/Length1 41232/Length\r\n41232");
    EXPECT_EQ(ToUnicodeStreamDictionary("15 0 R", false).Body(), "/Length\r\n15 0 R");
    EXPECT_EQ(ToUnicodeStreamDictionary("15 0 R", true).Body(), "/Length\r\n15 0 R/Filter/FlateDecode");
    FakeSystemFonts fonts = SwissTrueType();
    const TvePDFFont font(Font("Arial"), false, 7, fonts, kEnvironment);
    int next = 8;
    const FontObjectNumbers numbers = AllocateFontObjectNumbers(
        font, {TvePDFFontEncoding::feWinAnsiEncoding, TveTTFontEmbedding::etfFull, {}, false}, [&] { return next++; });
    EXPECT_EQ((std::vector<int>{numbers.descriptor, numbers.fontFile, numbers.fontFileLength}),
              (std::vector<int>{8, 9, 0}));
}

// Character set 204 is in the face and a program is present, so the font is composite with
// glyph-id text, per-glyph widths and a ToUnicode map.
TEST(FontTextsTest, ARussianFontIsCompositeWithWidthsAndToUnicode) {
    FakeSystemFonts fonts = SwissTrueType();
    fonts.sets = {0, 204};
    fonts.metrics.weight = 400;
    fonts.program = test_support::ReadProgram(test_support::kLiberationSans);
    TvePDFFont font(Font("Arial", 204), true, 7, fonts, kEnvironment);
    ASSERT_EQ(font.form(), TvePDFFontForm::Composite);
    // П р и and the blank are glyphs 976, 1009, 1001 and 3 of Liberation Sans (as fontTools
    // lists them); the blank is not recorded as used, 中 is not in the map.
    EXPECT_EQ(font.EncodeCIDText(u"\u041F\u0440\u0438 \u4E2D"), "03D003F103E90003");
    EXPECT_EQ(font.usedCharacters(), (std::set<char32_t>{U'\u041F', U'\u0440', U'\u0438'}));

    const FontWriteSettings settings{TvePDFFontEncoding::feWinAnsiEncoding, TveTTFontEmbedding::etfSubset, {}, true};
    int next = 8;
    const FontObjectNumbers n = AllocateFontObjectNumbers(font, settings, [&] { return next++; });
    // A composite font draws six numbers in this order; both length objects come after the objects
    // they measure.
    EXPECT_EQ((std::vector<int>{n.toUnicode, n.descendant, n.descriptor, n.fontFile, n.toUnicodeLength,
                                n.fontFileLength}),
              (std::vector<int>{8, 9, 10, 11, 12, 13}));
    const std::string tag = SubsetTag(font);
    // Resource index 3 gives /F3. Unlike the simple dictionaries, names here are written without
    // spaces after keys.
    EXPECT_EQ(Type0FontDictionary(font, 3, true, n.toUnicode, n.descendant).Body(),
              "/Type/Font/Subtype/Type0/Name/F3/BaseFont/" + tag + "Arial/Encoding/Identity-H/ToUnicode 8 0 R"
              "/DescendantFonts [9 0 R]\r\n");
    // The widths of the glyphs drawn (the blank, П, и, р), one triple each.
    const std::string descendant = CIDFontDictionary(font, true, n.descriptor, "Adobe", "Identity").Body();
    // Registry and Ordering are the passed strings in hexadecimal. /W opens with the blank, glyph
    // 3, whose 569 units at 2048 per em give 277.
    const std::string head = "/Type/Font/Subtype/CIDFontType2/BaseFont/" + tag + "Arial/FontDescriptor 10 0 R"
                             "/CIDSystemInfo\r\n<<\r\n/Registry<41646F6265>/Ordering<4964656E74697479>"
                             "/Supplement 0\r\n>>\r\n/W [3 3 277 976 976 ";
    EXPECT_EQ(descendant.substr(0, head.size()), head) << descendant;
    // Each drawn glyph is listed as "id id width" in ascending glyph order, followed by a default
    // width equal to MaxWidth.
    EXPECT_TRUE(std::regex_search(descendant, std::regex(
                    R"(/W \[3 3 277 976 976 \d+ 1001 1001 \d+ 1009 1009 \d+ \]/DW 1296/CIDToGIDMap/Identity$)")))
        << descendant;
    // A font that drew nothing lists the runs of all its glyphs.
    const TvePDFFont unused(Font("Arial", 204), true, 7, fonts, kEnvironment);
    // With no drawn glyphs, consecutive glyphs of equal width merge into one run, e.g. "2 4 277"
    // for glyphs 2 to 4. The list ends at glyph 2619, the last of 2620.
    const std::string all = CIDFontDictionary(unused, true, n.descriptor, "Adobe", "Identity").Body();
    EXPECT_NE(all.find("/W [1 1 0 2 4 277 5 5 354 "), std::string::npos);
    EXPECT_TRUE(all.ends_with(" 2618 0 2619 2619 556 ]/DW 1296/CIDToGIDMap/Identity")) << all;
    // Unlike the simple TrueType descriptor this one has no StemH, and it puts a space before the
    // FontBBox array.
    EXPECT_EQ(CIDFontDescriptor(font, true, n.fontFile).Body(),
              "/Type/FontDescriptor/FontName/" + tag + "Arial/Flags 32/FontBBox [-250 -144 1296 864]/Ascent 864"
              "/Descent -144/CapHeight 864/AvgWidth 576/MaxWidth 1296/MissingWidth 1296/StemV 78/ItalicAngle -12"
              "/FontFile2 11 0 R\r\n");
    // Encrypted CIDSystemInfo strings are written as they come, in hexadecimal.
    EXPECT_NE(CIDFontDictionary(font, false, 10, std::string("\x01\xAB\xFF", 3), "").Body().find(
                  "/BaseFont/Arial/FontDescriptor 10 0 R/CIDSystemInfo\r\n<<\r\n/Registry<01ABFF>/Ordering<>"),
              std::string::npos);
}

// A non-TrueType face in character set 204 under code page 1251 becomes the bare Type 1 Symbol
// font.
TEST(FontTextsTest, AForeignStandardFontIsABareType1Font) {
    FakeSystemFonts fonts = SwissTrueType();
    fonts.metrics.trueType = false;
    const TvePDFFont font(Font("Arial", 204), false, 7, fonts, FontEnvironment{96, 1251});
    ASSERT_EQ(font.form(), TvePDFFontForm::BareType1);
    int next = 8;
    const FontObjectNumbers n = AllocateFontObjectNumbers(font, {}, [&] { return next++; });
    // A bare Type 1 font needs no descriptor or program, so allocation draws no numbers and the
    // font keeps 7.
    EXPECT_EQ(next, 8);
    EXPECT_EQ(n.font, 7);
    EXPECT_EQ(BareType1FontDictionary(font, 4, "WinAnsiEncoding").Body(),
              "/Type/Font/Subtype /Type1/Name /F4/BaseFont /Symbol/Encoding /WinAnsiEncoding\r\n");
}

// A subset holding only П is expected to be under a quarter of the full program. Full embedding
// returns the program byte for byte, and an empty program throws instead of embedding nothing.
TEST(FontProgramToEmbedTest, SubsetsTheUsedCharactersAndNamesTheFontOfADamagedProgram) {
    FakeSystemFonts fonts = SwissTrueType();
    fonts.sets = {0, 204};
    fonts.program = test_support::ReadProgram(test_support::kLiberationSans);
    TvePDFFont font(Font("Arial", 204), true, 7, fonts, kEnvironment);
    font.EncodeCIDText(u"\u041F");
    const std::vector<std::uint8_t> subset = FontProgramToEmbed(font, fonts, TveTTFontEmbedding::etfSubset);
    EXPECT_LT(subset.size(), fonts.program.size() / 4);
    EXPECT_EQ(FontProgramToEmbed(font, fonts, TveTTFontEmbedding::etfFull), fonts.program);
    FakeSystemFonts without = fonts;
    without.program.clear();
    EXPECT_THROW(FontProgramToEmbed(font, without, TveTTFontEmbedding::etfFull), EFontProgramError);

    // glyf shrunk to nothing: every loca entry now points past it.
    std::vector<std::uint8_t>& program = fonts.program;
    const TrueTypeTables tables(program);
    // The table directory starts after the 12-byte header with 16 bytes per record, so this is the
    // offset of glyf's record.
    const std::size_t glyfEntry = 12 + 16 * static_cast<std::size_t>(
        std::find_if(tables.records().begin(), tables.records().end(), [](const auto& r) { return r.tag == "glyf"; }) -
        tables.records().begin());
    // Bytes 12 to 15 of a record hold the table's length; zeroing them makes glyf empty while loca
    // still points into it.
    std::fill(program.begin() + static_cast<long>(glyfEntry) + 12, program.begin() + static_cast<long>(glyfEntry) + 16, 0);
    try {
        FontProgramToEmbed(font, fonts, TveTTFontEmbedding::etfSubset);
        FAIL() << "no error";
    } catch (const EFontProgramError& error) {
        // The error names the face and the first glyph whose loca entry fails.
        EXPECT_STREQ(error.what(), "Damaged font program of \"Arial\": the loca entry of glyph 0 points past glyf");
    }
}

// Subset tags come from what a subset holds: two subsets of one face that
// draw different characters differ, the same characters give the same tag;
// the ToUnicode map lists only the characters drawn.
TEST(SubsetTagTest, TagsFollowTheContentAndToUnicodeListsTheDrawnCharactersOnly) {
    // The face holds character set 204 and a real program, so each font below is composite and
    // subsettable.
    FakeSystemFonts fonts = SwissTrueType();
    fonts.sets = {0, 204};
    fonts.program = test_support::ReadProgram(test_support::kLiberationSans);
    struct Case {
        TFont font;
        std::u16string text;
    };
    const Case cases[] = {
        {Font("Arial", 204), u"\u041F\u0440\u0438"},
        {Font("Arial", 204), u"\u041F\u0440\u0438"},  // the same subset again
        {Font("Arial", 204), u"\u041F\u0440"},
        {Font("Arial", 204, true), u"\u041F\u0440\u0438"},
        {Font("Arial", 204), u""},
    };
    std::vector<std::string> tags;
    for (const Case& c : cases) {
        TvePDFFont font(c.font, true, 7, fonts, kEnvironment);
        // A blank is drawn with every text, so even the empty case has one used glyph.
        font.EncodeCIDText(c.text + u" ");
        tags.push_back(SubsetTag(font));
        // A tag is six capital letters followed by "+".
        EXPECT_TRUE(std::all_of(tags.back().begin(), tags.back().begin() + 6, [](char ch) { return ch >= 'A' && ch <= 'Z'; }))
            << tags.back();
        EXPECT_EQ(tags.back().substr(6), "+");
        // The drawn characters and the blank, nothing else of the font's thousands.
        EXPECT_EQ(DrawnCharacterMap(font).size(), c.text.size() + 1);
        const std::string cmap = ToUnicodeCMap(DrawnCharacterMap(font));
        EXPECT_EQ(cmap.find("<0444>"), std::string::npos);  // ф was never drawn
        if (!c.text.empty()) {
            EXPECT_NE(cmap.find("<041F>"), std::string::npos) << cmap;
        }
    }
    // The first two cases draw the same characters in the same face and so must agree.
    EXPECT_EQ(tags[0], tags[1]);
    // Five cases give four tags: only the repeated pair may share one. A different character set,
    // a bold face or an empty text each changes the tag.
    EXPECT_EQ(std::set<std::string>(tags.begin(), tags.end()).size(), 4u);
}

}  // namespace
}  // namespace slidemint
