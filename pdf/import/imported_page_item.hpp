// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <memory>

#include "engine/geometry.hpp"
#include "engine/items/document_item.hpp"
#include "pdf/import/imported_pdf.hpp"

namespace slidemint {

// A page of another PDF drawn over a rectangle of the page (engine units),
// stretched to fill it.
class TveImportedPageItem : public TveDocumentItem {
public:
    std::shared_ptr<TveImportedPdf> Source;
    std::shared_ptr<const TveImportedPage> Page;
    TveRect Rect;
};

}  // namespace slidemint
