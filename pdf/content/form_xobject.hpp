// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "pdf/content/page_content.hpp"
#include "pdf/pdf_dictionary.hpp"
#include "pdf/pdf_object_writer.hpp"

namespace slidemint {

// A form XObject: a content stream drawn in the form's own space, built
// with the same content object as a page's (operators, or content taken
// over as it stands), and the entries that describe that space and what
// the content uses (/BBox, /Resources, /Group, the filters of content that
// is already encoded).
struct TvePDFFormXObject {
    int objectNumber = 0;
    TvePDFDictionary entries;
    TvePageContent content;
    // Deflate the content at the document's level; false for content that
    // is written as it stands (under the filters in entries).
    bool compress = false;
};

// The form's stream object, its length in its dictionary:
// "/Type/XObject/Subtype/Form", the entries, "/Filter/FlateDecode" when the
// content was compressed, "/Length n".
TvePDFStream FormXObjectStream(const TvePDFFormXObject& form);

}  // namespace slidemint
