// SPDX-License-Identifier: GPL-2.0-or-later
// Whole documents of text items checked with poppler and qpdf: where the
// glyphs land, underline and strikeout, and the link annotations.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/drawing/text_measurer.hpp"
#include "tests/pdf_graphics/graphics_document.hpp"
#include "tests/support/pdf_tools.hpp"

namespace slidemint {
namespace {

using testing::GraphicsDocument;
using testing::GraphicsEngine;

// A grey picture read from pdftoppm's PGM file.
struct GreyPicture {
    // width and height stay zero when the file could not be read, and Ink is then false
    // everywhere.
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;

    bool Ink(int x, int y) const {
        // Coordinates outside the picture count as blank, so grown boxes may reach past its edges;
        // a grey value below 128 counts as ink.
        return x >= 0 && y >= 0 && x < width && y < height && pixels[static_cast<std::size_t>(y) * width + x] < 128;
    }
};

GreyPicture ReadPgm(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    GreyPicture picture;
    // The header's magic, size and maximum are read as words; comments inside the header are not
    // handled.
    file >> magic >> picture.width >> picture.height >> maximum;
    // get() skips the single whitespace byte between the maximum and the pixel data.
    file.get();
    // One byte per pixel is read, which matches a maximum below 256.
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    file.read(reinterpret_cast<char*>(picture.pixels.data()), static_cast<std::streamsize>(picture.pixels.size()));
    return picture;
}

struct PixelBox {
    int left, top, right, bottom;  // inclusive left/top, exclusive right/bottom

    // A negative amount shrinks the box.
    PixelBox Grown(int by) const { return {left - by, top - by, right + by, bottom + by}; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

int InkInside(const GreyPicture& picture, const PixelBox& box) {
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) count += picture.Ink(x, y);
    return count;
}

// Ink in the ring between the box grown by `near` and by `far`.
int InkAround(const GreyPicture& picture, const PixelBox& box, int near, int far) {
    // Pixels inside the inner box are skipped, so only the ring between near and far is counted.
    const PixelBox inner = box.Grown(near);
    const PixelBox outer = box.Grown(far);
    int count = 0;
    for (int y = outer.top; y < outer.bottom; ++y)
        for (int x = outer.left; x < outer.right; ++x) count += !inner.Contains(x, y) && picture.Ink(x, y);
    return count;
}

// Rows of the box where ink covers nine tenths of its width.
std::vector<int> FullRows(const GreyPicture& picture, const PixelBox& box) {
    std::vector<int> rows;
    for (int y = box.top; y < box.bottom; ++y) {
        int ink = 0;
        for (int x = box.left; x < box.right; ++x) ink += picture.Ink(x, y);
        // Integer form of nine tenths: in a box 100 pixels wide a row needs at least 90 inked
        // pixels.
        if (ink * 10 >= (box.right - box.left) * 9) rows.push_back(y);
    }
    return rows;
}

struct PlacedText {
    const char16_t* text;
    // x and y are the top-left corner of the recorded text, in pixels of the 96 dpi rendering;
    // angle is in degrees, and BoxOf handles only 0 and 90.
    double x, y;
    int angle;
    TFontStyles style;
};

class TextDocumentTest : public ::testing::Test {
protected:
    TextDocumentTest() : document(500, 400) {}

    // Every text uses 14-point Liberation Sans; only the styles differ.
    TFont FontWith(TFontStyles style) const {
        TFont font;
        font.Name = "Liberation Sans";
        font.Size = 14;
        font.Charset = ANSI_CHARSET;
        font.Style = style;
        return font;
    }

    void Write(const std::vector<PlacedText>& texts) {
        GraphicsEngine& engine = *document.engine;
        // Fonts are embedded as subsets in every document this fixture writes.
        engine.Preferences().EmbedTrueTypeFonts = TveTTFontEmbedding::etfSubset;
        engine.BeginDoc();
        // A clear brush leaves the text without a background fill that could add ink around it.
        engine.SetBrush(TBrush{clWhite, bsClear});
        for (const PlacedText& placed : texts) {
            // Font and angle are set before each TextOut, since each placed text may differ in
            // both.
            engine.SetFont(FontWith(placed.style));
            engine.SetTextAngle(placed.angle);
            engine.TextOut(placed.x, placed.y, placed.text);
        }
        engine.EndDoc();
    }

