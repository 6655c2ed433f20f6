// SPDX-License-Identifier: GPL-2.0-or-later
// The logical structure of imported pages in a tagged document: the
// source's elements that own a page's content join the document's tree
// under that page's section, made well formed (one heading first, lists of
// items with label and body, roles through the source's role map), and the
// drawing stands in the page's own content with its marked content
// renumbered, where poppler and pdf.js both find it.

#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/Pl_String.hh>

#include "pdf/import/imported_content.hpp"
#include "pdf/import/imported_pdf.hpp"
#include "pdf/pdf_engine.hpp"
#include "tests/pdf/pdf_test_support.hpp"
#include "tests/pdf_import/structure_readers.hpp"
#include "tests/support/pdf_readers.hpp"
#include "tests/support/pdf_tools.hpp"

namespace slidemint {
namespace {

using namespace structure_readers;

// Two slides as the office tags them: the title an "H" holding a list or a
// paragraph, list items outside a list and without a body, a picture with
// its alternative text, a link by a role of its own, a table, a wrapping
// "Sect" with the title after the table, and a role that maps to no
// standard one. Marked-content ids are out
// of order; the second page has a link the structure leaves out.
void WriteTaggedSource(const std::filesystem::path& file) {
    QPDF pdf;
    pdf.emptyPDF();
    QPDFObjectHandle font =
        pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"));
    QPDFObjectHandle picture = QPDFObjectHandle::newStream(&pdf, std::string("\xFF\x00\x00", 3));
    picture.replaceDict(QPDFObjectHandle::parse(
        "<< /Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 8 >>"));
    auto text = [](int mcid, const char* tag, int y, const char* words) {
        return std::string("/") + tag + " <</MCID " + std::to_string(mcid) + ">> BDC BT /F1 12 Tf 20 " +
               std::to_string(y) + " Td (" + words + ") Tj ET EMC\n";
    };
    const std::string first = "/Artifact BMC 0 0 300 200 re S EMC\n" + text(7, "P", 170, "Harvest") +
                              text(3, "Lbl", 140, "1.") + text(4, "LBody", 140, "Apples") +
                              text(5, "LI", 120, "Pears") +
                              "/Figure <</MCID 1>> BDC q 40 0 0 20 200 100 cm /Im1 Do Q EMC\n" +
                              text(2, "Link", 20, "example.org");
    const std::string second = text(0, "Span", 170, "Orchard") + text(1, "TD", 140, "North") +
                               text(2, "TD", 120, "South") + text(3, "Aside", 60, "Planted in spring");
    QPDFPageDocumentHelper helper(pdf);
    std::vector<QPDFObjectHandle> pages;
    for (const std::string& content : {first, second}) {
        QPDFObjectHandle page = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 300 200] >>"));
        QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
        resources.replaceKey("/Font", QPDFObjectHandle::newDictionary({{"/F1", font}}));
        resources.replaceKey("/XObject", QPDFObjectHandle::newDictionary({{"/Im1", picture}}));
        page.replaceKey("/Resources", resources);
        page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, content));
        QPDFObjectHandle link = pdf.makeIndirectObject(QPDFObjectHandle::parse(
            "<< /Type /Annot /Subtype /Link /Rect [0 0 60 30] /A << /S /URI /URI (https://example.org) >> >>"));
        page.replaceKey("/Annots", QPDFObjectHandle::newArray({link}));
        helper.addPage(page, false);
        pages.push_back(page);
    }
    auto element = [&](const char* role, int page, std::vector<QPDFObjectHandle> kids) {
        QPDFObjectHandle e = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /StructElem >>"));
        e.replaceKey("/S", QPDFObjectHandle::newName(std::string("/") + role));
        e.replaceKey("/Pg", pages[static_cast<std::size_t>(page)]);
        e.replaceKey("/K", QPDFObjectHandle::newArray(kids));
        return e;
    };
    auto mcid = [](int id) { return QPDFObjectHandle::newInteger(id); };
    QPDFObjectHandle linkReference = QPDFObjectHandle::parse("<< /Type /OBJR >>");
    linkReference.replaceKey("/Obj", pages[0].getKey("/Annots").getArrayItem(0));
    QPDFObjectHandle figure = element("Figure", 0, {mcid(1)});
    figure.replaceKey("/Alt", QPDFObjectHandle::newUnicodeString("Red block"));
    QPDFObjectHandle root = pdf.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /StructTreeRoot /RoleMap << /SlideLink /Link /Aside /Sidebar >> >>"));
    root.replaceKey("/K", QPDFObjectHandle::newArray({
        element("H", 0, {element("L", 0, {element("LI", 0, {element("P", 0, {mcid(7)})})})}),
        element("Div", 0, {element("LI", 0, {element("Lbl", 0, {mcid(3)}), element("LBody", 0, {mcid(4)})}),
                           element("LI", 0, {mcid(5)})}),
        figure,
        element("SlideLink", 0, {mcid(2), linkReference}),
        element("Sect", 1, {element("Table", 1, {element("TR", 1, {element("TD", 1, {mcid(1)}),
                                                                   element("TD", 1, {mcid(2)})})}),
                            element("H", 1, {element("P", 1, {mcid(0)})}),
                            element("Aside", 1, {mcid(3)})}),
    }));
    pdf.getRoot().replaceKey("/StructTreeRoot", root);
    QPDFWriter writer(pdf, file.string().c_str());
    writer.setObjectStreamMode(qpdf_o_disable);
    writer.setStaticID(true);
    writer.write();
}

