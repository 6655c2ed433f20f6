// SPDX-License-Identifier: GPL-2.0-or-later
// Pages of another PDF drawn into the document: renumbered, shared objects
// written once, strings and streams encrypted under their new numbers,
// placed over the whole page whatever their boxes and turn, and pages that
// cannot be read refused before anything is recorded.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include "pdf/import/imported_pdf.hpp"
#include "pdf/import/pdf_import_error.hpp"
#include "pdf/pdf_format.hpp"
#include "tests/pdf/pdf_test_support.hpp"
#include "tests/pdf_import/source_pdf.hpp"
#include "tests/support/pdf_tools.hpp"

namespace slidemint {
namespace {

using namespace import_test;
using namespace pdf_tools;

// Passed again when reading back encrypted output with qpdf and pdftotext.
constexpr const char* kUserPassword = "open";

class PdfImportTest : public pdf_test::PdfWriterTest {
protected:
    // At 96 pixels per inch the 640 by 480 pixel page is 480 by 360 points (640 × 72 / 96 = 480),
    // the size the link checks below rely on.
    std::unique_ptr<TvePDFEngine> SlideEngine(bool encrypted = false) {
        auto engine = MakeEngine();
        engine->SetMeasurementUnit(muPixels);
        engine->InputXRes = 96;
        engine->InputYRes = 96;
        engine->Page().SetPaperSize(TvePaperSize::Custom);
        engine->Page().SetWidth(640);
        engine->Page().SetHeight(480);
        if (encrypted) {
            engine->Encryption().Enabled = true;
            engine->Encryption().UserPassword = kUserPassword;
            engine->Encryption().OwnerPassword = "owner";
        }
        return engine;
    }

    // Draws the given pages of source, one per document page.
    void Convert(TvePDFEngine& engine, const std::shared_ptr<TveImportedPdf>& source, const std::vector<int>& pages) {
        // NewPage is called only between pages, so n source pages give exactly n document pages,
        // each drawn over the full 640 by 480 rectangle.
        engine.BeginDoc();
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (i > 0) engine.NewPage();
            engine.DrawImportedPage(source, pages[i], TveRect{0, 0, 640, 480});
        }
        engine.EndDoc();
    }

    std::filesystem::path Source(const std::vector<SourcePage>& pages, bool compress = true) {
        // Every call writes the same file name, so a later source replaces an earlier one.
        const std::filesystem::path file = Folder() / "source.pdf";
        WriteSourcePdf(file, pages, compress);
        return file;
    }
};

// Objects of the written file by what they are.
struct WrittenObjects {
    int pictures = 0;
    int fonts = 0;
    std::set<int> pictureNumbers;
    std::vector<std::string> markers;
    std::vector<std::string> linkTargets;
    std::vector<std::vector<double>> linkRects;
};

WrittenObjects ReadWritten(const std::filesystem::path& file, const std::string& password = "") {
    QPDF pdf;
    // A null password lets qpdf open unencrypted output; the user password opens encrypted output.
    pdf.processFile(file.string().c_str(), password.empty() ? nullptr : password.c_str());
    WrittenObjects written;
    for (QPDFObjectHandle object : pdf.getAllObjects()) {
        // Streams are judged by their dictionary, so image XObjects are counted alongside plain
        // dictionaries such as fonts and annotations.
        QPDFObjectHandle dictionary = object.isStream() ? object.getDict() : object;
        if (!dictionary.isDictionary()) continue;
        if (dictionary.getKey("/Subtype").isNameAndEquals("/Image")) {
            ++written.pictures;
            written.pictureNumbers.insert(object.getObjectID());
            written.markers.push_back(dictionary.getKey("/Marker").getUTF8Value());
        }
        if (dictionary.getKey("/Type").isNameAndEquals("/Font")) ++written.fonts;
        if (dictionary.getKey("/Subtype").isNameAndEquals("/Link")) {
            written.linkTargets.push_back(dictionary.getKey("/A").getKey("/URI").getUTF8Value());
            std::vector<double> rect;
            for (QPDFObjectHandle n : dictionary.getKey("/Rect").getArrayAsVector()) rect.push_back(n.getNumericValue());
            written.linkRects.push_back(rect);
        }
    }
    return written;
}

TEST_F(PdfImportTest, PagesAreRenumberedAndSharedObjectsWrittenOnce) {
    SLIDEMINT_SKIP_UNLESS_TOOL("qpdf");
    SLIDEMINT_SKIP_UNLESS_TOOL("pdftotext");
    // Each round converts the same source twice, once plain and once encrypted.
    for (const bool encrypted : {false, true}) {
        SCOPED_TRACE(encrypted ? "encrypted" : "plain");
        const auto source = TveImportedPdf::Open(Source({TextPage("Page one", true), TextPage("Page two")}));
        auto engine = SlideEngine(encrypted);
        Convert(*engine, source, {1, 2});
        const std::string password = encrypted ? kUserPassword : "";
        EXPECT_TRUE(QpdfCheckPasses(PathOf(), password));

        const WrittenObjects written = ReadWritten(PathOf(), password);
        EXPECT_EQ(written.pictures, 1) << "the picture both pages use is written once";
        EXPECT_EQ(written.fonts, 1) << "the font both pages use is written once";
        EXPECT_EQ(written.markers, std::vector<std::string>{kMarker}) << "its string decrypts under its new number";
        ASSERT_EQ(written.linkTargets, std::vector<std::string>{kLinkTarget});
        // The source page (300 x 200) stretched over 480 x 360 points: its
        // link at [0 0 60 30] lands at [0 0 96 54].
        ASSERT_EQ(written.linkRects.size(), 1u);
        // The source's 300 by 200 page is stretched to 480 by 360, which scales x by 1.6 and y by
        // 1.8, so the corner (60, 30) lands at (96, 54); the aspect ratio is not kept.
        EXPECT_NEAR(written.linkRects[0][2], 96, 0.01);
        EXPECT_NEAR(written.linkRects[0][3], 54, 0.01);

        const CommandResult text = PdfToText(PathOf(), password);
        EXPECT_NE(text.output.find("Page one"), std::string::npos) << text.output;
        EXPECT_NE(text.output.find("Page two"), std::string::npos) << text.output;
        const std::string bytes = pdf_test::ReadFile(PathOf());
        // The file must begin with the version header at offset 0.
        EXPECT_EQ(bytes.find("%PDF-1.4"), 0u);
        if (encrypted) {
            // The marker's hex form must not appear anywhere, which shows that its string was
            // stored only in encrypted form.
            EXPECT_EQ(bytes.find(StrToHex(kMarker)), std::string::npos) << "the string is encrypted";
        }
    }
}

// The colour at (fx, fy) of a page rendered by pdftoppm, as fractions of its
// width and height from the top-left corner.
struct Rendered {
    int width = 0;
    int height = 0;
    std::string pixels;  // RGB

