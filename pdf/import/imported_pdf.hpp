// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include "pdf/import/imported_page.hpp"
#include "pdf/import/imported_structure.hpp"

class QPDF;

namespace slidemint {

// An object of the source PDF as it is taken over: the object, and for a
// stream its data exactly as stored (still filtered).
struct TveImportedObject {
    QPDFObjectHandle handle;
    std::shared_ptr<Buffer> streamData;
};

// A PDF whose pages are taken into the document being written (the pages
// the office drew of a deck's slides), read with qpdf. Only pages and what
// they reach are read; its catalog, outlines, metadata, information and
// structure stay behind.
//
// Objects are read once: a font or a picture that several pages share is
// kept once and written once per document.
class TveImportedPdf {
public:
    // Opens and checks the file; raises TvePDFImportError naming the file
    // and the cause.
    static std::shared_ptr<TveImportedPdf> Open(const std::filesystem::path& file);
    ~TveImportedPdf();
    TveImportedPdf(const TveImportedPdf&) = delete;
    TveImportedPdf& operator=(const TveImportedPdf&) = delete;

    const std::string& FileName() const { return fileName_; }
    int PageCount() const;

    // Reads page number (1-based) with everything it reaches. Raises
    // TvePDFImportError naming the page and the cause when the page is
    // missing or any part of it cannot be read; nothing is kept then.
    std::shared_ptr<const TveImportedPage> ReadPage(int number);

    // The 0-based index of the source page that object id is, or -1.
    int PageIndexOf(QPDFObjGen id) const;

    // A source object read for an earlier page, or nullptr.
    const TveImportedObject* Object(QPDFObjGen id) const;

    // The source's logical structure (empty when it is not tagged), read on
    // first ask.
    const TveImportedStructure& Structure() const;

private:
    explicit TveImportedPdf(std::string fileName);
    friend class TvePDFPageCollector;

    std::string fileName_;
    std::unique_ptr<QPDF> qpdf_;
    std::map<QPDFObjGen, TveImportedObject> objects_;
    // Objects that could not be read for a page: qpdf then reads them as
    // null, so a later page that reaches them cannot be read either.
    std::set<QPDFObjGen> broken_;
    mutable std::optional<TveImportedStructure> structure_;
};

}  // namespace slidemint