    // The box the text was recorded in, in pixels of a 96 dpi picture.
    PixelBox BoxOf(const PlacedText& placed) const {
        const TextExtent extent =
            defaultSystemFonts()->measureText(placed.text, FontRequestOf(FontWith(placed.style)));
        const int x = static_cast<int>(placed.x);
        const int y = static_cast<int>(placed.y);
        // Turned by 90 degrees, the text runs upwards from its point, so the measured width
        // becomes the box's height above y and the measured height its width to the right of x.
        if (placed.angle == 90) return {x, y - extent.width, x + extent.height, y};
        return {x, y, x + extent.width, y + extent.height};
    }

    int Ascent(const PlacedText& placed) const {
        // The baseline lies this far below the box's top.
        return defaultSystemFonts()->textMetrics(FontRequestOf(FontWith(placed.style))).ascent;
    }

    GreyPicture Render() const {
        pdf_tools::RenderOptions options;
        options.dpi = 96;
        options.gray = true;
        const auto rendered = pdf_tools::RenderPage(document.path(), document.folder() / "page", options);
        // A failed rendering is reported but not fatal; the picture read afterwards may then be
        // empty and show no ink.
        EXPECT_TRUE(rendered.ok) << rendered.output;
        return ReadPgm(rendered.image);
    }

