// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

#include "pdf/security/pdf_encryption.hpp"
#include "pdf/security/security_handler.hpp"

namespace slidemint {

// The Standard security handler with RC4: revision 2 at 40 bits and
// revision 3 at 128 bits, PDF 1.4. Strings and streams keep their length.
class TvePDFRC4SecurityHandler final : public TvePDFSecurityHandler {
public:
    // fileIdentifier: the document's 16-byte identifier, which the keys
    // depend on.
    TvePDFRC4SecurityHandler(std::string fileIdentifier, const TvePDFEncryptionSettings& settings);

    std::string EncryptString(std::string_view data, int objectNumber, int generation = 0) const override;
    void EncryptStream(std::string& data, int objectNumber, int generation = 0) const override;
    TvePDFDictionary EncryptionDictionary() const override;
    TvePDFVersion RequiredVersion() const override { return {1, 4}; }

    const TvePDFEncryption& Encryption() const { return encryption_; }

private:
    TvePDFEncryption encryption_;
};

}  // namespace slidemint
