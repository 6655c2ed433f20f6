// SPDX-License-Identifier: GPL-2.0-or-later
// Tagged documents as readers see them: a slide picture per page as a
// Figure with the slide's text, notes as Annot elements, the catalog's
// marks, language and title, read by poppler, qpdf and pdf.js, with and
// without encryption.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "pdf/annotations/pdf_annot.hpp"
#include "tests/pdf/pdf_test_support.hpp"
#include "tests/support/pdf_readers.hpp"
#include "tests/support/pdf_tools.hpp"

namespace slidemint {
namespace {

using pdf_tools::RunTool;

// A dictionary's value, or null when it lacks the key.
nlohmann::json Field(const nlohmann::json& dictionary, const char* key) {
    // Returns a copy of the value, or a null json; iterating a null json yields no elements, so
    // walk can loop over a missing /K safely.
    return dictionary.is_object() && dictionary.contains(key) ? dictionary[key] : nlohmann::json();
}

// The page size given to MakeSlideEngine; each slide picture is drawn over the whole page
// rectangle.
constexpr double kWidth = 640;
constexpr double kHeight = 480;

// A one-colour 64 x 48 BGR bitmap; the two slides get different colours.
TBitmap SlidePicture(std::uint32_t colour) {
    Bitmap bitmap(64, 48, PixelFormat::Bgr24);
    bitmap.fill(colour);
    return TBitmap(bitmap);
}

// One parameter row: `name` becomes the test-name suffix, and `level` is used only when `enabled`
// is true.
struct Protection {
    const char* name;
    bool enabled;
    TvePDFEncryptionLevel level;
};

class TaggedPdfTest : public pdf_test::PdfWriterTest, public ::testing::WithParamInterface<Protection> {
protected:
    // Two slides placed as pictures, the first with a note, as the
    // converter makes them with "Tagged PDF".
    void WriteTwoSlides(const std::string& name, bool tagged) {
        auto engine = MakeSlideEngine(kWidth, kHeight, name);
        engine->SetTagged(tagged);
        engine->SetLanguage("de-DE");
        engine->DocInfo().SetTitle(u"Quarterly report");
        // Only an owner password is set, so every test below reads the file with no password,
        // encrypted or not.
        if (GetParam().enabled) {
            engine->Encryption().Enabled = true;
            engine->Encryption().Level = GetParam().level;
            engine->Encryption().OwnerPassword = "owner";
        }
        engine->BeginDoc();
        // Set before DrawImage so that it becomes that picture's /Alt; the newlines must survive
        // into the Figure's text checked below.
        engine->SetImageAlternateText(u"Sales in 2024\nUp by a fifth\nSee the chart");
        engine->DrawImage(TveRect{0, 0, kWidth, kHeight}, engine->AddImage(SlidePicture(0x00CC8844)));
        auto note = std::make_unique<TvePDFTextAnnot>();
        // A 30 x 30 box near the page's far corner: x from 580 to 610, y from 420 to 450.
        note->Rect = TveRect{kWidth - 60, kHeight - 60, kWidth - 30, kHeight - 30};
        note->Contents = u"Speak slowly";
        note->Icon = TvePDFTextAnnot::kHelp;
        engine->AddAnnotation(std::move(note));
        // Starts the second page; each page shows up as its own /Sect in the expected tree.
        engine->NewPage();
        engine->SetImageAlternateText(u"Thank you");
        engine->DrawImage(TveRect{0, 0, kWidth, kHeight}, engine->AddImage(SlidePicture(0x00448844)));
        engine->SetImageAlternateText(std::nullopt);
        engine->EndDoc();
    }
};

TEST_P(TaggedPdfTest, PopplerAndQpdfReadTheTree) {
    SLIDEMINT_SKIP_UNLESS_TOOL("pdfinfo");
    SLIDEMINT_SKIP_UNLESS_TOOL("qpdf");
    WriteTwoSlides("tagged", true);
    const std::string pdf = PathOf("tagged").string();
    EXPECT_TRUE(pdf_tools::QpdfCheckPasses(pdf));

    const pdf_tools::CommandResult info = RunTool("pdfinfo", {pdf});
    EXPECT_NE(info.output.find("Tagged:          yes"), std::string::npos) << info.output;
    EXPECT_NE(info.output.find("Title:           Quarterly report"), std::string::npos) << info.output;
    const pdf_tools::CommandResult tree = RunTool("pdfinfo", {"-struct-text", pdf});
    EXPECT_EQ(tree.exitCode, 0);
    // Matches both "Error" and "error", and below both "Warning" and "warning", since the first
    // letter is left out.
    EXPECT_EQ(tree.output.find("rror"), std::string::npos) << tree.output;
    EXPECT_EQ(tree.output.find("arning"), std::string::npos) << tree.output;

    // The objects as qpdf decrypts them.
    std::string error;
    // An empty password; qpdf still shows the encrypted rows' strings decrypted, so /Alt and
    // /Contents compare as plain text.
    const nlohmann::json document = pdf_tools::ReadQpdfJson(pdf, "", error);
    ASSERT_FALSE(document.is_null()) << error;
    // The catalog is taken to be object 1 of the written file.
    const nlohmann::json catalog = pdf_tools::JsonObject(document, 1);
    EXPECT_EQ(catalog["/MarkInfo"]["/Marked"], true);
    EXPECT_EQ(pdf_tools::JsonText(catalog["/Lang"]), "de-DE");
    EXPECT_EQ(catalog["/ViewerPreferences"]["/DisplayDocTitle"], true);

    // Roles and texts in tree order, as a table.
    struct Expected {
        std::string role;
        std::string text;  // the /Alt, or an annotation's /Contents
    };
    const std::vector<Expected> expected = {
        {"/Document", ""},  {"/Sect", ""}, {"/Figure", "Sales in 2024\nUp by a fifth\nSee the chart"},
        {"/Annot", "Speak slowly"}, {"/Sect", ""}, {"/Figure", "Thank you"},
    };
    std::vector<Expected> found;
    // Depth-first, parent before children. Here a string kid is an "n 0 R" reference to a child
    // element, and an object with /Obj points to an annotation. Integer kids (marked content) are
    // skipped by both loops.
    const std::function<void(int)> walk = [&](int number) {
        const nlohmann::json element = pdf_tools::JsonObject(document, number);
        std::string text = pdf_tools::JsonText(Field(element, "/Alt"));
        for (const auto& kid : Field(element, "/K")) {
            // Child elements are visited only after this element is recorded, which keeps the
            // parent-first order.
            if (kid.is_string()) continue;
            if (kid.is_object() && kid.contains("/Obj")) {
                const nlohmann::json annotation =
                    pdf_tools::JsonObject(document, pdf_tools::JsonReferenceNumber(kid["/Obj"]));
                // An element referencing an annotation takes that annotation's /Contents as its
                // text, in place of /Alt.
                text = pdf_tools::JsonText(Field(annotation, "/Contents"));
                // The annotation must point back into the tree through /StructParent.
                EXPECT_TRUE(annotation.contains("/StructParent"));
            }
        }
        // Recording before recursing gives Document, Sect, Figure, Annot, Sect, Figure, matching
        // the expected table.
        found.push_back({element["/S"].get<std::string>(), text});
        for (const auto& kid : Field(element, "/K"))
            if (kid.is_string()) walk(pdf_tools::JsonReferenceNumber(kid));
    };
    const nlohmann::json root =
        pdf_tools::JsonObject(document, pdf_tools::JsonReferenceNumber(catalog["/StructTreeRoot"]));
    // The root's /K is read as a single reference to the Document element.
    walk(pdf_tools::JsonReferenceNumber(root["/K"]));
    // ASSERT rather than EXPECT, so the loop below never indexes past the end of `found`.
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(found[i].role, expected[i].role) << i;
        EXPECT_EQ(found[i].text, expected[i].text) << i;
    }
}

#if defined(SLIDEMINT_PDFJS_MODULE) && defined(SLIDEMINT_PDFJS_SCRIPT)
TEST_P(TaggedPdfTest, PdfJsFindsTheSameTree) {
    SLIDEMINT_SKIP_UNLESS_PDFJS();
    WriteTwoSlides("tagged", true);
    // The structure-tree script sits next to the pdf.js reader script.
    const std::string script =
        (std::filesystem::path(SLIDEMINT_PDFJS_SCRIPT).parent_path() / "struct_tree.mjs").string();
    const pdf_tools::CommandResult result =
        RunTool("node", {script, SLIDEMINT_PDFJS_MODULE, PathOf("tagged").string()});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    // pdf.js lists the tree once per page. Escaped newlines appear in the first alt, and the Annot
    // element appears only on page 1.
    EXPECT_EQ(result.output,
              "page 1\n"
              "  Root\n"
              "    Document\n"
              "      Sect\n"
              "        Figure alt=\"Sales in 2024\\nUp by a fifth\\nSee the chart\"\n"
              "          content\n"
              "        Annot\n"
              "          annotation\n"
              "page 2\n"
              "  Root\n"
              "    Document\n"
              "      Sect\n"
              "        Figure alt=\"Thank you\"\n"
              "          content\n");
}
#endif

TEST_P(TaggedPdfTest, UntaggedDocumentCarriesNoStructure) {
    WriteTwoSlides("plain", false);
    const std::string file = pdf_test::ReadFile(PathOf("plain"));
    // A plain byte search over the whole file; dictionary names are not encrypted, so the search
    // also applies to the encrypted rows.
    for (const char* key : {"/StructTreeRoot", "/MarkInfo", "/StructParent", "/Tabs", "/Lang", "DisplayDocTitle"})
        EXPECT_EQ(file.find(key), std::string::npos) << key;
    if (!GetParam().enabled) {
        // rfind at position 0 tests the prefix; the header is checked only without encryption.
        EXPECT_EQ(file.rfind("%PDF-1.4", 0), 0u);
    }
}

// Three rows: unencrypted, RC4 128-bit and AES 256-bit. The plain row's level is never used.
INSTANTIATE_TEST_SUITE_P(Protections, TaggedPdfTest,
                         ::testing::Values(Protection{"plain", false, TvePDFEncryptionLevel::el128bit},
                                           Protection{"rc4_128", true, TvePDFEncryptionLevel::el128bit},
                                           Protection{"aes_256", true, TvePDFEncryptionLevel::elAES256bit}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace slidemint