    // Reduces each channel to "1" above 127 and "0" otherwise, so small differences between the
    // two renders do not matter; (200, 30, 128) reads "101". The fractions must stay below 1 to
    // remain inside the pixels.
    std::string At(double fx, double fy) const {
        const int x = static_cast<int>(fx * width);
        const int y = static_cast<int>(fy * height);
        const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
        auto level = [&](std::size_t i) { return static_cast<unsigned char>(pixels[at + i]) > 127 ? '1' : '0'; };
        return {level(0), level(1), level(2)};
    }
};

// Assumes pdftoppm's 8-bit colour output and does not check the magic or the maximum value.
Rendered ReadPpm(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    int maximum = 0;
    Rendered page;
    in >> magic >> page.width >> page.height >> maximum;
    in.get();
    page.pixels.resize(static_cast<std::size_t>(page.width) * page.height * 3);
    in.read(page.pixels.data(), static_cast<std::streamsize>(page.pixels.size()));
    return page;
}

TEST_F(PdfImportTest, TurnedAndCroppedPagesFillThePageAsAViewerShowsThem) {
    SLIDEMINT_SKIP_UNLESS_TOOL("pdftoppm");
    struct Case {
        const char* name;
        SourcePage page;
    };
    // Each page's visible box holds four quarters of different colours; the
    // imported page must show them where a viewer shows them on the source.
    const Case cases[] = {
        {"upright, origin away from zero", QuarterPage("[100 50 400 250]", "", 0, 100, 50, 400, 250)},
        {"turned 90", QuarterPage("[0 0 300 200]", "", 90, 0, 0, 300, 200)},
        {"turned 180", QuarterPage("[0 0 300 200]", "", 180, 0, 0, 300, 200)},
        {"turned 270", QuarterPage("[0 0 300 200]", "", 270, 0, 0, 300, 200)},
        {"cropped and turned", QuarterPage("[0 0 600 400]", "[50 100 350 300]", 90, 50, 100, 350, 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path sourceFile = Source({c.page});
        auto engine = SlideEngine();
        Convert(*engine, TveImportedPdf::Open(sourceFile), {1});
        ASSERT_TRUE(QpdfCheckPasses(PathOf()));
        // The source as a viewer shows it: its crop box, turned.
        const CommandResult theirs = RunTool(
            "pdftoppm", {"-r", "36", "-cropbox", "-singlefile", sourceFile.string(), (Folder() / "theirs").string()});
        RenderOptions options;
        options.dpi = 36;
        const RenderedPage ours = RenderPage(PathOf(), Folder() / "ours", options);
        ASSERT_TRUE(theirs.exitCode == 0 && ours.ok) << theirs.output << ours.output;
        const Rendered expected = ReadPpm(Folder() / "theirs.ppm");
        const Rendered actual = ReadPpm(ours.image);
        // Samples the centre of each quarter, well away from the edges where the two renders may
        // differ.
        for (const double fx : {0.25, 0.75})
            for (const double fy : {0.25, 0.75})
                EXPECT_EQ(actual.At(fx, fy), expected.At(fx, fy)) << "at " << fx << ", " << fy;
    }
}

TEST_F(PdfImportTest, APageThatCannotBeReadIsRefusedAndNothingIsRecorded) {
    SLIDEMINT_SKIP_UNLESS_TOOL("qpdf");
    const std::filesystem::path file =
        Source({TextPage("Page one"), TextPage("Broken page")}, false);
    // The second page's content loses the keyword that ends its data.
    std::string bytes = pdf_test::ReadFile(file);
    // Searches for the first "endstream" after the broken page's text, which ends that page's
    // content stream.
    const std::size_t broken = bytes.find("endstream", bytes.find("Broken page"));
    ASSERT_NE(broken, std::string::npos);
    bytes[broken] = 'x';
    std::ofstream(file, std::ios::binary) << bytes;

    const auto source = TveImportedPdf::Open(file);
    auto engine = SlideEngine();
    engine->BeginDoc();
    // Page 1 is drawn successfully before the failures, so the check below shows that they added
    // nothing.
    engine->DrawImportedPage(source, 1, TveRect{0, 0, 640, 480});
    engine->NewPage();
    try {
        engine->DrawImportedPage(source, 2, TveRect{0, 0, 640, 480});
        ADD_FAILURE() << "the broken page was taken";
    } catch (const TvePDFImportError& error) {
        EXPECT_NE(std::string(error.what()).find("page 2"), std::string::npos) << error.what();
    }
    try {
        // The source has only two pages, so page 3 must be refused with its number in the message.
        engine->DrawImportedPage(source, 3, TveRect{0, 0, 640, 480});
        ADD_FAILURE() << "a missing page was taken";
    } catch (const TvePDFImportError& error) {
        EXPECT_NE(std::string(error.what()).find("page 3"), std::string::npos) << error.what();
    }
    engine->EndDoc();
    EXPECT_TRUE(QpdfCheckPasses(PathOf()));
    // The output holds exactly the two pages opened by BeginDoc and NewPage; neither refused draw
    // added one.
    EXPECT_EQ(ReadPdfInfo(PathOf()).pages, 2);
}

// Links between slides lead to the pages that show those slides, forwards
// (through a named destination, since the page is written later) and
// backwards.
TEST_F(PdfImportTest, LinksToOtherPagesLeadToThePagesThatShowThem) {
    SLIDEMINT_SKIP_UNLESS_TOOL("qpdf");
    SourcePage first = TextPage("Agenda");
    // Page 1 links forward to page 3, and page 3 links back to page 1.
    first.linkToPage = 3;
    SourcePage third = TextPage("Last");
    third.linkToPage = 1;
    auto engine = SlideEngine();
    Convert(*engine, TveImportedPdf::Open(Source({first, TextPage("Middle"), third})), {1, 2, 3});
    ASSERT_TRUE(QpdfCheckPasses(PathOf()));

    QPDF pdf;
    pdf.processFile(PathOf().string().c_str());
    const std::vector<QPDFObjectHandle>& pages = pdf.getAllPages();
    ASSERT_EQ(pages.size(), 3u);
    // Follows the first annotation's /Dest, looking it up in the catalog's /Dests when it is a
    // name, and returns the 1-based number of the page its first array item refers to, or 0 when
    // no page matches.
    auto target = [&](QPDFObjectHandle page) {
        QPDFObjectHandle destination = page.getKey("/Annots").getArrayItem(0).getKey("/Dest");
        if (destination.isName()) destination = pdf.getRoot().getKey("/Dests").getKey(destination.getName());
        const QPDFObjGen shown = destination.getArrayItem(0).getObjGen();
        for (std::size_t i = 0; i < pages.size(); ++i)
            if (pages[i].getObjGen() == shown) return static_cast<int>(i) + 1;
        return 0;
    };
    EXPECT_EQ(target(pages[0]), 3);
    EXPECT_EQ(target(pages[2]), 1);
}

TEST_F(PdfImportTest, TheSameSourceGivesTheSameBytes) {
    const std::filesystem::path file =
        Source({TextPage("Page one", true), TextPage("Page two")});
    std::string first;
    for (int round = 0; round < 2; ++round) {
        auto engine = SlideEngine();
        Convert(*engine, TveImportedPdf::Open(file), {1, 2});
        const std::string bytes = pdf_test::ReadFile(PathOf());
        if (round == 0) first = bytes;
        else EXPECT_TRUE(bytes == first) << "the second file differs";
    }
}

TEST_F(PdfImportTest, AFileThatIsNoPdfIsRefusedWithItsName) {
    const std::filesystem::path file = Folder() / "not.pdf";
    std::ofstream(file) << "not a PDF at all";
    try {
        TveImportedPdf::Open(file);
        ADD_FAILURE() << "opened";
    } catch (const TvePDFImportError& error) {
        // The message must include the path of the rejected file.
        EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace slidemint
