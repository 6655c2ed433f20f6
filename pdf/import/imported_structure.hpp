// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFObjectHandle.hh>

class QPDF;

namespace slidemint {

// A kid of an element of a source PDF's logical structure, in reading
// order: another element, a run of marked content of a page, or an
// annotation.
struct TveImportedStructureKid {
    enum class Kind { Element, Content, Annotation };
    Kind kind = Kind::Element;
    int element = -1;      // Element: its index
    int pageIndex = -1;    // Content: the source page (0-based)
    int mcid = -1;         // Content: its marked-content id
    bool inForm = false;   // Content: it lies in a form XObject, not the page's content
    QPDFObjGen annotation; // Annotation: the source annotation
};

// An element of a source PDF's logical structure, its role already one of
// the standard roles (the source's role map applied).
struct TveImportedStructureElement {
    std::string role;
    std::optional<std::u16string> alt;
    std::optional<std::u16string> actualText;
    std::optional<std::u16string> title;
    std::string language;
    std::vector<TveImportedStructureKid> kids;
};

// A source PDF's logical structure, or the part of it that one page shows:
// elements with their kids, and the top elements in reading order.
struct TveImportedStructure {
    std::vector<TveImportedStructureElement> elements;
    std::vector<int> top;

    bool Empty() const { return top.empty(); }
    // The elements that own content on source page pageIndex or one of the
    // annotations given, with their ancestors, in the same order; other
    // content and annotations are left out.
    TveImportedStructure PageShare(int pageIndex, const std::set<QPDFObjGen>& annotations) const;
};

// Whether role is one of the standard structure types of PDF 1.7.
bool IsStandardStructureRole(const std::string& role);

// Reads the logical structure of a PDF (its /StructTreeRoot): elements,
// roles through its /RoleMap (a role that maps to no standard one becomes
// "P" where it holds content itself, "Div" otherwise), texts (/Alt,
// /ActualText, /T, /Lang) and kids; pages are named by index. Elements met
// twice (the tree is damaged) are read once; an untagged PDF gives an
// empty structure.
TveImportedStructure ReadImportedStructure(QPDF& qpdf);

}  // namespace slidemint