    GraphicsDocument document;
};

TEST_F(TextDocumentTest, GlyphInkLiesInsideEachRecordedBoxTurnedTextIncluded) {
    if (!pdf_tools::ToolAvailable("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed";
    const std::vector<PlacedText> texts = {
        {u"Hamburgefonts", 30, 30, 0, {}},
        {u"Bold text", 250, 30, 0, TFontStyles{fsBold}},
        {u"Italic words", 30, 120, 0, TFontStyles{fsItalic}},
        {u"Upwards", 400, 300, 90, {}},
    };
    Write(texts);
    const GreyPicture picture = Render();
    for (const PlacedText& placed : texts) {
        const PixelBox box = BoxOf(placed);
        // Each box must hold more than 20 ink pixels and the ring from 2 to 25 pixels around it
        // none; the 2-pixel margin leaves room for antialiased edges.
        EXPECT_GT(InkInside(picture, box), 20) << "no glyphs inside the box of " << (placed.x) << "," << placed.y;
        EXPECT_EQ(InkAround(picture, box, 2, 25), 0) << "glyphs outside the box of " << placed.x << "," << placed.y;
    }
}

TEST_F(TextDocumentTest, UnderlineSitsBelowTheBaselineAndStrikeoutCrossesTheLetters) {
    if (!pdf_tools::ToolAvailable("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed";
    const PlacedText underlined{u"Underlined", 30, 30, 0, TFontStyles{fsUnderline}};
    const PlacedText struck{u"Struck out", 30, 130, 0, TFontStyles{fsStrikeOut}};
    Write({underlined, struck});
    const GreyPicture picture = Render();

    const PixelBox under = BoxOf(underlined);
    const std::vector<int> underRows = FullRows(picture, under);
    ASSERT_FALSE(underRows.empty());
    const int baseline = under.top + Ascent(underlined);
    // Rows inked across nine tenths of the box are taken as the drawn line; for the underline
    // every such row must be at or below the baseline.
    for (const int row : underRows) EXPECT_GE(row, baseline) << "underline above the baseline";

    const PixelBox strike = BoxOf(struck);
    const std::vector<int> strikeRows = FullRows(picture, strike);
    ASSERT_FALSE(strikeRows.empty());
    const int strikeBaseline = strike.top + Ascent(struck);
    for (const int row : strikeRows) {
        EXPECT_LT(row, strikeBaseline) << "strikeout not above the baseline";
        // Strikeout rows must lie above the baseline and more than a quarter of the ascent below
        // the box's top, so a line over the letters' tops fails.
        EXPECT_GT(row, strike.top + (strikeBaseline - strike.top) / 4) << "strikeout above the letters";
    }
}

// The link annotations of a page as qpdf reads them: their action dictionaries.
std::vector<nlohmann::json> LinkActions(const nlohmann::json& document) {
    // Every object in qpdf's JSON whose value dictionary has /Subtype /Link adds its /A, in the
    // order nlohmann::json keeps the object's keys.
    std::vector<nlohmann::json> actions;
    for (const auto& part : document["qpdf"])
        if (part.is_object())
            for (const auto& [key, object] : part.items())
                if (object.contains("value") && object["value"].is_object() &&
                    object["value"].value("/Subtype", "") == "/Link")
                    actions.push_back(object["value"]["/A"]);
    return actions;
}

TEST_F(TextDocumentTest, AddressesAndPathsBecomeLinksOfThePage) {
    if (!pdf_tools::ToolAvailable("qpdf")) GTEST_SKIP() << "qpdf is not installed";
    // The document is encrypted, so qpdf's check and its JSON both need the user password.
    document.engine->Encryption().Enabled = true;
    document.engine->Encryption().UserPassword = "user";
    document.engine->Encryption().OwnerPassword = "owner";
    Write({{u"Mail john.doe@example.com today", 30, 30, 0, {}},
           {u"Open C:\\docs\\a.pdf now", 30, 80, 0, {}},
           {u"Turned a@b.com", 300, 300, 90, {}}});
    EXPECT_TRUE(pdf_tools::QpdfCheckPasses(document.path(), "user"));
    std::string error;
    const nlohmann::json json = pdf_tools::ReadQpdfJson(document.path(), "user", error);
    ASSERT_FALSE(json.is_null()) << error;
    const std::vector<nlohmann::json> actions = LinkActions(json);
    // Three texts hold an address or path, but only two links are expected: none for the text
    // turned by 90 degrees.
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0]["/S"], "/URI");
    // An address gets a mailto: URI; the path becomes a launch action whose /F is in LaunchPath's
    // form and which opens a new window.
    EXPECT_EQ(pdf_tools::JsonText(actions[0]["/URI"]), "mailto:john.doe@example.com");
    EXPECT_EQ(actions[1]["/S"], "/Launch");
    EXPECT_EQ(pdf_tools::JsonText(actions[1]["/F"]), "/C/docs/a.pdf");
    EXPECT_EQ(actions[1]["/NewWindow"], true);
}

TEST_F(TextDocumentTest, TextOfEveryRecordingOperationReachesThePage) {
    if (!pdf_tools::ToolAvailable("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
    GraphicsEngine& engine = *document.engine;
    engine.BeginDoc();
    engine.SetFont(FontWith({}));
    engine.TextOut(10, 10, u"plain text out");
    // The words of this text are looked for one by one, without the tags.
    engine.FormattedTextOut(10, 40, u"formatted <B>bold</B> run");
    engine.TextRect(TveRect{10, 70, 300, 100}, 10, 70, u"clipped text rect");
    engine.TextBox(TveRect{10, 110, 300, 150}, u"boxed words", haCenter, vaTop);
    std::vector<TveColumn>* columns = engine.BeginTable(2, 10, 160);
    ASSERT_NE(columns, nullptr);
    engine.NewRow(30);
    engine.SetCellText(0, u"first cell");
    engine.SetCellText(1, u"second cell");
    engine.EndTable();
    engine.TextFormatting().SpaceBefore = 220;
    engine.BeginPara();
    engine.AddParagraphText(u"paragraph words");
    engine.EndPara();
    engine.EndDoc();
    // Only the presence of each text is checked, not its place or order.
    const auto text = pdf_tools::PdfToText(document.path());
    ASSERT_EQ(text.exitCode, 0);
    for (const char* part : {"plain text out", "formatted", "bold", "run", "clipped text rect", "boxed words",
                             "first cell", "second cell", "paragraph words"})
        EXPECT_NE(text.output.find(part), std::string::npos) << part << " missing from:\n" << text.output;
}

TEST_F(TextDocumentTest, RightToLeftLinesUseTheNumberFormatsOfTheEnvironment) {
    // ReorderBiDiText takes its separators from the environment's number formats: with '.' and ','
    // set here, 1.234,5 stays together as one number while the Hebrew letters swap.
    NumberFormats german;
    german.thousandSeparator = ".";
    german.decimalSeparator = ",";
    SystemEnvironment::current().setNumberFormats(german);
    EXPECT_EQ(document.engine->ReorderBiDiText(u"\u05D0 1.234,5 \u05D1"), u"\u05D1 1.234,5 \u05D0");
}

}  // namespace
}  // namespace slidemint
