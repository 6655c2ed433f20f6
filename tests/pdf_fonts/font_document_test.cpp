// SPDX-License-Identifier: GPL-2.0-or-later
// Documents with simple, subset, full and composite fonts from the
// installed Liberation fonts, checked with qpdf, pdffonts and pdftotext.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include <unistd.h>

#include "tests/pdf_fonts/font_document.hpp"
#include "tests/support/command_runner.hpp"

namespace slidemint {
namespace {

using namespace test_support;

// Charset 0 is the default; kTexts passes 204 for the Cyrillic line.
TFont Font(const std::string& name, std::uint8_t charset = 0, bool bold = false, bool italic = false) {
    TFont font;
    font.Name = name;
    font.Charset = charset;
    if (bold) font.Style.include(fsBold);
    if (italic) font.Style.include(fsItalic);
    return font;
}

// ExpectReadable searches pdftotext's output for these same four strings. The tests expect the
// Cyrillic line to come out as the one CID font.
const std::vector<FontDocumentText> kTexts{
    {Font("Arial"), u"Hello fonts"},
    {Font("Arial", 0, true, true), u"Bold italic"},
    {Font("Courier New"), u"Fixed pitch"},
    {Font("Arial", 204), u"\u041F\u0440\u0438\u0432\u0435\u0442 \u043C\u0438\u0440"},
};

class FontDocumentTest : public ::testing::Test {
protected:
    // Each call writes to the same fonts.pdf in a per-process folder, so a later Save replaces the
    // earlier file.
    std::filesystem::path Save(const std::string& pdf) {
        dir_ = std::filesystem::temp_directory_path() / ("slidemint_font_document_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        const std::filesystem::path file = dir_ / "fonts.pdf";
        std::ofstream(file, std::ios::binary) << pdf;
        return file;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // "name type emb sub" for every line pdffonts lists.
    static std::vector<std::string> Fonts(const std::filesystem::path& file) {
        // The row pattern keeps only lines made of a name, a known type, an encoding and three
        // yes/no columns, so the header and the dashed rule are dropped. The encoding and the last
        // yes/no are matched but not kept.
        const CommandResult listed = RunCommand("pdffonts " + ShellQuote(file.string()));
        EXPECT_EQ(listed.exitCode, 0) << listed.output;
        std::vector<std::string> fonts;
        std::istringstream lines(listed.output);
        std::string line;
        const std::regex row(R"(^(\S+)\s+(CID TrueType|TrueType|Type 1)\s+\S+\s+(yes|no)\s+(yes|no)\s+(yes|no).*)");
        std::smatch match;
        while (std::getline(lines, line))
            if (std::regex_match(line, match, row))
                fonts.push_back(match[1].str() + " " + match[2].str() + " " + match[3].str() + " " + match[4].str());
        return fonts;
    }

    // qpdf --check must succeed, and pdftotext, writing UTF-8 to standard output ("-"), must give
    // back every text in kTexts.
    static void ExpectReadable(const std::filesystem::path& file) {
        const CommandResult check = RunCommand("qpdf --check " + ShellQuote(file.string()));
        EXPECT_EQ(check.exitCode, 0) << check.output;
        const CommandResult text = RunCommand("pdftotext -enc UTF-8 " + ShellQuote(file.string()) + " -");
        EXPECT_EQ(text.exitCode, 0) << text.output;
        for (const char* expected : {"Hello fonts", "Bold italic", "Fixed pitch", "Привет мир"})
            EXPECT_NE(text.output.find(expected), std::string::npos) << expected << " in " << text.output;
    }

    // Compares the glyphs that have outlines in the embedded program of the
    // n-th /FontFile2 with those the text needs in the whole program: glyph
    // 0, each character's glyph but the blank's, and composite components.
    std::string CompareEmbeddedGlyphs(const std::filesystem::path& file, const std::string& pdf, std::size_t n,
                                      const char* wholeProgram, const std::string& text) {
        // References are gathered in the order they appear in the file bytes, and n counts in that
        // order; the plain regex search works only when those bytes are not compressed.
        static const std::regex fontFile(R"(/FontFile2 (\d+) 0 R)");
        std::vector<std::string> numbers;
        for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), fontFile); it != std::sregex_iterator(); ++it)
            numbers.push_back((*it)[1].str());
        if (n >= numbers.size()) return "no FontFile2 number " + std::to_string(n);
        const std::filesystem::path program = dir_ / "embedded.ttf";
        // --filtered-stream-data removes the stream filters, so embedded.ttf holds the bare
        // TrueType program.
        const CommandResult shown = RunCommand("qpdf --show-object=" + numbers[n] + " --filtered-stream-data " +
                                               ShellQuote(file.string()) + " > " + ShellQuote(program.string()));
        if (shown.exitCode != 0) return shown.output;
        // A glyph kept only as an empty slot in the subset has zero contours and is not counted as
        // present. Components are added through a work list until no new ones turn up.
        constexpr const char* script = R"(
import sys
from fontTools.ttLib import TTFont
subset, whole = TTFont(sys.argv[1]), TTFont(sys.argv[2])
order = whole.getGlyphOrder()
cmap = whole['cmap'].getcmap(3, 1).cmap
wanted = {0} | {order.index(cmap[ord(c)]) for c in sys.argv[3] if c != ' '}
pending = list(wanted)
while pending:
    glyph = whole['glyf'][order[pending.pop()]]
    for part in (glyph.components if glyph.isComposite() else []):
        index = order.index(part.glyphName)
        if index not in wanted:
            wanted.add(index)
            pending.append(index)
glyf = subset['glyf']
have = {i for i, name in enumerate(subset.getGlyphOrder()) if glyf[name].numberOfContours != 0}
print('same' if have == wanted else 'have %s, wanted %s' % (sorted(have), sorted(wanted)))
)";
        // Python runs in isolated mode (-I), and its print adds the newline that callers see in
        // "same\n".
        const CommandResult compared =
            RunCommand(ShellQuote(SLIDEMINT_FONTTOOLS_PYTHON) + " -I -c " + ShellQuote(script) + " " +
                       ShellQuote(program.string()) + " " + ShellQuote(wholeProgram) + " " + ShellQuote(text));
        return compared.output;
    }

