// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/security/document_security.hpp"

#include "pdf/security/encryption_dictionary.hpp"
#include "pdf/security/security_handlers.hpp"

namespace slidemint {

void TvePDFDocumentSecurity::Begin(const std::string& fileIdentifier, const TvePDFEncryptionSettings& settings) {
    // Cleared first, so a disabled Begin leaves no handler or dictionary number from an earlier
    // document; the identifier is stored either way.
    dictionaryNumber_ = 0;
    handler_.reset();
    fileIdentifier_ = fileIdentifier;
    if (settings.Enabled) handler_ = MakeSecurityHandler(fileIdentifier, settings);
}

void TvePDFDocumentSecurity::Begin(std::string_view name, std::string_view creationDate,
                                   const TvePDFEncryptionSettings& settings) {
    Begin(FileIdentifierFor(settings, name, creationDate), settings);
}

void TvePDFDocumentSecurity::End() {
    handler_.reset();
    dictionaryNumber_ = 0;
}

std::string TvePDFDocumentSecurity::EncryptString(std::string_view data, int objectNumber,
                                                  int generation) const {
    // With no handler nothing is encrypted, and the data comes back as a copy.
    if (!handler_) return std::string(data);
    return handler_->EncryptString(data, objectNumber, generation);
}

TvePDFDictionary TvePDFDocumentSecurity::EncryptionDictionary(int dictionaryNumber) {
    if (!handler_) return {};
    // Recorded only when active; both trailer methods stay empty until this is called with a
    // positive number.
    dictionaryNumber_ = dictionaryNumber;
    return handler_->EncryptionDictionary();
}

std::string TvePDFDocumentSecurity::EncryptTrailerEntries() const {
    if (!handler_ || dictionaryNumber_ <= 0) return {};
    return handler_->TrailerEntries(dictionaryNumber_);
}

std::string TvePDFDocumentSecurity::TrailerEntries() const {
    if (!handler_ || dictionaryNumber_ <= 0) return {};
    // With no handler even /ID is left out, since both parts share one condition.
    return FileIdentifierEntry(fileIdentifier_) + EncryptTrailerEntries();
}

std::string FileIdentifierEntry(std::string_view fileIdentifier) {
    // The same hex string fills both places of the array.
    const std::string id = BytesToHex(fileIdentifier);
    return "/ID [<" + id + "><" + id + ">]";
}

}  // namespace slidemint
