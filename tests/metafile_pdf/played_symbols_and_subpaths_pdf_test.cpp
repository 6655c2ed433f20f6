// SPDX-License-Identifier: GPL-2.0-or-later
// Played metafile text in the Symbol face reads back as the Greek letters
// and signs it shows, in an embedded font; a move inside a path bracket
// starts a subpath of its own.

#include <gtest/gtest.h>

#include <uemf.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/metafile/emf_writer.hpp"
#include "platform/imaging/png_codec.hpp"
#include "tests/pdf_images/image_pdf_engine.hpp"
#include "tests/support/command_runner.hpp"
#include "tests/support/pdf_tools.hpp"

namespace slidemint::testing {
namespace {

using test_support::CommandResult;
using test_support::RunCommand;
using test_support::ShellQuote;

void selectFont(EmfWriter& emf, std::uint32_t index, const std::string& face, std::uint8_t charset) {
    std::vector<std::uint16_t> name(32, 0);
    for (std::size_t i = 0; i < face.size() && i < 31; ++i) name[i] = static_cast<std::uint8_t>(face[i]);
    U_LOGFONT font = logfont_set(-32, 0, 0, 0, 400, 0, 0, 0, charset, 0, 0, 0, 0, name.data());
    emf.add(U_EMREXTCREATEFONTINDIRECTW_set(index, reinterpret_cast<const char*>(&font), nullptr));
    emf.add(U_EMRSELECTOBJECT_set(index));
}

void textOut(EmfWriter& emf, int x, int y, const std::u16string& text) {
    std::vector<std::uint32_t> advances(text.size(), 20);
    char* body = emrtext_set(U_POINTL{x, y}, static_cast<U_NUM_STR>(text.size()), 2,
                             const_cast<char16_t*>(text.data()), 0, U_RECTL{0, 0, 0, 0}, advances.data());
    emf.add(U_EMREXTTEXTOUTW_set(U_RECTL{0, 0, 0, 0}, U_GM_COMPATIBLE, 1, 1, reinterpret_cast<PU_EMRTEXT>(body)));
    std::free(body);
}

// Plays the metafile over the whole page of a new PDF document.
void playIntoPage(ImagePdfDocument& document, const std::vector<std::uint8_t>& bytes, int width, int height) {
    document.engine.Preferences().EmbedTrueTypeFonts = TveTTFontEmbedding::etfSubset;
    document.engine.Compression().Enabled = false;
    document.engine.SetReferencePoint(rpPage);
    document.engine.BeginDoc();
    document.engine.PlayMetafileAt(TMetafile(bytes, width, height), 0, 0);
    document.engine.EndDoc();
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PlayedSymbolsPdfTest, SymbolFaceTextReadsBackAsItsGreekLettersAndSignsInAnEmbeddedFont) {
    if (RunCommand("command -v pdftotext pdffonts qpdf").exitCode != 0)
        GTEST_SKIP() << "pdftotext, pdffonts or qpdf is not installed";
    const struct { std::u16string text; const char* expected; } cases[] = {
        {u"\uF065\uF0D6\uF06D\uF072\uF0BB", "ε√μρ≈"},  // as an office writes them: private-use codes
        {u"ab\uF0B7", "αβ•"},                          // as bytes
    };
    EmfWriter emf(800, 600);
    selectFont(emf, 1, "Symbol", SYMBOL_CHARSET);
    int y = 40;
    for (const auto& c : cases) textOut(emf, 40, y += 80, c.text);
    selectFont(emf, 2, "Arial", ANSI_CHARSET);
    textOut(emf, 40, y += 80, u"Latin text");
    ImagePdfDocument document(800, 600);
    playIntoPage(document, emf.finish(), 800, 600);

    EXPECT_TRUE(pdf_tools::QpdfCheckPasses(document.path()));
    const std::string text = pdf_tools::PdfToText(document.path()).output;
    for (const auto& c : cases) EXPECT_NE(text.find(c.expected), std::string::npos) << c.expected << "\n" << text;
    std::string letters = text;  // the fixed test advances spread the Latin letters apart
    std::erase(letters, ' ');
    EXPECT_NE(letters.find("Latintext"), std::string::npos) << text;
    const pdf_tools::PdfFontList fonts = pdf_tools::PdfFonts(document.path());
    ASSERT_TRUE(fonts.ok) << fonts.raw;
    int composite = 0;
    for (const pdf_tools::PdfFont& font : fonts.fonts) {
        EXPECT_TRUE(font.embedded && font.subset) << font.name << "\n" << fonts.raw;
        if (font.type == "CID TrueType" && font.encoding == "Identity-H" && font.unicode) ++composite;
    }
    EXPECT_EQ(composite, 1) << fonts.raw;
}

// Two strokes inside one path bracket: BEGINPATH, MOVETO, LINETO, LINETO,
// MOVETO, LINETO, LINETO, ENDPATH, STROKEPATH.
std::vector<std::uint8_t> twoStrokesInOnePath() {
    EmfWriter emf(400, 300);
    emf.add(U_EMRCREATEPEN_set(1, logpen_set(U_PS_SOLID, U_POINT{6, 0}, U_COLORREF{0, 0, 0, 0})));
    emf.add(U_EMRSELECTOBJECT_set(1));
    emf.add(U_EMRBEGINPATH_set());
    emf.add(U_EMRMOVETOEX_set(U_POINTL{40, 40}));
    emf.add(U_EMRLINETO_set(U_POINTL{160, 40}));
    emf.add(U_EMRLINETO_set(U_POINTL{160, 120}));
    emf.add(U_EMRMOVETOEX_set(U_POINTL{240, 180}));
    emf.add(U_EMRLINETO_set(U_POINTL{360, 180}));
    emf.add(U_EMRLINETO_set(U_POINTL{360, 260}));
    emf.add(U_EMRENDPATH_set());
    emf.add(U_EMRSTROKEPATH_set(U_RECTL{0, 0, 400, 300}));
    return emf.finish();
}

TEST(PlayedSubpathsPdfTest, AMoveInsideAPathStartsASubpathAndDrawsNoLineBetweenTheFigures) {
    if (RunCommand("command -v pdftoppm qpdf").exitCode != 0) GTEST_SKIP() << "pdftoppm or qpdf is not installed";
    ImagePdfDocument document(400, 300);
    playIntoPage(document, twoStrokesInOnePath(), 400, 300);
    EXPECT_TRUE(pdf_tools::QpdfCheckPasses(document.path()));

    // The stroked path: two "m" with two "l" each, then "S".
    const std::string pdf = fileText(document.path());
    const std::size_t stroke = pdf.find(" S");
    ASSERT_NE(stroke, std::string::npos);
    const std::size_t start = pdf.rfind("\n", pdf.rfind(" m ", pdf.rfind(" m ", stroke) - 1));
    const std::string path = pdf.substr(start, stroke - start) + " ";
    std::size_t moves = 0, lines = 0;
    for (std::size_t at = 0; (at = path.find(" m ", at)) != std::string::npos; ++at) ++moves;
    for (std::size_t at = 0; (at = path.find(" l ", at)) != std::string::npos; ++at) ++lines;
    EXPECT_EQ(moves, 2u) << path;
    EXPECT_EQ(lines, 4u) << path;

    // Rendered at the page's own size: the gap between the figures (the
    // middle of the line a join would draw from (160,120) to (240,180)) stays white.
    const std::string png = document.path() + "-page";
    const CommandResult render =
        RunCommand("pdftoppm -png -r 72 -singlefile " + ShellQuote(document.path()) + " " + ShellQuote(png));
    ASSERT_EQ(render.exitCode, 0) << render.output;
    const Bitmap picture = readPngFile(png + ".png");
    const double scale = picture.width() / 400.0;
    const auto at = [&](double x, double y) {
        return picture.pixelColor(static_cast<int>(x * scale), static_cast<int>(y * scale)) & 0xFFFFFF;
    };
    EXPECT_EQ(at(200, 150), 0xFFFFFFu) << "a line joins the two figures";
    EXPECT_NE(at(100, 40), 0xFFFFFFu) << "the first figure is drawn";
    EXPECT_NE(at(300, 180), 0xFFFFFFu) << "the second figure is drawn";
}

// Bullets and signs of the symbol faces an office writes (Wingdings as
// private-use codes of a SYMBOL set, Symbol's bullet, the office's own
// OpenSymbol in Unicode) and a sign in a Latin face: all read back as the
// characters they show, never "?", in embedded subsets each with a tag of
// its own.
TEST(PlayedSymbolsPdfTest, BulletsOfEverySymbolFaceReadBackAsTheirCharacters) {
    if (RunCommand("command -v pdftotext pdffonts qpdf").exitCode != 0)
        GTEST_SKIP() << "pdftotext, pdffonts or qpdf is not installed";
    const struct {
        const char* face;
        std::uint8_t charset;
        std::u16string text;
        const char* expected;
    } cases[] = {
        {"Wingdings", SYMBOL_CHARSET, u"\uF0D8\uF06C\uF06E\uF0FC", "\u27A2\u25CF\u25A0\u2713"},  // ➢●■✓
        {"Wingdings", SYMBOL_CHARSET, u"\uF04A", "\u263A"},                                  // ☺
        {"Symbol", SYMBOL_CHARSET, u"\uF0B7", "\u2022"},                                     // •
        {"OpenSymbol", SYMBOL_CHARSET, u"\u25CF\u2022", "\u25CF\u2022"},
        {"Arial", ANSI_CHARSET, u"next \u2192", "\u2192"},                                    // →
    };
    EmfWriter emf(800, 600);
    int y = 40, index = 1;
    for (const auto& c : cases) {
        selectFont(emf, index++, c.face, c.charset);
        textOut(emf, 40, y += 80, c.text);
    }
    ImagePdfDocument document(800, 600);
    playIntoPage(document, emf.finish(), 800, 600);

    EXPECT_TRUE(pdf_tools::QpdfCheckPasses(document.path()));
    const std::string text = pdf_tools::PdfToText(document.path()).output;
    for (const auto& c : cases) EXPECT_NE(text.find(c.expected), std::string::npos) << c.expected << "\n" << text;
    EXPECT_EQ(text.find('?'), std::string::npos) << text;
    const pdf_tools::PdfFontList fonts = pdf_tools::PdfFonts(document.path());
    ASSERT_TRUE(fonts.ok) << fonts.raw;
    std::set<std::string> tags;
    for (const pdf_tools::PdfFont& font : fonts.fonts) {
        EXPECT_TRUE(font.embedded && font.subset && font.unicode) << font.name << "\n" << fonts.raw;
        tags.insert(font.name.substr(0, 7));
    }
    EXPECT_EQ(tags.size(), fonts.fonts.size()) << fonts.raw;
}

}  // namespace
}  // namespace slidemint::testing
