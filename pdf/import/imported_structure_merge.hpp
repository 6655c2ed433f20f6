// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "pdf/import/imported_structure.hpp"

namespace slidemint {

class TveStructureTree;

// Where the structure of one imported page goes in the document.
struct TveImportedStructureTarget {
    int pageNumber = 0;    // the document page that shows it
    int streamObject = 0;  // the form XObject holding its content; 0: the page's own content
    // The document's marked-content id of a source one (-1: the content is
    // not in the document); the same id when empty.
    std::function<int(int)> markedContentId;
    // The page's link annotations in page order: source object, and the
    // document's number (0 when the link was not kept).
    std::vector<std::pair<QPDFObjGen, int>> links;
};

// Adds the structure that one imported page shows to the document's tree,
// under the page's section, made well formed for readers: the source's
// grouping elements (Document, Part, Art, Sect, NonStruct, Private) give
// way to their kids; the first heading becomes "H1" (a slide's title) and
// is read first in the section, later ones "H2", each holding its text directly whatever the source nested in
// it; list items stand in an "L" and hold "Lbl" and "LBody", content
// outside them going into an "LBody"; an annotation stands in a "Link"
// element; links the source left out of its structure get one each, after
// the rest. Roles, /Alt, /ActualText, /T and /Lang are kept. A page with no
// structure and no links gets no section.
void MergeImportedStructure(TveStructureTree& tree, const TveImportedStructure& share,
                            const TveImportedStructureTarget& target);

}  // namespace slidemint
