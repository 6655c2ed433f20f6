// SPDX-License-Identifier: GPL-2.0-or-later
// The objects of a logical structure as the writer writes them: elements,
// their kids by kind, the parent tree and the root.
#include <gtest/gtest.h>

#include <string>

#include "pdf/annotations/annotation_writer.hpp"
#include "pdf/annotations/link_annotation.hpp"
#include "pdf/structure/structure_tree.hpp"
#include "pdf/structure/structure_writer.hpp"
#include "tests/support/fake_writer_services.hpp"

namespace slidemint {
namespace {

using testing::FakeWriterServices;

std::string Written(const FakeWriterServices& services, int number) {
    for (const auto& [object, text] : services.written)
        if (object == number) return text;
    return {};
}

// Two pages (objects 100 and 200): the first shows a figure in its own
// content, a heading drawn in a form XObject (object 150) and a note; the
// second continues the first page's paragraph and has a link.
class StructureWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        services.pages[1] = TvePageInfo{100, 720, 540};
        services.pages[2] = TvePageInfo{200, 720, 540};
        services.counter = 300;
        const int first = tree.PageSection(1);
        figure = tree.Add(first, "Figure", 1);
        tree[figure].alt = u"A cat";
        tree.AddContent(figure, {1, tree.NextMarkedContentId(1), 0});
        heading = tree.Add(first, "H1", 1);
        tree.AddContent(heading, {1, 4, 150});  // the office's own id in the form
        tree.StreamParentKey(1, 150);
        note = tree.Add(first, "Annot", 1);
        tree.AddAnnotation(note, {1, 160});
        tree.AnnotationParentKey(160);
        paragraph = tree.Add(tree.PageSection(2), "P", 1);
        tree[paragraph].language = "de-DE";
        tree.AddContent(paragraph, {2, tree.NextMarkedContentId(2), 0});
        link = tree.Add(tree.PageSection(2), "Link", 2);
        tree.AddAnnotation(link, {2, 260});
        tree.AnnotationParentKey(260);
        tree.StreamParentKey(1);
        tree.StreamParentKey(2);
        WriteStructureTree(tree, 50, services);
    }

    // Elements are numbered in index order after the counter: 301 the
    // root, 302 the first section, ...
    int NumberOf(int element) const { return 301 + element; }

    FakeWriterServices services;
    TveStructureTree tree;
    int figure = 0, heading = 0, note = 0, paragraph = 0, link = 0;
};

TEST_F(StructureWriterTest, ElementsNameTheirKidsByKind) {
    const struct {
        const char* what;
        int element;
        std::string expected;
    } cases[] = {
        {"root", TveStructureTree::kDocument, "/Type/StructElem/S/Document/P 50 0 R/K [302 0 R 306 0 R]"},
        {"section", 1, "/S/Sect/P 301 0 R/Pg 100 0 R/K [303 0 R 304 0 R 305 0 R]"},
        {"own content as a number, with its text", figure,
         "/S/Figure/P 302 0 R/Pg 100 0 R/K [0]/Alt<FEFF00410020006300610074>"},
        {"a form's content", heading, "/K [<</Type/MCR/Pg 100 0 R/Stm 150 0 R/MCID 4>>]"},
        {"an annotation", note, "/K [<</Type/OBJR/Pg 100 0 R/Obj 160 0 R>>]"},
        {"another page's content", paragraph, "/Pg 100 0 R/K [<</Type/MCR/Pg 200 0 R/MCID 0>>]/Lang<64652D4445>"},
        {"a link", link, "/K [<</Type/OBJR/Pg 200 0 R/Obj 260 0 R>>]"},
    };
    for (const auto& c : cases)
        EXPECT_NE(Written(services, NumberOf(c.element)).find(c.expected), std::string::npos)
            << c.what << ": " << Written(services, NumberOf(c.element));
}

TEST_F(StructureWriterTest, ParentTreeMapsEveryKeyToItsOwners) {
    // Keys in the order asked: the form 0, the note 1, the link 2, page 1's
    // content 3, page 2's content 4. The form's ids 0 to 3 are no one's.
    const int parentTree = 301 + tree.Size();
    EXPECT_EQ(Written(services, parentTree),
              "/Nums [0 [null null null null " + std::to_string(NumberOf(heading)) + " 0 R] 1 " +
                  std::to_string(NumberOf(note)) + " 0 R 2 " + std::to_string(NumberOf(link)) + " 0 R 3 [" +
                  std::to_string(NumberOf(figure)) + " 0 R] 4 [" + std::to_string(NumberOf(paragraph)) +
                  " 0 R]]\r\n");
    EXPECT_EQ(Written(services, 50), "/Type/StructTreeRoot/K 301 0 R/ParentTree " + std::to_string(parentTree) +
                                         " 0 R/ParentTreeNextKey 5\r\n");
}

TEST(StructureWriter, LeavesOutPagesThatWereNotOutput) {
    FakeWriterServices services;
    services.pages[2] = TvePageInfo{200, 720, 540};
    TveStructureTree tree;
    const int gone = tree.Add(tree.PageSection(1), "Figure", 1);
    tree.AddContent(gone, {1, tree.NextMarkedContentId(1), 0});
    WriteStructureTree(tree, 50, services);
    const std::string figure = Written(services, services.counter - 1);
    EXPECT_EQ(figure.find("/Pg"), std::string::npos) << figure;
    EXPECT_EQ(figure.find("/K"), std::string::npos) << figure;
}

// A link found in text becomes a Link element of its page's section and
// names its parent key and target; a note named by the tree gets its key.
TEST(StructureWriter, AnnotationsTakeTheirPlaceInATaggedDocument) {
    FakeWriterServices services;
    TveStructureTree tree;
    services.structure = &tree;
    const std::string link = LinkAnnotationDictionary({"info@example.org", 1, 2, 3, 4}, 40, services).Text();
    EXPECT_NE(link.find("/StructParent 0/Contents <696E666F406578616D706C652E6F7267>"), std::string::npos) << link;
    ASSERT_EQ(tree.Size(), 3);  // the document, page 1's section, the link
    EXPECT_EQ(tree[2].role, "Link");
    EXPECT_EQ(tree[2].kids, (std::vector<TveStructureElement::Kid>{TveAnnotationRef{1, 40}}));
    EXPECT_EQ(tree[2].parent, tree.PageSection(1));

    TvePDFTextAnnot note;
    EXPECT_EQ(TextAnnotationDictionary(note, 41, "D:2024", services).Text().find("/StructParent"), std::string::npos);
    tree.AnnotationParentKey(41);
    EXPECT_NE(TextAnnotationDictionary(note, 41, "D:2024", services).Text().find("/Open false/StructParent 1\r\n"),
              std::string::npos);
    services.structure = nullptr;
    EXPECT_EQ(LinkAnnotationDictionary({"info@example.org", 1, 2, 3, 4}, 40, services).Text().find("/StructParent"),
              std::string::npos);
}

}  // namespace
}  // namespace slidemint
