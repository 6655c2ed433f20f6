// SPDX-License-Identifier: GPL-2.0-or-later
// The bytes one text line adds to the page: background box, text object,
// underline and strikeout, and link annotations.
#include <gtest/gtest.h>

#include "engine/drawing/text_measurer.hpp"
#include "pdf/graphics/pattern_writer.hpp"
#include "pdf/text/text_object_texts.hpp"
#include "pdf/text/text_writer.hpp"
#include "tests/pdf_fonts/fake_system_fonts.hpp"
#include "tests/support/fake_writer_services.hpp"

namespace slidemint {
namespace {

using test_support::FakeSystemFonts;

// A page 600 x 800 points, 0.75 points per pixel; every character 10
// pixels wide, lines 16 pixels high; the font is a standard one.
class TextWriterTest : public ::testing::Test {
protected:
    TextWriterTest() {
        services.pages[1] = TvePageInfo{3, 600, 800};
        fonts.advance = 10;
        fonts.metrics.ascent = 12;
        fonts.metrics.descent = 4;
        item.X = 100;
        item.Y = 100;
        item.Font.Size = 12;
        item.Lines = {u"Hi"};
    }

    std::string Write(const std::u16string& text, TvePDFTextSettings settings = {}) {
        TvePDFFont font(item.Font, false, 7, fonts, FontEnvironment{settings.ScreenPPI, 1252});
        annotations = writer.RenderText({item, text, font, 0}, fonts, settings);
        return services.content.Text();
    }

