// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <memory>

#include "pdf/ex_pdf_engine.hpp"

namespace slidemint {

class TveImportedPdf;

// The PDF engine component that applications create and configure.
class TvePDFEngine : public TveExPDFEngine {
public:
    TvePDFEngine();
    ~TvePDFEngine() override;

    // Draws page number (1-based) of another PDF over rect (measurement
    // unit, relative to the drawing area), stretched to fill it: its
    // drawing, the resources it uses and its links become the document's,
    // its catalog, outlines, metadata and information stay behind. The page
    // is read at once: raises TvePDFImportError naming the page and the
    // cause when it cannot be, and nothing is recorded then.
    void DrawImportedPage(const std::shared_ptr<TveImportedPdf>& source, int number, const TveRect& rect);

protected:
    void WriterBeginDoc() override;
    void WriterAbortDoc() override;
    void WriterEndDoc() override;
    // Imported pages.
    void RenderOtherItem(const TveDocumentItem& item) override;
    // The catalog names a later version than the header's when an imported
    // page needs one.
    std::string GetCatalogEntries() override;

private:
    // Per source PDF and document: the source objects written, and which
    // document page shows which source page.
    struct ImportedSources;
    std::unique_ptr<ImportedSources> imported_;
    int importedVersion_ = 0;
    // Links of imported pages to pages written later go through named
    // destinations in the catalog's /Dests, written at the end.
    bool importedPageLinks_ = false;
    int destinationsObject_ = 0;
    int importedForms_ = 0;
};

}  // namespace slidemint
