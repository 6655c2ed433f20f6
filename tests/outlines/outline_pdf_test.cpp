// SPDX-License-Identifier: GPL-2.0-or-later
// Outline trees in written files, read back by qpdf.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pdf/pdf_format.hpp"
#include "tests/pdf/pdf_test_support.hpp"
#include "tests/support/pdf_tools.hpp"

namespace slidemint {
namespace {

using nlohmann::json;
using pdf_test::PdfWriterTest;

// An A4 page is 841.8888 points high; tops are given in 96-dpi pixels.
constexpr int kPages = 3;

// One outline built on a three-page document. add makes the entries, and expected and rootCount
// are what qpdf must read back.
struct OutlineCase {
    const char* name;
    std::function<void(TvePDFEngine&)> add;
    // The tree as qpdf reads it: title, then "->" page and /XYZ left and top,
    // or "=>" URI; /Count in brackets; children in braces.
    std::string expected;
    // The root's /Count counts only the top-level entries, so the nested case has five entries but
    // a count of 2.
    int rootCount;
};

// A top converts to the page height minus 0.75 points per pixel. B's 96 pixels become 72 points,
// giving 841.8888 - 72 = 769.8888.
const OutlineCase kCases[] = {
    {"flat",
     [](TvePDFEngine& e) {
         e.AddOutlineEntry(u"A", -1, 1, 0);
         e.AddOutlineEntry(u"B", -1, 2, 96);
         // 960 pixels are 720 points, which leaves 121.8888 on page 3.
         e.AddOutlineEntry(u"C", -1, 3, 960);
     },
     "A->1 0.0000 841.8888; B->2 0.0000 769.8888; C->3 0.0000 121.8888", 3},
    {"nested",
     [](TvePDFEngine& e) {
         e.AddOutlineEntry(u"A", -1, 1, 0);
         // A1 is not a top-level entry, so its /Count comes out negative (-1), while A's two
         // children give A a positive 2.
         e.AddOutlineEntry(u"A1", 0, 2, 0);
         // Parent 1 is A1. 48 pixels are 36 points, so the top is 805.8888.
         e.AddOutlineEntry(u"A1a", 1, 3, 48);
         e.AddOutlineEntry(u"A2", 0, 2, 96);
         e.AddOutlineEntry(u"B", -1, 3, 0);
     },
     "A->1 0.0000 841.8888 [2] {A1->2 0.0000 841.8888 [-1] {A1a->3 0.0000 805.8888}; A2->2 0.0000 769.8888}; B->3 0.0000 841.8888", 2},
    {"interleaved parents",
     [](TvePDFEngine& e) {
         e.AddOutlineEntry(u"A", -1, 1, 0);
         e.AddOutlineEntry(u"B", -1, 2, 0);
         // Children added after B still land under A, in the order they were added, and A's /Count
         // is 2.
         e.AddOutlineEntry(u"A child", 0, 3, 0);
         e.AddOutlineEntry(u"B child", 1, 1, 0);
         e.AddOutlineEntry(u"A second child", 0, 2, 0);
     },
     "A->1 0.0000 841.8888 [2] {A child->3 0.0000 841.8888; A second child->2 0.0000 841.8888}; "
     "B->2 0.0000 841.8888 [1] {B child->1 0.0000 841.8888}", 2},
    {"URI entries",
     [](TvePDFEngine& e) {
         // The blanks, tab and line breaks around the URI are dropped, while the inner space is
         // kept. A link entry has no /Dest, so it shows "=>" and no "->".
         e.AddOutlineLink(u"Site", -1, "  http://example.org/a b\t\r\n");
         // The parentheses in the URI must come back unchanged.
         e.AddOutlineLink(u"Deeper", 0, "https://example.org/x?y=(1)");
         e.AddOutlineEntry(u"Page \u00e9\u4e2d", -1, 2, 0);
     },
     "Site=>http://example.org/a b [1] {Deeper=>https://example.org/x?y=(1)}; "
     "Page \xC3\xA9\xE4\xB8\xAD->2 0.0000 841.8888", 2},
};

// Renders qpdf's outline nodes in the notation of OutlineCase::expected,
// taking /Count and the URI from the objects themselves.
class TreeRenderer {
public:
    explicit TreeRenderer(const json& document) : document_(document) {}

