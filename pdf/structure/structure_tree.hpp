// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace slidemint {

// A run of marked content that a structure element owns: the marked-content
// id within the content stream of a document page, or within a form
// XObject drawn on that page.
struct TveMarkedContentRef {
    int pageNumber = 0;    // the document page (1-based) that shows it
    int mcid = 0;
    int streamObject = 0;  // the form XObject holding it; 0: the page's own content
    bool operator==(const TveMarkedContentRef&) const = default;
};

// An annotation that a structure element owns (a note or a link).
struct TveAnnotationRef {
    int pageNumber = 0;
    int objectNumber = 0;
    bool operator==(const TveAnnotationRef&) const = default;
};

// One element of the logical structure: its standard role ("Document",
// "Sect", "H1", "P", "L", "LI", "Lbl", "LBody", "Figure", "Table", "TR",
// "TH", "TD", "Annot", "Link", ...), its texts, and its kids in reading
// order. A kid is another element (its index in the tree) or content.
struct TveStructureElement {
    using Kid = std::variant<int, TveMarkedContentRef, TveAnnotationRef>;

    std::string role;
    int parent = -1;
    int pageNumber = 0;  // the element's page (/Pg), 0 for none
    std::optional<std::u16string> alt;         // /Alt
    std::optional<std::u16string> actualText;  // /ActualText
    std::optional<std::u16string> title;       // /T
    std::string language;                      // /Lang, empty for the parent's
    std::vector<Kid> kids;
};

// The document's logical structure as it is built while pages are output.
// Element 0 is the one "Document" root. The tree also hands out the keys of
// the parent tree: one per content stream that holds marked content (a
// page's, or a form XObject's, which puts it in its /StructParents) and one
// per annotation (its /StructParent).
class TveStructureTree {
public:
    static constexpr int kDocument = 0;

    TveStructureTree();

    int Add(int parent, std::string role, int pageNumber = 0);
    TveStructureElement& operator[](int index) { return elements_.at(static_cast<std::size_t>(index)); }
    const TveStructureElement& operator[](int index) const { return elements_.at(static_cast<std::size_t>(index)); }
    int Size() const { return static_cast<int>(elements_.size()); }

    void AddContent(int element, const TveMarkedContentRef& content);
    // An annotation owned by the element; the annotation's parent tree key
    // (its /StructParent) is handed out with it.
    void AddAnnotation(int element, const TveAnnotationRef& annotation);

    // The "Sect" of a document page, made under the root on first ask, so
    // sections follow the order in which pages are first asked for.
    int PageSection(int pageNumber);

    // The parent tree key of a content stream (page number, form XObject or
    // 0) or of an annotation, handed out on first ask.
    int StreamParentKey(int pageNumber, int streamObject = 0);
    int AnnotationParentKey(int objectNumber);
    // The next free marked-content id of a content stream.
    int NextMarkedContentId(int pageNumber, int streamObject = 0);
    // Whether a content stream was handed a marked-content id.
    bool HasMarkedContent(int pageNumber, int streamObject = 0) const;

    const std::map<std::pair<int, int>, int>& StreamKeys() const { return streamKeys_; }
    const std::map<int, int>& AnnotationKeys() const { return annotationKeys_; }
    int NextParentKey() const { return nextKey_; }

    void Clear();

private:
    std::vector<TveStructureElement> elements_;
    std::map<int, int> sections_;
    std::map<std::pair<int, int>, int> streamKeys_;
    std::map<int, int> annotationKeys_;
    std::map<std::pair<int, int>, int> nextMcid_;
    int nextKey_ = 0;
};

}  // namespace slidemint
