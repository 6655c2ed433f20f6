// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "pdf/import/imported_object_text.hpp"
#include "pdf/import/imported_pdf.hpp"
#include "pdf/import/page_placement.hpp"

namespace slidemint {

class TvePDFWriterServices;

// What an imported page became in the document.
struct TveImportedPageObjects {
    int form = 0;             // the form XObject that draws the page, or 0:
    std::string content;      // its drawing, to stand in the page's own content
    std::vector<int> links;   // its link annotations
};

// Writes an imported page through the document's object writer: the source
// objects it reaches that are not yet in the document (each under a new
// number, streams still encoded as stored, strings and streams through the
// security handler), the form XObject of its drawing, and its links. In a
// tagged document the source's logical structure of the page joins the
// document's under the page's section, its marked content referred to in
// the page's own content, its links by their new objects: the drawing then
// stands in the page's content, not in a form, since readers (pdf.js) find
// marked content only there. Its resources join the document's under new
// names and its marked-content ids are renumbered among the page's.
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
    // The page's drawing for the page's own content, its resources listed
    // in the document's; marked-content ids are renumbered into ids.
    std::string InlineContent(const TveImportedPage& page, std::map<int, int>& ids);
    // The document's object of a resource: the imported object, or a new
    // one holding a direct value.
    int ResourceObject(QPDFObjectHandle value);
    int WriteLink(const TveImportedPdf& pdf, QPDFObjectHandle link, const TvePDFMatrix& toPage,
                  const PageObjectOf& pageObjectOf);
    // The page's share of the source's structure, or an empty one when the
    // document is untagged.
    TveImportedStructure StructureShare(const TveImportedPdf& pdf, const TveImportedPage& page);
    // The destination's text with its page renumbered; empty when it leads
    // to no page of the document.
    std::string Destination(const TveImportedPdf& pdf, QPDFObjectHandle destination, int holder,
                            const PageObjectOf& pageObjectOf);

    TvePDFWriterServices& services_;
    TveImportedNumbers& numbers_;
    TveImportedObjectText text_;
};

}  // namespace slidemint
