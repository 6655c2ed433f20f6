// SPDX-License-Identifier: GPL-2.0-or-later
// The file skeleton the writer produces, checked byte for byte.
#include <gtest/gtest.h>
#include <zlib.h>

#include <regex>
#include <string>
#include <vector>

#include "pdf/pdf_format.hpp"
#include "pdf_test_support.hpp"
#include "tests/support/pdf_tools.hpp"

namespace slidemint {
namespace {

using pdf_test::PdfWriterTest;

// Builds the expected file the way a reader would check it: each object's
// offset is where its text starts.
class ExpectedFile {
public:
    // The header is the start of every expected file, so the first object's recorded offset equals
    // the header's length.
    ExpectedFile() : text_("%PDF-1.4\r\n%\xE2\xE3\xCF\xD3\r\n") {}

    // The offset is taken as the text's current length before the object is appended. Objects may
    // therefore be added in any order, and each xref entry follows its number, not its writing
    // order. ExpectedDocument adds 5 before 4 and 3 last. Numbers that are never added keep offset
    // 0.
    void Object(int number, const std::string& text) {
        if (offsets_.size() <= static_cast<std::size_t>(number)) offsets_.resize(number + 1, 0);
        offsets_[number] = text_.size();
        text_ += std::to_string(number) + " 0 obj\r\n" + text;
    }

