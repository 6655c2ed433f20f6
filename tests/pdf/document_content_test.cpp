// SPDX-License-Identifier: GPL-2.0-or-later
// Catalog, page, information and trailer entries of whole documents.
#include <gtest/gtest.h>

#include <string>

#include "pdf/pdf_format.hpp"
#include "pdf_test_support.hpp"
#include "tests/support/pdf_tools.hpp"

namespace slidemint {
namespace {

using pdf_test::PdfWriterTest;

// Overlapping matches are counted too, because each search restarts one byte after the previous
// hit.
std::size_t CountOf(const std::string& text, const std::string& piece) {
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
    return count;
}

// The text of object n up to its "endobj".
std::string ObjectText(const std::string& bytes, int number) {
    // The leading line break keeps object 1 from matching inside "11 0 obj".
    const std::string head = "\n" + std::to_string(number) + " 0 obj\r\n";
    const std::size_t start = bytes.find(head);
    if (start == std::string::npos) return {};
    // start + 1 drops the line break, and the text stops just before "endobj". An object that is
    // absent gives an empty string.
    return bytes.substr(start + 1, bytes.find("endobj", start) - start - 1);
}

TEST_F(PdfWriterTest, ViewerPreferencesGoToTheCatalogAndTransitionsToEveryPage) {
    auto engine = MakeEngine();
    TveViewerPreferences& viewer = engine->ViewerPreferences();
    viewer.CenterWindow = viewer.FitWindow = viewer.HideMenuBar = viewer.HideToolBar = true;
    viewer.PageMode = TvePageMode::pmFullScreen;
    viewer.NonFullScreenPageMode = TveNonFullScreenPageMode::nfspmUseThumbs;
    viewer.PageLayout = TvePageLayout::plTwoColumnLeft;
    viewer.PresentationMode = {2, TveTransitionEffect::teDissolve};
    engine->BeginDoc();
    engine->NewPage();
    engine->NewPage();
    engine->EndDoc();

    const std::string bytes = pdf_test::ReadFile(PathOf());
    // The viewer preferences land in the catalog as an inline dictionary after /PageLayout.
    EXPECT_EQ(ObjectText(bytes, 1),
              "1 0 obj\r\n<<\r\n/Type/Catalog/Pages 2 0 R/PageMode/FullScreen/PageLayout/TwoColumnLeft"
              "/ViewerPreferences <</CenterWindow true/FitWindow true/HideMenubar true/HideToolbar true"
              "/NonFullScreenPageMode/UseThumbs >>\r\n>>\r\n");
    // Each page takes three object numbers, giving 6, 9 and 12 for three pages, with its contents
    // object at page + 1. Every page must carry /Dur and /Trans.
    for (int page : {6, 9, 12})
        EXPECT_NE(ObjectText(bytes, page).find("/Contents " + ObjectRef(page + 1) +
                                               "/Dur 2/Trans <</Type/Trans/D 2/S/Dissolve >>\r\n>>"),
                  std::string::npos)
            << page;
    SLIDEMINT_SKIP_UNLESS_TOOL("qpdf");
    EXPECT_TRUE(pdf_tools::QpdfCheckPasses(PathOf()));
}

TEST_F(PdfWriterTest, EveryTransitionEffectIsAcceptedByQpdf) {
    SLIDEMINT_SKIP_UNLESS_TOOL("qpdf");
    // Loops over every effect value from 0 through the last enumerator, each written to a one-page
    // file.
    for (int effect = 0; effect <= static_cast<int>(TveTransitionEffect::teGlitterTopLeftToBottomRight);
         ++effect) {
        auto engine = MakeEngine();
        engine->ViewerPreferences().PresentationMode = {5, static_cast<TveTransitionEffect>(effect)};
        engine->BeginDoc();
        engine->EndDoc();
        EXPECT_TRUE(pdf_tools::QpdfCheckPasses(PathOf())) << "effect " << effect;
    }
}

TEST_F(PdfWriterTest, DocumentInformationSkipsBlankValuesAndKeepsSurroundingBlanks) {
    auto engine = MakeEngine();
    // An author made only of blanks is left out, while the title keeps its leading and trailing
    // spaces.
    engine->DocInfo().SetAuthor(u" \t ");
    engine->DocInfo().SetTitle(u" Quarterly D\u00e9ck ");
    engine->DocInfo().SetCreator(u"Slidemint");
    engine->BeginDoc();
    engine->EndDoc();

    const std::string info = ObjectText(pdf_test::ReadFile(PathOf()), 3);
    EXPECT_EQ(info.find("/Author"), std::string::npos);
    // The entries follow in the order producer, creator, title. The producer is the hex of its
    // plain bytes, and the others are UTF-16BE with a mark.
    EXPECT_NE(info.find("/Producer <" + StrToHex("Korvella Pressline V2.1") + ">/Creator <" +
                        StrToHex(Utf16BeWithMark(u"Slidemint")) + ">/Title <" +
                        StrToHex(Utf16BeWithMark(u" Quarterly D\u00e9ck ")) + ">\r\n"),
              std::string::npos)
        << info;
    SLIDEMINT_SKIP_UNLESS_TOOL("pdfinfo");
    const pdf_tools::PdfInfo viewerInfo = pdf_tools::ReadPdfInfo(PathOf());
    EXPECT_EQ(pdf_tools::InfoValue(viewerInfo, "Producer"), "Korvella Pressline V2.1");
    EXPECT_EQ(pdf_tools::InfoValue(viewerInfo, "Creator"), "Slidemint");
}

TEST_F(PdfWriterTest, PagesLeftOutGetNoObjectsAndTheCatalogComesWithTheFirstPageOutput) {
    // PagesToRender picks pages of a three-page document by their 1-based number. The selected
    // pages are numbered in output order, so "3" alone gets object 6, and "7" selects none.
    const struct {
        const char* pages;
        int count;
        const char* kids;
    } cases[] = {
        {"2,3", 2, "/Kids [6 0 R 9 0 R]"},
        {"3", 1, "/Kids [6 0 R]"},
        {"7", 0, "/Kids []"},  // nothing selected: still a readable file
    };
    for (const auto& c : cases) {
        auto engine = MakeEngine();
        engine->PagesToRender = c.pages;
        engine->BeginDoc();
        engine->NewPage();
        engine->NewPage();
        engine->EndDoc();
        const std::string bytes = pdf_test::ReadFile(PathOf());
        EXPECT_NE(ObjectText(bytes, 2).find("/Count " + std::to_string(c.count) + c.kids), std::string::npos)
            << c.pages;
        // The catalog is object 1 whichever pages are output, even when none are.
        EXPECT_NE(ObjectText(bytes, 1).find("/Type/Catalog"), std::string::npos) << c.pages;
        // The trailing slash keeps /Type/Pages from being counted.
        EXPECT_EQ(CountOf(bytes, "/Type/Page/"), static_cast<std::size_t>(c.count)) << c.pages;
        // Without qpdf the loop continues rather than skipping, so the byte checks still run for
        // every selection.
        if (!pdf_tools::ToolAvailable("qpdf")) continue;
        EXPECT_TRUE(pdf_tools::QpdfCheckPasses(PathOf())) << c.pages;
    }
}

TEST_F(PdfWriterTest, EncryptedDocumentCarriesIdAndEncryptAndOpensWithItsPassword) {
    auto engine = MakeEngine();
    engine->Encryption().Enabled = true;
    engine->Encryption().UserPassword = "user";
    engine->Encryption().OwnerPassword = "owner";
    engine->DocInfo().SetTitle(u"Secret");
    engine->BeginDoc();
    engine->NewPage();
    engine->EndDoc();

    const std::string bytes = pdf_test::ReadFile(PathOf());
    // Object numbers 6..11 are the pages, 12 the encryption dictionary.
    EXPECT_NE(bytes.find("/Root 1 0 R/Info 3 0 R/Size 13/ID [<"), std::string::npos);
    // /Size 13 covers objects 0 to 12, and the encryption dictionary is referenced after the /ID
    // array closes.
    EXPECT_NE(bytes.find(">]/Encrypt 12 0 R\r\n>>"), std::string::npos);
    // Encrypting the information strings changes their bytes, so the producer's plain hex must not
    // appear.
    EXPECT_EQ(bytes.find(StrToHex("Korvella Pressline V2.1")), std::string::npos);  // encrypted
    SLIDEMINT_SKIP_UNLESS_TOOL("qpdf");
    EXPECT_TRUE(pdf_tools::QpdfCheckPasses(PathOf(), "user"));
    SLIDEMINT_SKIP_UNLESS_TOOL("pdfinfo");
    const pdf_tools::PdfInfo info = pdf_tools::ReadPdfInfo(PathOf(), "user");
    EXPECT_EQ(pdf_tools::InfoValue(info, "Producer"), "Korvella Pressline V2.1") << info.raw;
    EXPECT_EQ(pdf_tools::InfoValue(info, "Title"), "Secret");
    // Two pages: the one BeginDoc begins and the one from NewPage.
    EXPECT_EQ(info.pages, 2);
}

TEST_F(PdfWriterTest, UnencryptedTrailerHasNoIdOrEncrypt) {
    auto engine = MakeEngine();
    engine->BeginDoc();
    engine->EndDoc();
    const std::string bytes = pdf_test::ReadFile(PathOf());
    // With one page and no encryption, the page takes objects 6 to 8, so /Size is 9.
    EXPECT_NE(bytes.find("trailer\r\n<<\r\n/Root 1 0 R/Info 3 0 R/Size 9\r\n>>"), std::string::npos);
    EXPECT_EQ(bytes.find("/ID"), std::string::npos);
    EXPECT_EQ(bytes.find("/Encrypt"), std::string::npos);
}

TEST_F(PdfWriterTest, OutputToUserStreamWritesTheSameBytesAsTheFile) {
    auto toFile = MakeEngine();
    toFile->BeginDoc();
    toFile->EndDoc();
    auto toSink = MakeEngine("unused");
    MemoryByteSink sink;
    // Bytes already in the sink must stay ahead of the document.
    sink.write(std::string("earlier bytes"));
    toSink->Preferences().SetOutputToUserStream(true);
    toSink->SetUserStream(&sink);
    toSink->BeginDoc();
    toSink->EndDoc();
    EXPECT_EQ(sink.bytes(), "earlier bytes" + pdf_test::ReadFile(PathOf()));
    // The engine writing to the stream creates no file under its own name.
    EXPECT_FALSE(std::filesystem::exists(PathOf("unused")));
}

}  // namespace
}  // namespace slidemint
