// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/structure/structure_tree.hpp"

#include <utility>

namespace slidemint {

TveStructureTree::TveStructureTree() { Clear(); }

void TveStructureTree::Clear() {
    elements_.clear();
    // Clear rebuilds the root, so element 0 is always "Document" and kDocument stays valid after a
    // reset.
    TveStructureElement root;
    root.role = "Document";
    elements_.push_back(std::move(root));
    sections_.clear();
    streamKeys_.clear();
    annotationKeys_.clear();
    nextMcid_.clear();
    // Parent tree keys start again from 0 after a reset.
    nextKey_ = 0;
}

int TveStructureTree::Add(int parent, std::string role, int pageNumber) {
    // The index is read before push_back, so it equals the new element's position.
    const int index = Size();
    TveStructureElement element;
    element.role = std::move(role);
    element.parent = parent;
    element.pageNumber = pageNumber;
    elements_.push_back(std::move(element));
    (*this)[parent].kids.emplace_back(index);
    return index;
}

void TveStructureTree::AddContent(int element, const TveMarkedContentRef& content) {
    (*this)[element].kids.emplace_back(content);
}

void TveStructureTree::AddAnnotation(int element, const TveAnnotationRef& annotation) {
    (*this)[element].kids.emplace_back(annotation);
    // The key is handed out now so the annotation has a /StructParent; a later call with the same
    // object number returns the same key.
    AnnotationParentKey(annotation.objectNumber);
}

int TveStructureTree::PageSection(int pageNumber) {
    const auto found = sections_.find(pageNumber);
    if (found != sections_.end()) return found->second;
    // Each new section goes under the root as its next kid.
    const int section = Add(kDocument, "Sect", pageNumber);
    sections_.emplace(pageNumber, section);
    return section;
}

int TveStructureTree::StreamParentKey(int pageNumber, int streamObject) {
    // Streams and annotations draw from the one counter nextKey_, so their keys never collide. For
    // example, stream (1,0) gets 0, annotation 42 gets 1 and stream (2,0) gets 2.
    const auto [it, added] = streamKeys_.try_emplace({pageNumber, streamObject}, nextKey_);
    if (added) ++nextKey_;
    return it->second;
}

int TveStructureTree::AnnotationParentKey(int objectNumber) {
    const auto [it, added] = annotationKeys_.try_emplace(objectNumber, nextKey_);
    if (added) ++nextKey_;
    return it->second;
}

int TveStructureTree::NextMarkedContentId(int pageNumber, int streamObject) {
    // The post-increment returns 0 on a stream's first request and creates its entry, which
    // HasMarkedContent then finds.
    return nextMcid_[{pageNumber, streamObject}]++;
}

bool TveStructureTree::HasMarkedContent(int pageNumber, int streamObject) const {
    // This checks only whether an entry exists, so asking here neither hands out an id nor changes
    // the next id.
    return nextMcid_.contains({pageNumber, streamObject});
}

}  // namespace slidemint
