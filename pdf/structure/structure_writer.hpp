// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "pdf/structure/structure_tree.hpp"

namespace slidemint {

class TvePDFWriterServices;

// Writes a tagged document's logical structure at the end of the document:
// the structure tree root as object `rootObject` (reserved when the catalog
// named it), one object per element and the parent tree, which maps every
// content stream's marked-content ids and every annotation back to the
// element that owns them. Pages that were not output are left out of the
// references. Every text (/Alt, /ActualText, /T, /Lang) goes through the
// security handler with the number of the element that holds it.
void WriteStructureTree(const TveStructureTree& tree, int rootObject, TvePDFWriterServices& services);

}  // namespace slidemint
