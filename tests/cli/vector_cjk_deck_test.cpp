// SPDX-License-Identifier: GPL-2.0-or-later
// A real deck of Japanese text in a face the metafile declares ANSI,
// through the slidemint command with the metafile player (--vector=metafile).
#include <gtest/gtest.h>

#include <iostream>

#include "command_fixture.hpp"
#include "pdf/fonts/character_map.hpp"
#include "platform/fonts/system_fonts.hpp"

namespace slidemint::testing {
namespace {

class VectorCjkDeck : public SlidemintCommandTest {};

TEST_F(VectorCjkDeck, JapaneseWordsComeBackFromACompositeSubsetFont) {
    const fs::path deck = decks / "54880_chinese.ppt";
    FontRequest japanese;
    japanese.family = "No Such Face";
    japanese.characterSet = 128;
    if (!defaultSystemFonts()->textMetrics(japanese).trueType)
        GTEST_SKIP() << "no CJK face with TrueType outlines is installed (scripts/install-deps.sh installs one)";
    const CommandResult result =
        Slidemint("convert --vector=metafile -q default -o " + Quoted(Pdf("out")) + " " + Quoted(deck.string()));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string pdf = Pdf("out/54880_chinese.pdf");
    EXPECT_TRUE(pdf_tools::QpdfCheckPasses(pdf));

    const pdf_tools::PdfFontList fonts = pdf_tools::PdfFonts(pdf);
    ASSERT_TRUE(fonts.ok) << fonts.raw;
    bool composite = false, latin = false;
    for (const pdf_tools::PdfFont& font : fonts.fonts) {
        EXPECT_TRUE(font.embedded && font.subset) << font.name << "\n" << fonts.raw;
        composite |= font.type == "CID TrueType" && font.encoding == "Identity-H" && font.unicode;
        latin |= font.type == "TrueType" && font.encoding == "WinAnsi" && Contains(font.name, "Calibri");
    }
    EXPECT_TRUE(composite) << fonts.raw;
    EXPECT_TRUE(latin) << "the Latin words keep their simple font\n" << fonts.raw;

    // The words LibreOffice's own export of the deck gives; 𠮟 (U+20B9F, beyond
    // the Basic Multilingual Plane) where the Japanese face has it.
    const std::string text = pdf_tools::PdfToText(pdf).output;
    for (const char* word : {"Single", "byte", "複数の文字", "カタカナ", "ﾊﾝｶｸ", "表十ソ", "表", "Mix", "パﾋﾟ"})
        EXPECT_TRUE(Contains(text, word)) << word << "\n" << text;
    if (ReadCharacterMap(defaultSystemFonts()->fontProgram(japanese)).find(U'\U00020B9F'))
        EXPECT_TRUE(Contains(text, "パﾋﾟ𠮟")) << text;
    else
        std::cout << "[ NOTE     ] the Japanese face lacks U+20B9F: that character is not checked\n";
}

}  // namespace
}  // namespace slidemint::testing
