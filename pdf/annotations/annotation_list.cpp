// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/annotations/annotation_list.hpp"

#include "pdf/pdf_format.hpp"

namespace slidemint {

// PageNo is read before the pointer is moved into the entry, so annot must not be null. Object
// numbers for each page keep the order in which they were added.
void TveAnnotationList::Add(int objectNumber, std::unique_ptr<TvePDFTextAnnot> annot) {
    objectsByPage_[annot->PageNo].push_back(objectNumber);
    entries_.push_back({objectNumber, std::move(annot)});
}

// A page without annotations gives an empty string. Objects 12 and 15 give " 12 0 R 15 0 R".
std::string TveAnnotationList::PageReferences(int pageNumber) const {
    const auto page = objectsByPage_.find(pageNumber);
    if (page == objectsByPage_.end()) return {};
    std::string references;
    for (int object : page->second) {
        references += ' ';
        references += ObjectRef(object);
    }
    return references;
}

}  // namespace slidemint
