// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/security/rc4_security_handler.hpp"

#include "pdf/security/encryption_dictionary.hpp"

namespace slidemint {

// All of the key work (padding, /O, the document key and /U) happens here in encryption_'s
// constructor, so the handler is complete once constructed.
TvePDFRC4SecurityHandler::TvePDFRC4SecurityHandler(std::string fileIdentifier,
                                                   const TvePDFEncryptionSettings& settings)
    : encryption_(std::move(fileIdentifier), settings) {}

std::string TvePDFRC4SecurityHandler::EncryptString(std::string_view data, int objectNumber,
                                                    int generation) const {
    // RC4 is a stream cipher, so the encrypted string has the same length as data.
    return encryption_.EncryptString(data, objectNumber, generation);
}

void TvePDFRC4SecurityHandler::EncryptStream(std::string& data, int objectNumber, int generation) const {
    encryption_.EncryptStream(data, objectNumber, generation);
}

TvePDFDictionary TvePDFRC4SecurityHandler::EncryptionDictionary() const {
    // The qualified name is needed because the member EncryptionDictionary hides the free function
    // of the same name inside the class.
    return slidemint::EncryptionDictionary(encryption_);
}

}  // namespace slidemint
