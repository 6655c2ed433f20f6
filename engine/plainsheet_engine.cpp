// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/plainsheet_engine.hpp"

namespace slidemint {

// The list is cleared only when no document is open yet, so a BeginDoc made while a document is
// open keeps the entries already added; the base class then begins the document.
void TveCustomPlainsheetEngine::BeginDoc() {
    if (!DocumentOpen()) outlineEntries_.clear();
    TveCustomDocumentEngine::BeginDoc();
}

void TveCustomPlainsheetEngine::EndDoc() {
    // When the base EndDoc throws, the outline is dropped only if the document is no longer open,
    // and the exception goes on to the caller.
    try {
        TveCustomDocumentEngine::EndDoc();
    } catch (...) {
        if (!DocumentOpen()) outlineEntries_.clear();
        throw;
    }
    if (!DocumentOpen()) outlineEntries_.clear();
}

// Parent -1 means top level; any other parent must be the index of an entry already stored, so
// with three entries the accepted parents are -1, 0, 1 and 2.
bool TveCustomPlainsheetEngine::CanAddOutlineEntry(int parentIndex) const {
    return DocumentOpen() && parentIndex >= -1 &&
           parentIndex < static_cast<int>(outlineEntries_.size());
}

// The index returned is the new size minus one, so the first entry gets 0.
int TveCustomPlainsheetEngine::AppendOutlineEntry(TveTOCItem item) {
    outlineEntries_.push_back(std::move(item));
    return static_cast<int>(outlineEntries_.size()) - 1;
}

int TveCustomPlainsheetEngine::AddOutlineEntry(const std::u16string& title, int parentIndex,
                                               int pageNo, double top) {
    // PageCount counts the pages begun so far. The braces fill the fields in declaration order:
    // Title, PageNo, ParentIndex, Left 0, Top, empty URL.
    if (!CanAddOutlineEntry(parentIndex) || pageNo < 1 || pageNo > PageCount()) return -1;
    return AppendOutlineEntry({title, pageNo, parentIndex, 0, top, {}});
}

int TveCustomPlainsheetEngine::AddOutlineLink(const std::u16string& title, int parentIndex,
                                              const std::string& url) {
    // No page check here: PageNo and Top stay 0 and the URL is filled in.
    if (!CanAddOutlineEntry(parentIndex)) return -1;
    return AppendOutlineEntry({title, 0, parentIndex, 0, 0, url});
}

}  // namespace slidemint
