// SPDX-License-Identifier: GPL-2.0-or-later
// The one embed-or-not rule, and each face's program read once per document.

#include <gtest/gtest.h>

#include "pdf/fonts/font_embedding.hpp"
#include "pdf/fonts/font_list.hpp"
#include "pdf/fonts/font_writer.hpp"
#include "tests/pdf_fonts/fake_system_fonts.hpp"
#include "tests/pdf_fonts/sfnt_builder.hpp"
#include "tests/support/fake_writer_services.hpp"

namespace slidemint {
namespace {

using Kind = TvePDFFontKind;
using Form = TvePDFFontForm;

// Each case feeds kind, form, made-as-subset flag, face name, embedding setting and the excluded
// names to DecideFontEmbedding and checks both results. Going by the table, a simple TrueType font
// is embedded unless embedding is off or its name is excluded, and it gets a tag only for
// etfSubset. A composite font's tag follows the made-as-subset flag even when nothing is embedded.
// Standard, device and bare Type 1 fonts get neither.
TEST(FontEmbeddingTest, OneRuleDecidesTheProgramAndTheSubsetTag) {
    // Matching is exact and case-sensitive, so "arial narrow" is not excluded and is still
    // embedded and tagged.
    const std::vector<std::string> excluded{"Wingdings", "Arial Narrow"};
    struct Case {
        const char* what;
        Kind kind;
        Form form;
        bool madeAsSubset;
        std::string name;
        TveTTFontEmbedding embedding;
        // The first value is whether the program is embedded, the second whether the name carries
        // a subset tag; "composite, off, made as subset" expects {false, true}.
        FontEmbedding expected;
    };
    const Case cases[] = {
        {"simple TrueType, full", Kind::TrueType, Form::TrueType, false, "Arial", TveTTFontEmbedding::etfFull, {true, false}},
        {"simple TrueType, subset", Kind::TrueType, Form::TrueType, true, "Arial", TveTTFontEmbedding::etfSubset, {true, true}},
        {"simple TrueType, off", Kind::TrueType, Form::TrueType, false, "Arial", TveTTFontEmbedding::etfNone, {false, false}},
        {"excluded, subset", Kind::TrueType, Form::TrueType, true, "Wingdings", TveTTFontEmbedding::etfSubset, {false, false}},
        {"excluded names compare exactly", Kind::TrueType, Form::TrueType, true, "arial narrow", TveTTFontEmbedding::etfSubset, {true, true}},
        {"composite, subset", Kind::TrueType, Form::Composite, true, "Arial", TveTTFontEmbedding::etfSubset, {true, true}},
        {"composite, full", Kind::TrueType, Form::Composite, false, "Arial", TveTTFontEmbedding::etfFull, {true, false}},
        {"composite, off, made as subset", Kind::TrueType, Form::Composite, true, "Arial", TveTTFontEmbedding::etfNone, {false, true}},
        {"composite, excluded", Kind::TrueType, Form::Composite, true, "Wingdings", TveTTFontEmbedding::etfSubset, {false, true}},
        {"standard font", Kind::StandardFont, Form::Type1, true, "MS Sans Serif", TveTTFontEmbedding::etfSubset, {false, false}},
        {"device font", Kind::DeviceFont, Form::Type1, false, "Courier", TveTTFontEmbedding::etfFull, {false, false}},
        {"bare Type 1", Kind::StandardFont, Form::BareType1, true, "Symbol", TveTTFontEmbedding::etfSubset, {false, false}},
    };
    for (const Case& c : cases) {
        // The case's description is streamed into each failure message, so a mismatch names its
        // row.
        const FontEmbedding got = DecideFontEmbedding(c.kind, c.form, c.madeAsSubset, c.name, c.embedding, excluded);
        EXPECT_EQ(got.embedded, c.expected.embedded) << c.what;
        EXPECT_EQ(got.subsetTag, c.expected.subsetTag) << c.what;
    }
}

// A font layer that counts the programs it hands out. Every face of the
// family lives in one file.
class CountingFonts : public test_support::FakeSystemFonts {
public:
    // Counts every call before delegating, so the test can tell how often the writer fetched a
    // face's program.
    std::vector<std::uint8_t> fontProgram(const FontRequest& font) override {
        ++reads;
        return FakeSystemFonts::fontProgram(font);
    }
    // Every face of a family reports the same source, so regular and bold Arial look like one
    // file. The expected read count of one rests on the writer sharing a program between faces
    // with equal sources.
    std::string fontProgramSource(const FontRequest& font) override { return font.family + ".ttf#0"; }
    int reads = 0;
};

// A 10-point Arial in the given character set, optionally bold; only name, charset and bold vary
// between the three list entries.
TFont Arial(std::uint8_t charset, bool bold = false) {
    TFont font;
    font.Name = "Arial";
    font.Charset = charset;
    font.Size = 10;
    if (bold) font.Style.include(fsBold);
    return font;
}

// Runs once for subsetting and once for full embedding, each with fresh fonts and sink, so read
// counts and streams never carry over between passes.
TEST(FontEmbeddingTest, EachFaceProgramIsReadOncePerDocument) {
    for (const TveTTFontEmbedding embedding : {TveTTFontEmbedding::etfSubset, TveTTFontEmbedding::etfFull}) {
        CountingFonts fonts;
        fonts.metrics.trueType = true;
        // Character set 204 is among the face's sets, so the second entry is made composite.
        fonts.sets = {0, 204};
        // A real program, so character maps, widths and subsets can be read from it.
        fonts.program = test_support::ReadProgram(test_support::kLiberationSans);
        testing::FakeWriterServices sink;
        FontList list(fonts, FontEnvironment{96, 1252}, embedding, [&sink] { return sink.NewObjectNumber(); });
        // A simple font, the same face in a second character set (composite,
        // its character map read when it is made) and its bold style.
        list[static_cast<std::size_t>(list.FindFont(Arial(0)))].EncodeCIDText(u"Hi");
        list[static_cast<std::size_t>(list.FindFont(Arial(204)))].EncodeCIDText(u"\u041F");
        // The bold face is only looked up, drawing nothing; it is still listed and written.
        list.FindFont(Arial(0, true));
        ASSERT_EQ(list.size(), 3u);
        FontWriteSettings settings;
        settings.embedding = embedding;
        WriteFonts(list, settings, fonts, sink);

        int embedded = 0;
        for (const TvePDFStream& stream : sink.streams)
            if (stream.dictionary && stream.dictionary("1", false).find("/Length1") != std::string::npos) ++embedded;
        EXPECT_EQ(embedded, 3) << "every font carries its program";
        EXPECT_EQ(fonts.reads, 1) << "one face file, read once";
    }
}

}  // namespace
}  // namespace slidemint