    // Joins sibling nodes with "; " and recurses through Node for each node's kids.
    std::string Render(const json& nodes) {
        std::string text;
        for (const json& node : nodes) {
            if (!text.empty()) text += "; ";
            text += Node(node);
        }
        return text;
    }

    // The page number comes from qpdf's 1-based destpageposfrom1, and dest[2] and dest[3] are the
    // left and the top. The checks require the /XYZ form with a null zoom.
    std::string Node(const json& node) {
        const json item = pdf_tools::JsonObject(document_, pdf_tools::JsonReferenceNumber(node["object"]));
        std::string text = pdf_tools::JsonText(node["title"]);
        if (node["dest"].is_array()) {
            const json& dest = node["dest"];
            text += "->" + std::to_string(node["destpageposfrom1"].get<int>()) + " " +
                    FormatReal(dest[2].get<double>()) + " " + FormatReal(dest[3].get<double>());
            EXPECT_EQ(dest[1], "/XYZ");
            EXPECT_TRUE(dest[4].is_null());
        }
        if (item.contains("/A")) text += "=>" + pdf_tools::JsonText(item["/A"]["/URI"]);
        if (item.contains("/Count")) text += " [" + std::to_string(item["/Count"].get<int>()) + "]";
        if (!node["kids"].empty()) text += " {" + Render(node["kids"]) + "}";
        return text;
    }

private:
    // A reference, so the JSON document must outlive the renderer. ReadTree does this by rendering
    // within its own call.
    const json& document_;
};

// The tree under the catalog's /Outlines, and the root's /Count.
std::string ReadTree(const std::filesystem::path& file, const std::string& password, int& rootCount) {
    std::string error;
    const json document = pdf_tools::ReadQpdfJson(file, password, error);
    // A failure comes back as the tree text, so the mismatch message shows qpdf's error.
    if (document.is_null()) return "qpdf failed: " + error;
    // The catalog is taken to be object 1.
    const json catalog = pdf_tools::JsonObject(document, 1);
    // When there is no outline root, rootCount keeps the value the caller gave it.
    if (!catalog.contains("/Outlines")) return "(the catalog has no /Outlines)";
    const json root = pdf_tools::JsonObject(document, pdf_tools::JsonReferenceNumber(catalog["/Outlines"]));
    rootCount = root["/Count"].get<int>();
    return TreeRenderer(document).Render(document["outlines"]);
}

// Writes one case to its own file. Pixels make the tops 96-dpi values, and BeginDoc begins page 1
// while the loop begins pages 2 and 3, so the entries are added only once every page exists.
class OutlinePdfTest : public PdfWriterTest {
protected:
    std::filesystem::path Write(const OutlineCase& c, const std::string& name, bool encrypted) {
        auto engine = MakeEngine(name);
        engine->SetMeasurementUnit(muPixels);
        if (encrypted) {
            engine->Encryption().Enabled = true;
            engine->Encryption().UserPassword = "user";
            engine->Encryption().OwnerPassword = "owner";
        }
        engine->BeginDoc();
        for (int page = 2; page <= kPages; ++page) engine->NewPage();
        c.add(*engine);
        engine->EndDoc();
        return PathOf(name);
    }
};

TEST_F(OutlinePdfTest, QpdfReadsTheIntendedTreePlainAndEncrypted) {
    SLIDEMINT_SKIP_UNLESS_TOOL("qpdf");
    int index = 0;
    for (const OutlineCase& c : kCases) {
        for (const bool encrypted : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (encrypted ? ", encrypted" : ""));
            // index counts files, not cases, so the plain and encrypted runs of one case get
            // different names.
            const auto file = Write(c, "case" + std::to_string(index++), encrypted);
            // The encrypted file is opened with its user password, both for the check and for the
            // read.
            EXPECT_TRUE(pdf_tools::QpdfCheckPasses(file, encrypted ? "user" : ""));
            int rootCount = 0;
            EXPECT_EQ(ReadTree(file, encrypted ? "user" : "", rootCount), c.expected);
            EXPECT_EQ(rootCount, c.rootCount);
        }
    }
}

// Two slides titled A and B: the root's number is taken with the catalog
// (6), the pages take 7-9 and 10-12, the items 13 and 14; B is written
// before A, the root after both, and the page tree after the root.
TEST_F(OutlinePdfTest, WritesTheTwoSlideExampleExactly) {
    auto engine = MakeEngine();
    engine->BeginDoc();
    // An entry may point at the page just begun: A refers to page 1 before NewPage is called.
    engine->AddOutlineEntry(u"A", -1, 1, 0.0);
    engine->NewPage();
    engine->AddOutlineEntry(u"B", -1, 2, 0.0);
    engine->EndDoc();

    const std::string file = pdf_test::ReadFile(PathOf());
    EXPECT_NE(file.find("/Type/Catalog/Pages 2 0 R/Outlines 6 0 R/"), std::string::npos);
    // B (object 14) is written first, then A (object 13), linked by /Prev and /Next. A top of 0
    // puts the destination at the page height, and the match ending in "2 0 obj" proves that the
    // page tree follows the root.
    const std::string expected =
        "14 0 obj\r\n<<\r\n/Title <FEFF0042>/Dest [10 0 R /XYZ 0.0000 841.8888 null]/Parent 6 0 R"
        "/Prev 13 0 R\r\n>>\r\nendobj\r\n"
        "13 0 obj\r\n<<\r\n/Title <FEFF0041>/Dest [7 0 R /XYZ 0.0000 841.8888 null]/Parent 6 0 R"
        "/Next 14 0 R\r\n>>\r\nendobj\r\n"
        "6 0 obj\r\n<<\r\n/First 13 0 R/Last 14 0 R/Count 2\r\n>>\r\nendobj\r\n"
        "2 0 obj\r\n";
    EXPECT_NE(file.find(expected), std::string::npos) << file;
}

TEST_F(OutlinePdfTest, WritesNoOutlineWithoutEntriesAndAnEmptyTitleAsTheMarkAlone) {
    auto engine = MakeEngine("none");
    engine->BeginDoc();
    engine->EndDoc();
    const std::string none = pdf_test::ReadFile(PathOf("none"));
    // Without entries no root number is reserved, so object 6 goes to the first page.
    EXPECT_EQ(none.find("/Outlines"), std::string::npos);
    EXPECT_NE(none.find("6 0 obj\r\n<<\r\n/Type/Page/"), std::string::npos);

    engine = MakeEngine("empty");
    engine->BeginDoc();
    engine->AddOutlineEntry(u"", -1, 1, 0.0);
    engine->EndDoc();
    // With one entry the root takes 6 and page 1 moves to 7. The empty title is the mark with
    // nothing after it.
    EXPECT_NE(pdf_test::ReadFile(PathOf("empty")).find("/Title <FEFF>/Dest [7 0 R "), std::string::npos);
}

// With pages output one at a time the catalog is fixed by the first page,
// before the later entries exist; they must still reach the file.
TEST_F(OutlinePdfTest, KeepsEntriesAddedAfterTheCatalogWhenPagesAreOutputOneAtATime) {
    SLIDEMINT_SKIP_UNLESS_TOOL("qpdf");
    for (const bool withEntries : {true, false}) {
        SCOPED_TRACE(withEntries ? "entries after the first page" : "no entries");
        const std::string name = withEntries ? "late" : "never";
        auto engine = MakeEngine(name);
        engine->Preferences().SetProcessAfterEachPage(true);
        engine->BeginDoc();
        engine->NewPage();  // page 1 and the catalog are written here
        if (withEntries) {
            // Entries added after page 1 has been written may still point at page 1.
            EXPECT_EQ(engine->AddOutlineEntry(u"First", -1, 1, 0.0), 0);
            // With no unit set, 96 still comes out 72 points below the top, at 769.8888.
            EXPECT_EQ(engine->AddOutlineEntry(u"Second", 0, 2, 96.0), 1);
        }
        engine->EndDoc();
        EXPECT_TRUE(pdf_tools::QpdfCheckPasses(PathOf(name)));
        int rootCount = -1;
        // Even with no entries, the catalog written with page 1 keeps its /Outlines. The tree then
        // reads empty and the root's /Count is 0, rather than ReadTree returning its no-root text.
        EXPECT_EQ(ReadTree(PathOf(name), "", rootCount),
                  withEntries ? "First->1 0.0000 841.8888 [1] {Second->2 0.0000 769.8888}" : "");
        EXPECT_EQ(rootCount, withEntries ? 1 : 0);
    }
}

}  // namespace
}  // namespace slidemint
