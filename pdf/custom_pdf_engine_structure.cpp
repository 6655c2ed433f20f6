// SPDX-License-Identifier: GPL-2.0-or-later
// The logical structure of a tagged document as the writer's own parts make
// it: the catalog's and the pages' structure entries, our background as an
// artifact, and every image as a figure with its alternate text.
#include "pdf/content/content_operators.hpp"
#include "pdf/custom_pdf_engine.hpp"
#include "pdf/pdf_dictionary.hpp"
#include "pdf/pdf_format.hpp"
#include "pdf/structure/structure_tree.hpp"

namespace slidemint {

std::string TveCustomPDFEngine::StructureCatalogEntries() {
    TvePDFDocumentState& state = WriterState();
    state.structTreeRootObject = NewObjectNumber();
    // The window shows the document's title, which a tagged document
    // always has, rather than the file's name.
    TveViewerPreferences shown = viewerPreferences_;
    shown.DisplayDocTitle = true;
    std::string entries = shown.GetViewerEntries();
    entries += "/StructTreeRoot " + ObjectRef(state.structTreeRootObject);
    entries += "/MarkInfo" + TvePDFDictionary(TveDictionaryFraming::Inline).Add("Marked", " true").Text();
    if (!language_.empty())
        entries += "/Lang <" + StrToHex(EncryptString(language_, TvePDFDocumentState::kCatalogObject)) + ">";
    return entries;
}

std::string TveCustomPDFEngine::StructurePageEntries(int pageNumber) {
    TveStructureTree& tree = WriterState().structure;
    std::string entries;
    if (tree.HasMarkedContent(pageNumber))
        entries += "/StructParents " + IntToStr(tree.StreamParentKey(pageNumber));
    // Annotations are visited in the order of the structure.
    return entries + "/Tabs /S";
}

int TveCustomPDFEngine::BeginFigure(const TveImageItem& item) {
    TveStructureTree* tree = Structure();
    if (!tree) return -1;
    const int page = OutputPageNumber();
    const int figure = tree->Add(tree->PageSection(page), "Figure", page);
    if (item.AlternateText) (*tree)[figure].alt = *item.AlternateText;
    const int mcid = tree->NextMarkedContentId(page);
    tree->AddContent(figure, TveMarkedContentRef{page, mcid, 0});
    PageContent().LineEnd().Append(BeginMarkedContentIdText("Figure", mcid));
    return figure;
}

void TveCustomPDFEngine::EndFigure(int figure) {
    if (figure >= 0) PageContent().LineEnd().Append(EndMarkedContentText());
}

}  // namespace slidemint
