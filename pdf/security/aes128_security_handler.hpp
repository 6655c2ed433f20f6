// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

#include "pdf/security/pdf_encryption.hpp"
#include "pdf/security/security_handler.hpp"

namespace slidemint {

// The Standard security handler, revision 4 (/V 4): AES-128 in CBC mode
// through the AESV2 crypt filter, PDF 1.6. The document key, /O and /U are
// those of revision 3; each object's key is the MD5 digest of the document
// key, the object's number and generation and "sAlT", and every string and
// stream gets a random initial vector in front.
class TvePDFAes128SecurityHandler final : public TvePDFSecurityHandler {
public:
    // fileIdentifier: the document's 16 random bytes, which the key depends on.
    TvePDFAes128SecurityHandler(std::string fileIdentifier, const TvePDFEncryptionSettings& settings);

    std::string EncryptString(std::string_view data, int objectNumber, int generation = 0) const override;
    void EncryptStream(std::string& data, int objectNumber, int generation = 0) const override;
    TvePDFDictionary EncryptionDictionary() const override;
    TvePDFVersion RequiredVersion() const override { return {1, 6}; }

    // The 16-byte key of one object.
    std::string ObjectKey(int objectNumber, int generation) const;
    const TvePDFEncryption& Keys() const { return keys_; }

private:
    TvePDFEncryption keys_;
};

}  // namespace slidemint
