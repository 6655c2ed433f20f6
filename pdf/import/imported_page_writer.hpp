// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <functional>
#include <vector>

#include "pdf/import/imported_object_text.hpp"
#include "pdf/import/imported_pdf.hpp"
#include "pdf/import/page_placement.hpp"

namespace slidemint {

class TvePDFWriterServices;

// What an imported page became in the document.
struct TveImportedPageObjects {
    int form = 0;             // the form XObject that draws the page
    std::vector<int> links;   // its link annotations
};

// Writes an imported page through the document's object writer: the source
// objects it reaches that are not yet in the document (each under a new
// number, streams still encoded as stored, strings and streams through the
// security handler), the form XObject of its drawing, and its links.
class TvePDFImportedPageWriter {
public:
    // The destination (an explicit one, or the name of one) of the
    // document's page that shows source page index (0-based), or the empty
    // text when no page shows it.
    using PageObjectOf = std::function<std::string(int sourceIndex)>;

    TvePDFImportedPageWriter(TvePDFWriterServices& services, TveImportedNumbers& numbers)
        : services_(services), numbers_(numbers), text_(numbers, services) {}

    // toPage maps the form's space (the source page's user space) to the
    // document page's default user space; links are placed by it.
    TveImportedPageObjects Write(const TveImportedPdf& pdf, const TveImportedPage& page, const TvePDFMatrix& toPage,
                                 const PageObjectOf& pageObjectOf);

private:
    void WriteSourceObjects(const TveImportedPdf& pdf, const TveImportedPage& page);
    void WriteSourceObject(const TveImportedObject& object, int number);
    int WriteForm(const TveImportedPage& page);
    int WriteLink(const TveImportedPdf& pdf, QPDFObjectHandle link, const TvePDFMatrix& toPage,
                  const PageObjectOf& pageObjectOf);
    // The destination's text with its page renumbered; empty when it leads
    // to no page of the document.
    std::string Destination(const TveImportedPdf& pdf, QPDFObjectHandle destination, int holder,
                            const PageObjectOf& pageObjectOf);

    TvePDFWriterServices& services_;
    TveImportedNumbers& numbers_;
    TveImportedObjectText text_;
};

}  // namespace slidemint
