// SPDX-License-Identifier: GPL-2.0-or-later
// The slidemint command with --vector --tagged on a small deck, through the
// office suite: the written file's logical structure as poppler and pdf.js
// read it.
//
//  until the writer writes a tagged document's structure (its
// /StructTreeRoot with the parent tree, the pages' /StructParents, the
// catalog's /MarkInfo) from the tree the import fills: then drop the prefix.
// Until then tests/renderer/libreoffice_tagged_import_test.cpp reads the
// same tree written into a copy of the file by the test itself.
#include <gtest/gtest.h>

#include <sstream>

#include "command_fixture.hpp"
#include "tests/pdf_import/structure_readers.hpp"
#include "tests/pdf_import/tagged_deck_tree.hpp"
#include "tests/support/pdf_readers.hpp"

namespace slidemint::testing {
namespace {

using namespace structure_readers;

class TaggedVectorEndToEnd : public SlidemintCommandTest {
protected:
    void SetUp() override {
        SlidemintCommandTest::SetUp();
        if (IsSkipped()) return;
        // The office opens a flat document by its content; the converter
        // takes presentations by their extension.
        fs::create_directories(root / "in");
        fs::copy_file(fs::path(SLIDEMINT_FIXTURES) / kTaggedDeck, root / "in/deck.odp");
    }
};

// The words of text, split at blanks.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

TEST_F(TaggedVectorEndToEnd, ReadersShowEachSlidesSectionWithItsTitleListAndPicture) {
    const CommandResult run =
        Slidemint("convert --vector --tagged -o " + Quoted(Pdf("out")) + " " + Quoted(Pdf("in/deck.odp")));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const fs::path pdf = Pdf("out/deck.pdf");
    EXPECT_TRUE(pdf_tools::QpdfCheckPasses(pdf));
    EXPECT_TRUE(Contains(pdf_tools::ReadPdfInfo(pdf).raw, "Tagged:          yes"));

    const std::string structure = pdf_tools::RunTool("pdfinfo", {"-struct-text", pdf.string()}).output;
    EXPECT_FALSE(Contains(structure, "Warning")) << structure;
    EXPECT_EQ(PopplerLines(structure), TaggedDeckTree());
    if (pdf_readers::PdfJsAvailable()) {
        EXPECT_EQ(PdfJsStructure(pdf), TaggedDeckTree());
    }
    // Every word on the pages stands in some element.
    for (const std::string& word : Words(pdf_tools::PdfToText(pdf, "").output))
        EXPECT_TRUE(Contains(structure, word)) << word;
}

}  // namespace
}  // namespace slidemint::testing
