// SPDX-License-Identifier: GPL-2.0-or-later
// A small deck through the office's tagged PDF export and the import of its
// pages into a tagged document: each slide one section, its title the first
// heading, its list a list, its picture a figure with the shape's own
// alternative text, as poppler and pdf.js read it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/renderer/libreoffice_renderer.hpp"
#include "pdf/import/imported_pdf.hpp"
#include "pdf/pdf_engine.hpp"
#include "platform/system_environment.hpp"
#include "tests/pdf_import/structure_readers.hpp"
#include "tests/pdf_import/tagged_deck_tree.hpp"
#include "tests/support/pdf_readers.hpp"
#include "tests/support/pdf_tools.hpp"

namespace slidemint {
namespace {

namespace fs = std::filesystem;
using namespace structure_readers;

// Removes its folder when the test ends, however it ends.
struct ScratchFolder {
    fs::path path;
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

std::string Narrow(const std::u16string& text) { return Utf8(text); }

TEST(LibreOfficeTaggedImport, TheDecksTreeHasTitlesListsAndPicturesWithTheirText) {
    SLIDEMINT_SKIP_UNLESS_TOOL("pdfinfo");
    const fs::path folder = fs::temp_directory_path() / ("slidemint-tagged-import-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const ScratchFolder scratch{folder};
    // The office opens a flat document by its content.
    const fs::path deck = folder / "deck.odp";
    fs::copy_file(fs::path(SLIDEMINT_FIXTURES) / kTaggedDeck, deck);

    std::vector<std::string> titles;
    {
        LibreOfficeRenderer renderer;
        auto presentation = renderer.open(deck);
        ASSERT_EQ(presentation->slideCount(), 2);
        for (int number = 1; number <= 2; ++number) titles.push_back(Narrow(presentation->slide(number)->title()));
        presentation->exportPdf(folder / "office.pdf", true);
        presentation->close();
        renderer.quit();
    }
    EXPECT_EQ(titles, kTaggedDeckTitles) << "the renderer's titles are the headings";

    auto pages = TveImportedPdf::Open(folder / "office.pdf");
    ASSERT_EQ(pages->PageCount(), 2);
    TvePDFEngine engine;
    engine.Preferences().SetShowSetupDialog(false);
    engine.Preferences().SetOpenAfterCreate(false);
    engine.SetFileName((folder / "tagged-pages.pdf").string());
    engine.SetMeasurementUnit(muPixels);
    engine.Page().SetPaperSize(TvePaperSize::Custom);
    engine.Page().SetWidth(800);
    engine.Page().SetHeight(600);
    engine.SetTagged(true);
    TveStructureTree tree;
    engine.OnAfterEndPage = [&](TveCustomDocumentEngine&) { tree = *engine.Structure(); };
    engine.BeginDoc();
    for (int number = 1; number <= 2; ++number) {
        if (number > 1) engine.NewPage();
        engine.DrawImportedPage(pages, number, TveRect{0, 0, 800, 600});
    }
    engine.EndDoc();
    EXPECT_TRUE(pdf_tools::QpdfCheckPasses(folder / "tagged-pages.pdf"));

    int figures = 0;
    for (int i = 0; i < tree.Size(); ++i) {
        if (tree[i].role != "Figure") continue;
        ++figures;
        ASSERT_TRUE(tree[i].alt.has_value());
        EXPECT_EQ(Narrow(*tree[i].alt), kTaggedDeckAlt);
    }
    EXPECT_EQ(figures, 1);

    const std::vector<std::string> expected = TaggedDeckTree();
    const fs::path tagged = folder / "tagged.pdf";
    AttachStructure(folder / "tagged-pages.pdf", tagged, tree);
    EXPECT_EQ(PopplerStructure(tagged), expected);
    if (pdf_readers::PdfJsAvailable()) {
        EXPECT_EQ(PdfJsStructure(tagged), expected);
    }
}

}  // namespace
}  // namespace slidemint
