// SPDX-License-Identifier: GPL-2.0-or-later
// Metafile text the font's 8-bit character set cannot hold (CJK text under a
// font the metafile declares ANSI) comes out of the PDF writer in a
// composite font of a face that has the letters, and reads back.

#include <gtest/gtest.h>

#include "platform/fonts/system_fonts.hpp"
#include "tests/pdf_images/image_pdf_engine.hpp"
#include "tests/support/command_runner.hpp"
#include "tests/support/pdf_tools.hpp"

namespace slidemint::testing {
namespace {

using test_support::RunCommand;
using test_support::ShellQuote;

// Asks for a family that does not exist under character set 128, so the lookup must fall back to
// some installed face. The result is true only if that face has TrueType outlines.
bool TrueTypeCjkFaceInstalled() {
    FontRequest request;
    request.family = "No Such Face";
    request.characterSet = 128;
    return defaultSystemFonts()->textMetrics(request).trueType;
}

TEST(CjkTextPdfTest, WideTextBeyondTheCodePageIsWrittenInACompositeFontAndReadsBack) {
    if (RunCommand("command -v pdftotext pdffonts qpdf").exitCode != 0)
        GTEST_SKIP() << "pdftotext, pdffonts or qpdf is not installed";
    if (!TrueTypeCjkFaceInstalled())
        GTEST_SKIP() << "no CJK face with TrueType outlines is installed (scripts/install-deps.sh installs one)";
    // The first case is Latin text only. The others hold letters beyond the 8-bit set; two of them
    // give a face name of question marks with a separate Unicode name.
    const struct { const char* face; const char* unicodeFace; std::u16string text; const char* expected; } cases[] = {
        {"Arial", "", u"Latin stays simple", "Latin stays simple"},
        {"???????", "ＭＳ Ｐゴシック", u"複数の文字", "複数の文字"},
        {"???????", "ＭＳ Ｐゴシック", u"カタカナ表", "カタカナ表"},
        {"Arial", "", u"中文字体", "中文字体"},
        {"Arial", "", u"한국어", "한국어"},
    };
    ImagePdfDocument document(800, 600);
    // Subset embedding; every font listed below must be embedded and subset.
    document.engine.Preferences().EmbedTrueTypeFonts = TveTTFontEmbedding::etfSubset;
    document.engine.SetReferencePoint(rpPage);
    document.engine.BeginDoc();
    TveCanvas& canvas = *document.engine.Canvas();
    int y = 40;
    for (const auto& c : cases) {
        canvas.Font.Name = c.face;
        canvas.Font.UnicodeName = c.unicodeFace;
        // Every case is declared ANSI, so every non-Latin string lies outside the font's character
        // set.
        canvas.Font.Charset = ANSI_CHARSET;
        canvas.Font.Size = 24;
        canvas.TextOut(40, y, c.text);
        // 60 units per line keep the 24-size lines from overlapping.
        y += 60;
    }
    document.engine.EndDoc();

    EXPECT_TRUE(pdf_tools::QpdfCheckPasses(document.path()));
    const std::string text = pdf_tools::PdfToText(document.path()).output;
    for (const auto& c : cases) EXPECT_NE(text.find(c.expected), std::string::npos) << c.expected << "\n" << text;

    const pdf_tools::PdfFontList fonts = pdf_tools::PdfFonts(document.path());
    ASSERT_TRUE(fonts.ok) << fonts.raw;
    int simple = 0, composite = 0;
    for (const pdf_tools::PdfFont& font : fonts.fonts) {
        EXPECT_TRUE(font.embedded && font.subset) << font.name << "\n" << fonts.raw;
        // A simple font is TrueType with WinAnsi encoding. A composite one is CID TrueType with
        // Identity-H and a Unicode map, which lets pdftotext read the text back.
        if (font.type == "TrueType" && font.encoding == "WinAnsi") ++simple;
        if (font.type == "CID TrueType" && font.encoding == "Identity-H" && font.unicode) ++composite;
        // The question-mark face name must not appear in any font name; the Unicode name or a
        // fallback is used.
        EXPECT_EQ(font.name.find('?'), std::string::npos) << "a face name spelled in the file: " << fonts.raw;
    }
    // Only the first case stays in a simple font, although Arial is also named by two CJK cases.
    EXPECT_EQ(simple, 1) << "Latin text keeps its simple font\n" << fonts.raw;
    EXPECT_GE(composite, 1) << fonts.raw;
    // Every listed font must be one of the two kinds counted above.
    EXPECT_EQ(simple + composite, static_cast<int>(fonts.fonts.size())) << fonts.raw;
}

}  // namespace
}  // namespace slidemint::testing