// The tree of the two pages as poppler shows it ("Object": a link annotation).
const std::vector<std::string> kExpectedTree = {
    "Document",
    "  Sect",
    "    H1",
    "      \"Harvest\"",
    "    Div",
    "      L",
    "        LI",
    "          Lbl",
    "            \"1.\"",
    "          LBody",
    "            \"Apples\"",
    "        LI",
    "          LBody",
    "            \"Pears\"",
    "    Figure",
    "      \"\"",
    "    Link",
    "      \"example.org\"",
    "      Object",
    "  Sect",
    "    H1",
    "      \"Orchard\"",
    "    Table",
    "      TR",
    "        TD",
    "          \"North\"",
    "        TD",
    "          \"South\"",
    "    P",
    "      \"Planted in spring\"",
    "    Link",
    "      Object",
};

class ImportedStructureTest : public pdf_test::PdfWriterTest {
protected:
    // Both source pages, one per document page, in a tagged document; the
    // tree as it stands after the last page.
    TveStructureTree Convert(bool tagged) {
        const std::filesystem::path source = Folder() / "tagged-source.pdf";
        WriteTaggedSource(source);
        auto pdf = TveImportedPdf::Open(source);
        auto engine = MakeSlideEngine(400, 300);
        engine->SetTagged(tagged);
        TveStructureTree tree;
        engine->OnAfterEndPage = [&](TveCustomDocumentEngine&) {
            if (engine->Structure()) tree = *engine->Structure();
        };
        engine->BeginDoc();
        engine->DrawImportedPage(pdf, 1, TveRect{0, 0, 400, 300});
        engine->NewPage();
        engine->DrawImportedPage(pdf, 2, TveRect{0, 0, 400, 300});
        engine->EndDoc();
        return tree;
    }

    // The marked-content ids of page number's content, in order.
    std::vector<int> MarkedContentIds(int number) {
        QPDF pdf;
        pdf.processFile(PathOf().string().c_str());
        std::string content;
        Pl_String sink("content", nullptr, content);
        QPDFPageObjectHelper(pdf.getAllPages().at(static_cast<std::size_t>(number - 1))).pipeContents(&sink);
        std::vector<int> ids;
        for (std::size_t at = content.find("/MCID "); at != std::string::npos; at = content.find("/MCID ", at + 1))
            ids.push_back(std::atoi(content.c_str() + at + 6));
        return ids;
    }
};

