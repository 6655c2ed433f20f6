// SPDX-License-Identifier: GPL-2.0-or-later
// The annotation layer of the PDF writer: accepting annotations while the
// document is recorded, listing them in their page's /Annots, and writing
// their objects at the end of the document.
#include "pdf/annotations/annotation_placement.hpp"
#include "pdf/annotations/annotation_writer.hpp"
#include "pdf/ex_pdf_engine.hpp"
#include "pdf/structure/structure_tree.hpp"

namespace slidemint {

void TveExPDFEngine::AddAnnotation(std::unique_ptr<TvePDFTextAnnot> annot) {
    if (!annot || !DocumentOpen() || !annotations_) return;
    const TveRect& given = annot->Rect;
    const TveRect rect{ToInternalX(given.Left), ToInternalY(given.Top), ToInternalX(given.Right),
                       ToInternalY(given.Bottom)};
    const std::optional<TveRect> placed = PlaceAnnotationRect(rect, BodyDrawingArea());
    if (!placed) return;
    annot->Rect = *placed;
    annot->PageNo = CurrentPage();
    annotations_->Add(NewObjectNumber(), std::move(annot));
}

TveRect TveExPDFEngine::BodyDrawingArea() {
    const TveBandKind band = TargetBand();
    if (band == bkPage) return DrawingArea();
    EndHeader();  // any band's end makes the page body the target
    const TveRect area = DrawingArea();
    switch (band) {
        case bkHeader: BeginHeader(); break;
        case bkFooter: BeginFooter(); break;
        case bkBackground: BeginBackground(); break;
        case bkForeground: BeginForeground(); break;
        case bkPage: break;
    }
    return area;
}

void TveExPDFEngine::CreateAnnotationList() { annotations_ = std::make_unique<TveAnnotationList>(); }

void TveExPDFEngine::CollectPageAnnotations(int pageNumber) {
    if (!annotations_) return;
    WriterState().pageAnnotRefs += annotations_->PageReferences(pageNumber);
    // In a tagged document each note follows the page's drawing as an Annot
    // element of its section.
    if (TveStructureTree* tree = Structure()) {
        for (const TveAnnotationEntry& entry : annotations_->Entries()) {
            if (entry.Annot->PageNo != pageNumber) continue;
            const int element = tree->Add(tree->PageSection(pageNumber), "Annot", pageNumber);
            tree->AddAnnotation(element, TveAnnotationRef{pageNumber, entry.ObjectNumber});
        }
    }
}

void TveExPDFEngine::WriteAnnotations() {
    if (annotations_ && !annotations_->Empty()) {
        // The strings of the annotations go through the security handler,
        // which starts with the first page output, or here when no page was.
        BeginSecurityAndCatalog();
        WriteAnnotationObjects(*annotations_, Environment().now(), *this);
    }
    annotations_.reset();
}

void TveExPDFEngine::DiscardAnnotationList() noexcept { annotations_.reset(); }

}  // namespace slidemint
