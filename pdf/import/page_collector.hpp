// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <map>
#include <set>

#include "pdf/import/imported_pdf.hpp"

namespace slidemint {

// Reads one page of a source PDF with everything its content, resources and
// links reach. Objects read for earlier pages are not read again; objects
// new to this page join the source's table only when the whole page could
// be read.
class TvePDFPageCollector {
public:
    explicit TvePDFPageCollector(TveImportedPdf& pdf) : pdf_(pdf) {}

    // Raises qpdf's exceptions or TvePDFImportError; the caller names the page.
    TveImportedPage Collect(int index);
    // Adds the objects read to the source's table.
    void Commit();
    // After a failure: the objects met that read as null are broken.
    void MarkBroken();

private:
    void ReadBoxes(QPDFObjectHandle page);
    void ReadContent(QPDFObjectHandle contents);
    void ReadLinks(QPDFObjectHandle annots);
    // Visits value and every object it reaches, depth first, without
    // following the dropped keys or into the source's page tree.
    void Walk(QPDFObjectHandle value, bool linkDictionary = false);
    void Visit(QPDFObjectHandle& value, std::vector<QPDFObjectHandle>& pending, bool linkDictionary);
    void NoteVersion(QPDFObjectHandle dictionary, bool stream);

    TveImportedPdf& pdf_;
    TveImportedPage page_;
    std::set<QPDFObjGen> seen_;
    std::map<QPDFObjGen, TveImportedObject> fresh_;
    std::vector<QPDFObjGen> nulls_;
};

}  // namespace slidemint
