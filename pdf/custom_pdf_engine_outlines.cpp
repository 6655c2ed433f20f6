// SPDX-License-Identifier: GPL-2.0-or-later
// The PDF writer's outline hooks: whether the catalog needs an outline
// root, and the tree written under it at the end of the document.
#include "pdf/custom_pdf_engine.hpp"
#include "pdf/outlines/outline_writer.hpp"
#include "pdf/pdf_format.hpp"

namespace slidemint {

// When pages are output one at a time, the catalog is written with the
// first page, before later entries can have been added; the outline root is
// then reserved in any case, so that no entry is lost.
bool TveCustomPDFEngine::HasOutlineEntries() const {
    return !OutlineEntries().empty() || Preferences().ProcessAfterEachPage();
}

void TveCustomPDFEngine::WriteOutlines() {
    const int root = WriterState().outlinesObjectNumber;
    if (root <= 0) return;
    if (OutlineEntries().empty()) {
        WriteDictionary(TvePDFDictionary().Add("Count", " 0"), root);
        return;
    }
    TveOutlineWriter(OutlineEntries(), *this).WriteOutlines(root);
}

}  // namespace slidemint