    testing::FakeWriterServices services;
    TvePDFPatternWriter patterns{services};
    TvePDFTextWriter writer{services, patterns};
    FakeSystemFonts fonts;
    TveTextItem item;
    std::vector<int> annotations;
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(TextWriterTest, TheDefaultWhiteBrushFillsABoxAsLargeAsTheMeasuredText) {
    const std::string content = Write(u"Hi");
    // 20 x 16 pixels at (75, 725) points.
    EXPECT_EQ(content.substr(0, content.find("BT") - 5),
              "\r\n\r\nq\r\n1.0000 1.0000 1.0000 rg 75.0000 713.0000 m 90.0000 713.0000 l 90.0000 725.0000 l "
              "75.0000 725.0000 l  f\r\nQ\r\n");
    EXPECT_TRUE(Has(content, "/F0 12.0000 Tf\r\n"));
    EXPECT_TRUE(Has(content, "75.0000 713.0000 Td\r\n(Hi) Tj\r\nET Q \r\n"));
}

TEST_F(TextWriterTest, BrushesDecideTheBackground) {
    item.Brush.Style = bsClear;
    EXPECT_EQ(Write(u"Hi").substr(0, 11), "\r\n\r\n\r\n q BT");
    services.content.Clear();
    item.Brush = TBrush{0x0000FF, bsCross};
    EXPECT_TRUE(Has(Write(u"Hi"), "\r\n\r\nq\r\n/CSP cs 1.0000 0.0000 0.0000 /PC scn n 75.0000 713.0000 m"));
}

TEST_F(TextWriterTest, Angle90TurnsTextAndBoxAndMakesNoLinks) {
    item.Angle = 90;
    const std::string content = Write(u"a@b.com");
    EXPECT_TRUE(Has(content, "0.0000 1.0000 -1.0000 0.0000 87.0000 725.0000 Tm \r\n(a@b.com) Tj"));
    EXPECT_TRUE(Has(content, "87.0000 725.0000 m 87.0000 777.5000 l 75.0000 777.5000 l 75.0000 725.0000 l  f"));
    EXPECT_TRUE(annotations.empty());
    EXPECT_TRUE(services.written.empty());
}

TEST_F(TextWriterTest, AtAnotherScreenResolutionTheSizeIsScaledUnlessAdvancesAreRecorded) {
    EXPECT_TRUE(Has(Write(u"Hi", {120, 120, 120, true}), "/F0 9.6000 Tf"));
    services.content.Clear();
    item.CharAdvances = {10, 10};
    EXPECT_TRUE(Has(Write(u"Hi", {120, 120, 120, true}), "/F0 12.0000 Tf"));
}

// Played metafile text carries its unrounded size: the text is shown at it
// and its advances are fitted with widths at that size. Without one the
// whole size is written as before.
TEST_F(TextWriterTest, AnExactSizeIsShownAndFittedAtThatSize) {
    struct Case {
        double exact;
        std::vector<double> advances;
        const char* size;
        const char* shown;
    };
    // 4 pixels more than the next letter's place = 3 points: 250 thousandths
    // of 12 points, 222 of 13.5.
    const Case cases[] = {
        {0, {14, 10, 10}, "/F0 12.0000 Tf\r\n", "[(H)-250(ij)0 ]TJ "},
        {13.5, {14, 10, 10}, "/F0 13.5000 Tf\r\n", "[(H)-222(ij)0 ]TJ "},
        {13.5, {}, "/F0 13.5000 Tf\r\n", "(Hij) Tj"},
    };
    for (const Case& c : cases) {
        services.content.Clear();
        item.Font.ExactSize = c.exact;
        item.CharAdvances = c.advances;
        const std::string content = Write(u"Hij");
        EXPECT_TRUE(Has(content, c.size)) << c.exact << "\n" << content;
        EXPECT_TRUE(Has(content, c.shown)) << c.exact << "\n" << content;
    }
}

// A metafile font that asks for a narrower average width (a condensed
// face) is shown horizontally scaled, and its letters still land on their
// recorded places: scaled by half, the TJ array is the one of the normal
// font on advances twice as long.
TEST_F(TextWriterTest, AnAverageWidthScalesTheTextAndKeepsItsAdvances) {
    const TvePDFFont font(item.Font, false, 7, fonts, FontEnvironment{96, 1252});
    double average = 0;
    for (int code = ' '; code <= '~'; ++code) average += font.info().Widths[code - TvePDFFontInfo::kFirstChar];
    average = average / 95 * 12 / 1000;

    item.CharAdvances = {28, 20, 20};
    const std::string normal = Write(u"Hij");
    const std::string shown = normal.substr(normal.find(" Tf\r\n"));
    EXPECT_FALSE(Has(normal, " Tz"));

    services.content.Clear();
    item.CharAdvances = {14, 10, 10};
    item.Font.AverageWidth = average / 2;
    const std::string condensed = Write(u"Hij");
    EXPECT_TRUE(Has(condensed, " rg\r\n50.0000 Tz\r\n/F0 12.0000 Tf")) << condensed;
    EXPECT_TRUE(Has(condensed, shown)) << condensed << "\n" << shown;
}

TEST_F(TextWriterTest, EffectsGiveRenderModeAndRise) {
    item.TextEffects = {trmFill, trSuperscript};
    EXPECT_TRUE(Has(Write(u"Hi"), "BT\r\n0 Tr 6.0000 Ts\r\n0.0000 0.0000 0.0000 rg\r\n"));
    services.content.Clear();
    item.TextEffects = {trmFillStroke, trSubscript};
    EXPECT_TRUE(Has(Write(u"Hi"), "BT\r\n2 Tr -6.0000 Ts\r\n"));
}

TEST_F(TextWriterTest, RecordedAdvancesBecomeGroupsOfATJArray) {
    item.CharAdvances = {10, 10, 10};
    EXPECT_TRUE(Has(Write(u"Hij"), "[(Hij)0 ]TJ "));
    services.content.Clear();
    item.CharAdvances = {14, 10, 10};  // 4 pixels = 3 points = 250 thousandths of 12 points
    EXPECT_TRUE(Has(Write(u"H(j"), "[(H)-250(\\(j)0 ]TJ "));
}

TEST_F(TextWriterTest, AdvancesOffByLessThanTheToleranceShareOneStringAndASpacing) {
    // The fake font's widths are 8 thousandths (0.096 points at 12 points);
    // the tolerance is a fifth of a pixel, 0.15 points. Advances of 7.575,
    // 7.4625, 7.575 and 7.5 points stay within it with a spacing of 7.479;
    // with 7.725, 7.35, 7.65 and 7.5 the third letter would stand 0.225
    // points late and is drawn back by 19 thousandths.
    const struct { std::vector<double> advances; const char* shown; } cases[] = {
        {{10.1, 9.95, 10.1, 10}, " 7.4790 Tc 0 Tw\r\n75.0000 716.0000 Td\r\n[(Hijk)0 ]TJ "},
        {{10.3, 9.8, 10.2, 10}, " 7.5540 Tc 0 Tw\r\n75.0000 716.0000 Td\r\n[(Hi)19(jk)0 ]TJ "},
    };
    for (const auto& c : cases) {
        services.content.Clear();
        item.CharAdvances = c.advances;
        const std::string content = Write(u"Hijk");
        EXPECT_TRUE(Has(content, c.shown)) << content;
    }
}

// A metafile's text was placed by its baseline, the font's ascent below the
// top: it goes back to that baseline. Other text keeps its point size as the
// distance from the top (page y 725 at Y = 100 pixels).
TEST_F(TextWriterTest, RecordedTextStandsOnItsBaselineTheAscentBelowTheTop) {
    struct Case {
        int ascent;  // pixels
        std::vector<double> advances;
        const char* origin;
    };
    const Case cases[] = {
        {12, {10, 10}, "75.0000 716.0000 Td"},
        {20, {10, 10}, "75.0000 710.0000 Td"},
        {20, {}, "75.0000 713.0000 Td"},
    };
    for (const Case& c : cases) {
        services.content.Clear();
        fonts.metrics.ascent = c.ascent;
        item.CharAdvances = c.advances;
        EXPECT_TRUE(Has(Write(u"Hi"), c.origin)) << c.origin;
    }
}

TEST_F(TextWriterTest, UnderlineAndStrikeoutFollowTheTextInTheFontColour) {
    item.Font.Style = TFontStyles{fsUnderline, fsStrikeOut};
    item.Font.Color = 0x0000FF;
    const std::string content = Write(u"Hi");
    const auto underline = content.find("\r\nq\r\n1.0000 0.0000 0.0000 RG ");
    ASSERT_NE(underline, std::string::npos);
    EXPECT_NE(content.find("1.0000 0.0000 0.0000 RG ", underline + 10), std::string::npos);
    EXPECT_TRUE(content.ends_with(" l S\r\nQ\r\n"));
}

// Played text stands on its recorded advances; its underline runs under
// all of them (34 pixels, 25.5 points), not the 30 pixels the font measures.
TEST_F(TextWriterTest, PlayedTextIsUnderlinedAlongItsAdvances) {
    item.Font.Style = TFontStyles{fsUnderline};
    item.CharAdvances = {14, 10, 10};
    const std::string content = Write(u"Hij");
    EXPECT_TRUE(Has(content, " w 75.0000 ")) << content;
    EXPECT_TRUE(Has(content, " m 100.5000 ")) << content;
}

TEST_F(TextWriterTest, ClippedTextClipsToItsRectangle) {
    item.Clipped = true;
    item.ClipRect = TveRect{100, 100, 140, 120};
    EXPECT_TRUE(Has(Write(u"Hi"), "\r\n q 75.0000 710.0000 30.0000 15.0000 re W n\r\nBT"));
}

struct LinkCase {
    std::u16string text;
    std::string action;  // empty: no annotation
};

TEST_F(TextWriterTest, AddressesAndPathsBecomeLinkAnnotations) {
    const LinkCase cases[] = {
        {u"write to john.doe@example.com now",
         "/S/URI /URI<" + StrToHex("mailto:john.doe@example.com") + ">\r\n>>"},
        {u"open C:\\docs\\a.pdf please", "/Type /Action/S /Launch/F (/C/docs/a.pdf) /NewWindow true>>"},
        {u"open C:\\docs\\..\\a.pdf", "/Type /Action/S /Launch/F (C/docs/../a.pdf) /NewWindow true>>"},
        {u"C:\\docs\\a.pdf, then me@home", ""},
    };
    for (const LinkCase& c : cases) {
        services.written.clear();
        Write(c.text);
        if (c.action.empty()) {
            EXPECT_TRUE(annotations.empty());
            EXPECT_TRUE(services.written.empty());
            continue;
        }
        ASSERT_EQ(services.written.size(), 1u);
        EXPECT_EQ(annotations, std::vector<int>{services.written[0].first});
        EXPECT_TRUE(services.written[0].second.starts_with(
            "/Type/Annot/Border []/H/I/Subtype/Link/F 0/C [11 00 01]/Rect ["));
        EXPECT_TRUE(services.written[0].second.ends_with(c.action)) << services.written[0].second;
    }
    // "write to " is 9 characters of 10 pixels: the link starts 67.5 points
    // further right and is 20 characters long.
    services.written.clear();
    Write(u"write to john.doe@example.com now");
    EXPECT_TRUE(Has(services.written[0].second, "/Rect [142.5000 725.0000 292.5000 713.0000]"));
    // A link at the very start begins at the text's left edge.
    services.written.clear();
    Write(u"a@b.com");
    EXPECT_TRUE(Has(services.written[0].second, "/Rect [75.0000 725.0000 127.5000 713.0000]"));
}

TEST_F(TextWriterTest, NoLinksWhenHyperlinksAreOff) {
    Write(u"write to john.doe@example.com now", {96, 96, 96, false});
    EXPECT_TRUE(annotations.empty());
}

TEST_F(TextWriterTest, AnEmptyLineWritesNoSpacingFromADivisionByZero) {
    EXPECT_TRUE(Has(Write(u""), "Tf\r\n 0.0000 Tc 0 Tw\r\n75.0000 713.0000 Td\r\n() Tj"));
}

TEST(AdvanceNumberTextTest, ShortestFormWithoutExponent) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"}, {-0.0, "0"}, {-250, "-250"}, {12.5, "12.5"}, {1.0 / 3, "0.333333333333333"}, {1e-9, "0.000000"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(AdvanceNumberText(value), text) << value;
}

// CID text needs a TrueType font of the system with Cyrillic letters.
TEST(TextWriterCidTest, RussianTextIsWrittenAsGlyphCodesAndMeasuredAsItsOwnLetters) {
    std::shared_ptr<SystemFonts> system = defaultSystemFonts();
    TFont font;
    font.Name = "DejaVu Sans";
    font.Size = 12;
    font.Charset = 204;  // RUSSIAN
    font.Style = TFontStyles{fsUnderline};
    if (system->resolvedFamily(FontRequestOf(font)) != "DejaVu Sans") GTEST_SKIP() << "DejaVu Sans is not installed";
    testing::FakeWriterServices services;
    services.pages[1] = TvePageInfo{3, 600, 800};
    TvePDFPatternWriter patterns{services};
    TvePDFTextWriter writer{services, patterns};
    TveTextItem item;
    item.Font = font;
    item.Brush.Style = bsClear;
    TvePDFFont pdfFont(font, true, 7, *system, FontEnvironment{96, 1252});
    ASSERT_EQ(pdfFont.form(), TvePDFFontForm::Composite);
    const std::u16string russian = u"Привет";
    writer.RenderText({item, russian, pdfFont, 2}, *system, {});
    const std::string content = services.content.Text();
    EXPECT_TRUE(Has(content, "/F2 12 Tf\r\n0 Tw\r\n0 Tc\r\n0.0000 788.0000 Td <")) << content;
    const auto codes = content.find("Td <") + 4;
    EXPECT_EQ(content.find("> Tj", codes) - codes, 4 * russian.size());
    EXPECT_EQ(pdfFont.usedCharacters().size(), russian.size());
    // The underline is as long as the Cyrillic letters, not as their 8-bit
    // replacements.
    const double width = system->measureText(russian, FontRequestOf(font)).width * 0.75;
    const double question = system->measureText(u"??????", FontRequestOf(font)).width * 0.75;
    ASSERT_NE(width, question);
    EXPECT_TRUE(Has(content, " l S")) << content;
    EXPECT_TRUE(Has(content, FormatReal(width) + " ")) << content << " width " << width;

    // Turned Russian text is turned like any other.
    services.content.Clear();
    item.Angle = 90;
    writer.RenderText({item, russian, pdfFont, 2}, *system, {});
    EXPECT_TRUE(Has(services.content.Text(), "0.0000 1.0000 -1.0000 0.0000 12.0000 800.0000 Tm \r\n<"));

    // Played metafile text is shown at its unrounded size.
    services.content.Clear();
    item.Font.ExactSize = 13.5;
    writer.RenderText({item, russian, pdfFont, 2}, *system, {});
    EXPECT_TRUE(Has(services.content.Text(), "/F2 13.5000 Tf\r\n0 Tw\r\n0 Tc\r\n")) << services.content.Text();
}

}  // namespace
}  // namespace slidemint
