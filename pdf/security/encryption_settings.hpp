// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

#include "pdf/security/user_permissions.hpp"

namespace slidemint {

// Method and key length of the Standard security handler: RC4 with 40 bits
// (revision 2) or 128 bits (revision 3), AES with 128 bits (revision 4) or
// 256 bits (revision 6).
enum class TvePDFEncryptionLevel { el40bit, el128bit, elAES128bit, elAES256bit };

// Whether the level encrypts with AES (and so takes random keys).
constexpr bool UsesAes(TvePDFEncryptionLevel level) {
    return level == TvePDFEncryptionLevel::elAES128bit || level == TvePDFEncryptionLevel::elAES256bit;
}

// What a caller asks for when a document is to be password protected.
// The PDF engine owns one and publishes it as its Encryption property.
// Setting a field has no side effect and is not checked; the values are
// captured when the document's security handler is created.
class TvePDFEncryptionSettings {
public:
    bool Enabled = false;
    TvePDFEncryptionLevel Level = TvePDFEncryptionLevel::el128bit;
    // The bytes the method hashes: PDFDocEncoding for RC4 and AES-128, UTF-8
    // after SASLprep for AES-256 (see EncodePassword).
    std::string OwnerPassword;
    std::string UserPassword;
    TveUserPermissions UserPermissions = TveUserPermissions::All();

    // Copies every value of source; the two objects stay independent.
    void Assign(const TvePDFEncryptionSettings& source) { *this = source; }
};

}  // namespace slidemint
