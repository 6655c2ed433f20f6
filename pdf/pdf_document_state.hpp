// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pdf/content/page_content.hpp"
#include "pdf/fonts/font_list.hpp"
#include "pdf/pdf_object_writer.hpp"
#include "pdf/resource_registry.hpp"
#include "pdf/security/document_security.hpp"
#include "pdf/security/pdf_version.hpp"
#include "pdf/structure/structure_tree.hpp"
#include "pdf/writer_services.hpp"

namespace slidemint {

// Everything the PDF writer keeps for the one document being written.
// Made when the document begins and dropped when it ends or fails.
struct TvePDFDocumentState {
    explicit TvePDFDocumentState(TvePDFObjectWriter::ByteOutput output)
        : writer(std::move(output), kFirstFreeObjectNumber) {}

    // Numbers 1 to 5 are the catalog, the page tree, the document
    // information, the ProcSet array and the shared resources.
    static constexpr int kCatalogObject = 1;
    static constexpr int kPagesObject = 2;
    static constexpr int kInfoObject = 3;
    static constexpr int kProcSetObject = 4;
    static constexpr int kResourcesObject = 5;
    static constexpr int kFirstFreeObjectNumber = 6;

    TvePDFObjectWriter writer;
    bool outputIsFile = false;
    bool catalogWritten = false;
    std::string creationDate;
    // The header's version: what the features the document uses need.
    TvePDFVersion version;
    // The trailer's /ID, chosen when the document's security begins.
    std::string fileIdentifier;

    // Index = page number - 1; pages that are not output stay empty.
    std::vector<std::optional<TvePageInfo>> pageInfoList;
    std::size_t currentPageIndex = 0;  // of the page being output
    TvePageContent pageContent;
    int contentObjectNumber = 0;
    int lengthObjectNumber = 0;
    std::string pageAnnotRefs;

    TvePDFResourceRegistry resources;
    std::unique_ptr<FontList> fonts;
    int backgroundImageObject = -1;
    int outlinesObjectNumber = 0;

    TvePDFDocumentSecurity security;

    // The logical structure, built while pages are output (tagged documents).
    TveStructureTree structure;
    // The structure tree root, numbered when the catalog names it.
    int structTreeRootObject = 0;
};

}  // namespace slidemint