    std::filesystem::path dir_;
};

TEST_F(FontDocumentTest, SubsetFontsAreTaggedEmbeddedAndGiveTheirTextBack) {
    FontDocumentOptions options;
    options.fonts.embedding = TveTTFontEmbedding::etfSubset;
    const std::string pdf = FontDocument(kTexts, options);
    const std::filesystem::path file = Save(pdf);
    ExpectReadable(file);
    const char* sans = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
    // Index 0 is the first FontFile2 in the file, which the call pairs with the regular sans
    // program and "Hello fonts". Index 3 is paired with the Cyrillic text.
    EXPECT_EQ(CompareEmbeddedGlyphs(file, pdf, 0, sans, "Hello fonts"), "same\n");
    EXPECT_EQ(CompareEmbeddedGlyphs(file, pdf, 3, sans, "Привет мир"), "same\n");
    // Every subset has a tag of its own, six capitals and "+".
    std::vector<std::string> fonts = Fonts(file);
    std::set<std::string> tags;
    for (std::string& font : fonts) {
        // A subset tag is six capitals plus "+". Removing those seven characters leaves the names
        // compared below.
        ASSERT_TRUE(std::regex_search(font, std::regex("^[A-Z]{6}\\+"))) << font;
        tags.insert(font.substr(0, 7));
        font.erase(0, 7);
    }
    // The set is only as large as the list when no two fonts share a tag.
    EXPECT_EQ(tags.size(), fonts.size());
    // The Cyrillic text is expected to be the one CID TrueType font. Every font is both embedded
    // and subset.
    EXPECT_EQ(fonts, (std::vector<std::string>{
                         "Arial TrueType yes yes",
                         "Arial,BoldItalic TrueType yes yes",
                         "CourierNew TrueType yes yes",
                         "Arial CID TrueType yes yes",
                     }));
    // The same document again gets the same tags.
    const std::filesystem::path again = Save(FontDocument(kTexts, options));
    // Expects the same tags when the same document is written again.
    EXPECT_EQ(Fonts(again), Fonts(file));
}

// Full programs are embedded, so no subset flag is set. Courier New, on the exclude list, is
// expected to be listed as not embedded at all.
TEST_F(FontDocumentTest, FullProgramsWithoutCompressionAndExcludedFonts) {
    FontDocumentOptions options;
    options.fonts.embedding = TveTTFontEmbedding::etfFull;
    options.fonts.compression = false;
    options.fonts.embedExcludeList = {"Courier New"};
    const std::filesystem::path file = Save(FontDocument(kTexts, options));
    ExpectReadable(file);
    EXPECT_EQ(Fonts(file), (std::vector<std::string>{
                               "Arial TrueType yes no",
                               "Arial,BoldItalic TrueType yes no",
                               "CourierNew TrueType no no",
                               "Arial CID TrueType yes no",
                           }));
}

TEST_F(FontDocumentTest, EncryptedDocumentsPassStringsAndFontStreamsThroughTheHandler) {
    // Each level runs the whole check with only an owner password set, so the tools open the file
    // with no password given.
    for (const TvePDFEncryptionLevel level : {TvePDFEncryptionLevel::el40bit, TvePDFEncryptionLevel::el128bit}) {
        FontDocumentOptions options;
        options.fonts.embedding = TveTTFontEmbedding::etfSubset;
        options.encryption.Enabled = true;
        options.encryption.Level = level;
        options.encryption.OwnerPassword = "owner";
        const std::string pdf = FontDocument(kTexts, options);
        EXPECT_EQ(pdf.find("Registry<41646F6265>"), std::string::npos);  // "Adobe" in the clear
        const std::filesystem::path file = Save(pdf);
        ExpectReadable(file);
        // All four fonts are still listed, so pdffonts could decrypt the font dictionaries.
        EXPECT_EQ(Fonts(file).size(), 4u);
    }
}

}  // namespace
}  // namespace slidemint
