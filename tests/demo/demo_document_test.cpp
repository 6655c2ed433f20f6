// SPDX-License-Identifier: GPL-2.0-or-later
// The demo program's document, plain and encrypted, read back with the PDF
// tools: it is sound, every line comes back as text, the fonts are embedded
// subsets and the e-mail address is a link.
#include <gtest/gtest.h>

#include <random>

#include "demo_document.hpp"
#include "platform/code_page.hpp"
#include "platform/system_environment.hpp"
#include "tests/support/pdf_tools.hpp"

namespace slidemint {
namespace {

// name becomes the suffix of each test's name; an empty password gives the plain document.
struct DemoCase {
    const char* name;
    std::string password;
};

class DemoDocumentTest : public ::testing::TestWithParam<DemoCase> {
protected:
    void SetUp() override {
        for (const char* tool : {"qpdf", "pdftotext", "pdffonts"})
            if (!pdf_tools::ToolAvailable(tool)) GTEST_SKIP() << tool << " is not installed";
        // The screen resolution is fixed at 96 so the document does not depend on the machine;
        // TearDown restores the system value.
        SystemEnvironment::current().setScreenPPI(96);
        std::random_device random;
        // A random number in the folder name keeps runs from sharing a folder unless two draws
        // happen to be equal.
        folder_ = std::filesystem::temp_directory_path() / ("slidemint-demo-" + std::to_string(random()));
        std::filesystem::create_directories(folder_);
        path_ = folder_ / "demo.pdf";
        // The document is written again for each test, with the case's password.
        WriteDemoDocument(path_.string(), {GetParam().password});
    }
    void TearDown() override {
        SystemEnvironment::current().resetToSystem();
        // This is the error_code overload, so a failed removal does not throw from TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::filesystem::path folder_;
    std::filesystem::path path_;
};

TEST_P(DemoDocumentTest, IsSoundAndGivesBackItsText) {
    const std::string& password = GetParam().password;
    EXPECT_TRUE(pdf_tools::QpdfCheckPasses(path_, password));

    const auto text = pdf_tools::PdfToText(path_, password);
    ASSERT_EQ(text.exitCode, 0) << text.output;
    const CodePage utf8("UTF-8");
    // Each expected line is converted from UTF-16 to UTF-8 to compare with the extracted text.
    for (int line = 0; line < kDemoTextLineCount; ++line)
        EXPECT_NE(text.output.find(utf8.fromUtf16(kDemoTextLines[line])), std::string::npos)
            << utf8.fromUtf16(kDemoTextLines[line]);
    // The right-to-left words, and the paragraph on both pages.
    EXPECT_NE(text.output.find("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"), std::string::npos);
    const auto pageBreak = text.output.find('\f');
    ASSERT_NE(pageBreak, std::string::npos);
    EXPECT_NE(text.output.find("This paragraph runs on"), std::string::npos);
    // The search for "sentence" starts after the first form feed, which shows the paragraph
    // continues onto the second page.
    EXPECT_NE(text.output.find("sentence", pageBreak), std::string::npos);
}

TEST_P(DemoDocumentTest, EmbedsFontSubsets) {
    const pdf_tools::PdfFontList fonts = pdf_tools::PdfFonts(path_, GetParam().password);
    ASSERT_TRUE(fonts.ok) << fonts.raw;
    // The document needs at least four fonts, and at least one of them must be composite.
    ASSERT_GE(fonts.fonts.size(), 4u) << fonts.raw;
    bool cid = false;
    for (const pdf_tools::PdfFont& font : fonts.fonts) {
        EXPECT_TRUE(font.embedded && font.subset) << font.name;
        cid = cid || font.type == "CID TrueType";
    }
    EXPECT_TRUE(cid) << fonts.raw;
}

TEST_P(DemoDocumentTest, TheEmailAddressIsAMailtoLink) {
    std::string error;
    const nlohmann::json json = pdf_tools::ReadQpdfJson(path_, GetParam().password, error);
    ASSERT_FALSE(json.is_null()) << error;
    std::vector<std::string> uris;
    // Every object in qpdf's JSON output is scanned; each /Link annotation adds its action's /URI.
    for (const auto& part : json["qpdf"])
        if (part.is_object())
            for (const auto& [key, object] : part.items())
                if (object.contains("value") && object["value"].is_object() &&
                    object["value"].value("/Subtype", "") == "/Link")
                    uris.push_back(pdf_tools::JsonText(object["value"]["/A"]["/URI"]));
    // Exactly one link is expected, so a second link or a missing one both fail.
    EXPECT_EQ(uris, std::vector<std::string>{"mailto:hello@slidemint.example"});
}

// The lambda gives each instantiated test the case's name, Plain or Encrypted.
INSTANTIATE_TEST_SUITE_P(Demo, DemoDocumentTest,
                         ::testing::Values(DemoCase{"Plain", ""}, DemoCase{"Encrypted", "demo-user"}),
                         [](const ::testing::TestParamInfo<DemoCase>& info) { return info.param.name; });

}  // namespace
}  // namespace slidemint