    std::string Finish(const std::string& trailerEntries) {
        // startxref must hold the byte offset of the "xref" keyword, so the length is read before
        // the table is appended.
        const std::size_t xref = text_.size();
        // The count after "0" is offsets_.size(), which is the highest object number plus one.
        // Entry 0 is the free entry with generation 65535.
        text_ += "xref\r\n0 " + std::to_string(offsets_.size()) + "\r\n0000000000 65535 f\r\n";
        for (std::size_t k = 1; k < offsets_.size(); ++k) {
            char line[32];
            // Ten zero-padded digits, a space, five digits, a space, a letter and CRLF make 20
            // bytes; for example, offset 15 gives "0000000015 00000 n\r\n".
            std::snprintf(line, sizeof line, "%.10zu 00000 n\r\n", offsets_[k]);
            text_ += line;
        }
        text_ += "trailer\r\n<<\r\n" + trailerEntries + "\r\n>>\r\nstartxref\r\n" + std::to_string(xref) +
                 "\r\n%%EOF";
        return text_;
    }

private:
    std::string text_;
    std::vector<std::size_t> offsets_;
};

// These page dictionary entries are shared by every page; the resources are object 5, which points
// at the procedure set in object 4.
const std::string kA4Page =
    "/MediaBox [0 0 595.2744 841.8888]/Resources 5 0 R";
// This is the uncompressed page stream: a unit scale, then a white rectangle covering the page.
// Its byte count goes into the length object, and the compression test inflates streams back to
// exactly this text.
const std::string kA4Content =
    "q 1.0000 0 0 1.0000 0 0 cm\r\n"
    "\r\nq\r\n1.0000 1.0000 1.0000 rg n 0.0000 0.0000 595.2744 841.8888 re f \r\n\r\nQ"
    "\r\nQ\r\n";
const std::string kDefaultTransition = "/Dur 1/Trans <</Type/Trans/D 1/S/R >>";

// Each page takes three consecutive numbers: the page dictionary, its content stream, and an
// indirect length object holding the stream's byte count. Pages therefore start at 6, 9, 12 and so
// on.
void AddPage(ExpectedFile& file, int number) {
    file.Object(number, "<<\r\n/Type/Page/Parent 2 0 R" + kA4Page + "/Contents " + ObjectRef(number + 1) +
                            kDefaultTransition + "\r\n>>\r\nendobj\r\n");
    file.Object(number + 1, "<<\r\n/Length " + ObjectRef(number + 2) + "\r\n>>\r\nstream\r\n" + kA4Content +
                                "\r\nendstream\r\nendobj\r\n");
    file.Object(number + 2, std::to_string(kA4Content.size()) + "\r\nendobj\r\n");
}

// size is the trailer's /Size, meaning the highest object number plus one. For example, pages {6}
// occupy 6 to 8, so the caller passes 9.
std::string ExpectedDocument(const std::vector<int>& pageObjects, int size) {
    ExpectedFile file;
    file.Object(1, "<<\r\n/Type/Catalog/Pages 2 0 R/PageMode/UseNone/PageLayout/OneColumn"
                   "/ViewerPreferences << >>\r\n>>\r\nendobj\r\n");
    std::string kids;
    for (int page : pageObjects) {
        AddPage(file, page);
        kids += (kids.empty() ? "" : " ") + ObjectRef(page);
    }
    // The page tree is added only after the pages because its /Kids list is built from them; its
    // offset still fills entry 2.
    file.Object(2, "<<\r\n/Type/Pages/Count " + std::to_string(pageObjects.size()) + "/Kids [" + kids +
                       "]\r\n>>\r\nendobj\r\n");
    file.Object(5, "<<\r\n/ProcSet 4 0 R\r\n>>\r\nendobj\r\n");
    file.Object(4, "[/PDF /Text /ImageC]\r\nendobj\r\n");
    // Both dates come from the fixture's fixed creation date, hex-encoded, so the whole file is
    // reproducible.
    const std::string date = StrToHex(pdf_test::kFixedCreationDate);
    file.Object(3, "<<\r\n/CreationDate <" + date + ">/ModDate <" + date + ">/Producer <" +
                       StrToHex("Korvella Pressline V2.1") + ">\r\n>>\r\nendobj\r\n");
    return file.Finish("/Root 1 0 R/Info 3 0 R/Size " + std::to_string(size));
}

TEST_F(PdfWriterTest, OneEmptyPageIsWrittenByteForByte) {
    auto engine = MakeEngine();
    // Compression is off so the streams appear as the plain text of kA4Content.
    engine->Compression().Enabled = false;
    // BeginDoc alone already gives one page; no NewPage is needed for it.
    engine->BeginDoc();
    engine->EndDoc();
    const std::string bytes = pdf_test::ReadFile(PathOf());
    EXPECT_EQ(bytes, ExpectedDocument({6}, 9));
    // The check that follows runs only when qpdf is installed; the byte comparison above runs
    // always.
    SLIDEMINT_SKIP_UNLESS_TOOL("qpdf");
    EXPECT_TRUE(pdf_tools::QpdfCheckPasses(PathOf()));
}

TEST_F(PdfWriterTest, TwoPagesTakeThreeNumbersEach) {
    auto engine = MakeEngine();
    engine->Compression().Enabled = false;
    engine->BeginDoc();
    // A second page takes 9 to 11, so /Size becomes 12.
    engine->NewPage();
    engine->EndDoc();
    EXPECT_EQ(pdf_test::ReadFile(PathOf()), ExpectedDocument({6, 9}, 12));
}

// The same engine writes twice, and the second file must match the first, so no numbering or
// offsets may carry over from the first document.
TEST_F(PdfWriterTest, ASecondDocumentFromTheSameEngineGivesTheSameFile) {
    const std::string expected = ExpectedDocument({6, 9, 12}, 15);
    auto engine = MakeEngine();
    engine->Compression().Enabled = false;
    for (int document = 1; document <= 2; ++document) {
        engine->BeginDoc();
        engine->NewPage();
        engine->NewPage();
        engine->EndDoc();
        EXPECT_EQ(pdf_test::ReadFile(PathOf()), expected) << "document " << document;
    }
}

// Page by page, the catalog goes out with the first page, before any later
// outline entry is known, so it always points at an outline root (empty
// when no entry comes).
TEST_F(PdfWriterTest, PageByPageOutputKeepsItsPagesAndReservesTheOutlineRoot) {
    auto engine = MakeEngine();
    engine->Compression().Enabled = false;
    // In page-by-page mode the outline root takes object 6, which shifts the pages to 7, 10 and
    // 13.
    engine->Preferences().SetProcessAfterEachPage(true);
    engine->BeginDoc();
    engine->NewPage();
    engine->NewPage();
    engine->EndDoc();
    const std::string bytes = pdf_test::ReadFile(PathOf());
    EXPECT_NE(bytes.find("/Outlines 6 0 R"), std::string::npos);
    // /Count 0 is the empty outline root's count.
    EXPECT_NE(bytes.find("/Count 0"), std::string::npos);
    EXPECT_NE(bytes.find("/Kids [7 0 R 10 0 R 13 0 R]"), std::string::npos);
    SLIDEMINT_SKIP_UNLESS_TOOL("qpdf");
    EXPECT_TRUE(pdf_tools::QpdfCheckPasses(PathOf()));
    SLIDEMINT_SKIP_UNLESS_TOOL("pdfinfo");
    EXPECT_EQ(pdf_tools::ReadPdfInfo(PathOf()).pages, 3);
}

TEST_F(PdfWriterTest, XrefLinesAreTwentyBytesAndStartxrefPointsAtXref) {
    auto engine = MakeEngine();
    // Compression stays at its default here; only the file structure is checked.
    engine->BeginDoc();
    engine->NewPage();
    engine->NewPage();
    engine->EndDoc();
    const std::string bytes = pdf_test::ReadFile(PathOf());
    ASSERT_GE(bytes.size(), 5u);
    EXPECT_EQ(bytes.substr(bytes.size() - 5), "%%EOF");
    const std::size_t startxref = bytes.rfind("startxref\r\n");
    ASSERT_NE(startxref, std::string::npos);
    // The offset is the number right after "startxref\r\n", which is 11 bytes long.
    const std::size_t xref = std::stoul(bytes.substr(startxref + 11));
    ASSERT_EQ(bytes.compare(xref, 6, "xref\r\n"), 0);
    const std::size_t trailer = bytes.find("trailer\r\n", xref);
    const std::string table = bytes.substr(xref + 6, trailer - xref - 6);
    // Three pages end at object 14, so the table has 15 entries, from 0 to 14.
    EXPECT_EQ(table.substr(0, 6), "0 15\r\n");
    const std::string lines = table.substr(6);
    // 15 entries of exactly 20 bytes each.
    ASSERT_EQ(lines.size(), 15u * 20u);
    const std::regex line("\\d{10} \\d{5} [nf]\r\n");
    for (std::size_t k = 0; k < 15; ++k) {
        const std::string entry = lines.substr(k * 20, 20);
        EXPECT_TRUE(std::regex_match(entry, line)) << entry;
        // Entry 0 is the free entry and has no object behind it.
        if (k == 0) continue;
        const std::size_t offset = std::stoul(entry.substr(0, 10));
        // The offset must land on "k 0 obj". The compared length is the digits of k plus the 6
        // bytes of " 0 obj".
        EXPECT_EQ(bytes.compare(offset, std::to_string(k).size() + 6, std::to_string(k) + " 0 obj"), 0)
            << "object " << k;
    }
}

TEST_F(PdfWriterTest, CompressedContentInflatesToThePageOperators) {
    for (auto level : {TveCompressionLevel::clFastest, TveCompressionLevel::clNormal,
                       TveCompressionLevel::clMaxCompress}) {
        auto engine = MakeEngine();
        engine->Compression().Level = level;
        engine->BeginDoc();
        engine->EndDoc();
        const std::string bytes = pdf_test::ReadFile(PathOf());
        // With compression on, the first page's content stream, object 7, carries /FlateDecode
        // while its length stays indirect in object 8.
        const std::string head = "7 0 obj\r\n<<\r\n/Length 8 0 R/Filter /FlateDecode\r\n>>\r\nstream\r\n";
        const std::size_t start = bytes.find(head);
        ASSERT_NE(start, std::string::npos);
        const std::size_t data = start + head.size();
        const std::size_t end = bytes.find("\r\nendstream", data);
        const std::string compressed = bytes.substr(data, end - data);
        // The length object must equal the byte count between "stream\r\n" and "\r\nendstream".
        EXPECT_NE(bytes.find("8 0 obj\r\n" + std::to_string(compressed.size()) + "\r\nendobj"),
                  std::string::npos);
        // The buffer is larger than the expected text, so a somewhat longer inflated result still
        // decodes and shows up as a mismatch.
        std::string plain(kA4Content.size() + 16, '\0');
        uLongf size = static_cast<uLongf>(plain.size());
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(plain.data()), &size,
                             reinterpret_cast<const Bytef*>(compressed.data()), compressed.size()),
                  Z_OK);
        // uncompress sets size to the number of bytes it produced.
        plain.resize(size);
        EXPECT_EQ(plain, kA4Content);
        SLIDEMINT_SKIP_UNLESS_TOOL("qpdf");
        EXPECT_TRUE(pdf_tools::QpdfCheckPasses(PathOf()));
    }
}

}  // namespace
}  // namespace slidemint
