// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "pdf/pdf_dictionary.hpp"
#include "pdf/security/pdf_version.hpp"

namespace slidemint {

// One method of protecting a document, as the PDF writer sees it: it
// encrypts every string and stream with the number of the object that holds
// it, writes the encryption dictionary, names what the trailer and the
// catalog must carry for it, and says which PDF version it needs. The
// writer asks; it never knows which cipher answers. A handler is made for
// one document and is read-only afterwards.
class TvePDFSecurityHandler {
public:
    virtual ~TvePDFSecurityHandler() = default;

    // The string's bytes encrypted for the object; a block cipher's result
    // is longer than data.
    virtual std::string EncryptString(std::string_view data, int objectNumber, int generation = 0) const = 0;
    // Replaces a stream's bytes by their encryption for the object; the
    // length may change, so a stream's /Length is measured afterwards.
    virtual void EncryptStream(std::string& data, int objectNumber, int generation = 0) const = 0;

    // The encryption dictionary, ready for the writer's WriteDictionary.
    virtual TvePDFDictionary EncryptionDictionary() const = 0;
    // What the trailer carries after the file identifier.
    virtual std::string TrailerEntries(int dictionaryNumber) const {
        return "/Encrypt " + std::to_string(dictionaryNumber) + " 0 R";
    }
    // Entries the catalog needs for this method (none for most).
    virtual std::string CatalogEntries() const { return {}; }
    // The lowest PDF version whose readers know the method.
    virtual TvePDFVersion RequiredVersion() const = 0;
};

}  // namespace slidemint