TEST_F(ImportedStructureTest, TheOfficesTreeBecomesOneWellFormedSectionPerPage) {
    SLIDEMINT_SKIP_UNLESS_TOOL("qpdf");
    SLIDEMINT_SKIP_UNLESS_TOOL("pdfinfo");
    const TveStructureTree tree = Convert(true);
    EXPECT_TRUE(pdf_tools::QpdfCheckPasses(PathOf()));
    // Renumbered in the order of the page's content, each page from 0.
    EXPECT_EQ(MarkedContentIds(1), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(MarkedContentIds(2), (std::vector<int>{0, 1, 2, 3}));
    ASSERT_GT(tree.Size(), 1);
    int figures = 0;
    for (int i = 0; i < tree.Size(); ++i) {
        if (tree[i].role != "Figure") continue;
        ++figures;
        EXPECT_EQ(tree[i].alt, std::optional<std::u16string>(u"Red block"));
    }
    EXPECT_EQ(figures, 1);
    EXPECT_EQ(tree.AnnotationKeys().size(), 2u) << "both links, the one the source left out too";

    const std::filesystem::path tagged = Folder() / "tagged.pdf";
    AttachStructure(PathOf(), tagged, tree);
    EXPECT_EQ(PopplerStructure(tagged), kExpectedTree);
    if (pdf_readers::PdfJsAvailable()) {
        // The same tree; pdf.js has no line for an annotation.
        std::vector<std::string> expected;
        for (const std::string& line : kExpectedTree)
            if (line.find("Object") == std::string::npos) expected.push_back(line);
        EXPECT_EQ(PdfJsStructure(tagged), expected);
    }
    EXPECT_NE(pdf_tools::PdfToText(tagged, "").output.find("Planted in spring"), std::string::npos);
}

TEST_F(ImportedStructureTest, AnUntaggedDocumentKeepsThePagesAsForms) {
    SLIDEMINT_SKIP_UNLESS_TOOL("qpdf");
    Convert(false);
    const std::string text = pdf_tools::QpdfText(PathOf()).output;
    EXPECT_NE(text.find("/Subtype /Form"), std::string::npos);
    EXPECT_EQ(text.find("/StructParent"), std::string::npos);
    EXPECT_EQ(text.find("/Ofc"), std::string::npos);
}

// The content rewriter on its own: resource names by the operator that
// uses them, marked-content ids, and what is left unbalanced.
TEST(ImportedContentTest, NamesIdsAndNestingAreRewrittenByOperator) {
    const TveResourceRenames renames = {{"/Font", {{"/F1", "/Ofc9"}}},
                                        {"/XObject", {{"/Im1", "/Ofc10"}}},
                                        {"/ExtGState", {{"/G1", "/Ofc11"}}},
                                        {"/ColorSpace", {{"/C1", "/Ofc12"}}},
                                        {"/Pattern", {{"/P1", "/Ofc13"}}}};
    const std::function<int(int)> plusTen = [](int id) { return id + 10; };
    struct Case {
        const char* content;
        const char* rewritten;
    };
    const Case cases[] = {
        {"BT /F1 12 Tf (F1) Tj ET", "BT /Ofc9 12 Tf (F1) Tj ET"},
        {"/Im1 Do /F1 Do", "/Ofc10 Do /F1 Do"},
        {"/G1 gs /C1 cs /DeviceRGB CS", "/Ofc11 gs /Ofc12 cs /DeviceRGB CS"},
        {"/C1 cs 0.5 /P1 scn", "/Ofc12 cs 0.5 /Ofc13 scn"},
        {"/P <</MCID 3>> BDC /Artifact BMC EMC EMC", "/P <</MCID 13>> BDC /Artifact BMC EMC EMC"},
        {"/Im1 <</MCID 2 /ActualText (x)>> BDC EMC", "/Im1 <</MCID 12 /ActualText (x)>> BDC EMC"},
        {"BI /W 1 /H 1 /CS /C1 /BPC 8 ID \xff EI", "BI /W 1 /H 1 /CS /Ofc12 /BPC 8 ID \xff EI"},
        {"q Q Q EMC 1 0 0 RG", "q Q 1 0 0 RG"},
        {"q /P <</MCID 0>> BDC", "q /P <</MCID 10>> BDC\nEMC\nQ"},
    };
    for (const Case& c : cases) EXPECT_EQ(RewriteImportedContent(c.content, renames, plusTen), c.rewritten) << c.content;
}

}  // namespace
}  // namespace slidemint
