// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

#include "pdf/security/encryption_settings.hpp"
#include "pdf/security/security_handler.hpp"

namespace slidemint {

// The Standard security handler, revision 6 (/V 5): AES-256 in CBC mode
// through the AESV3 crypt filter, as ISO 32000-2 gives it and Adobe's
// extension level 8 of PDF 1.7. The file key is 32 random bytes; /U and /O
// hold salted hashes of the passwords (UTF-8 after SASLprep, as the
// settings carry them), /UE and /OE the file key encrypted under keys made
// from them, /Perms the permissions encrypted with the file key. Every
// string and stream is encrypted with the file key itself and a random
// initial vector.
class TvePDFAes256SecurityHandler final : public TvePDFSecurityHandler {
public:
    explicit TvePDFAes256SecurityHandler(const TvePDFEncryptionSettings& settings);

    std::string EncryptString(std::string_view data, int objectNumber, int generation = 0) const override;
    void EncryptStream(std::string& data, int objectNumber, int generation = 0) const override;
    TvePDFDictionary EncryptionDictionary() const override;
    std::string CatalogEntries() const override;
    TvePDFVersion RequiredVersion() const override { return {1, 7}; }

    const std::string& FileKey() const { return fileKey_; }
    const std::string& UserEntry() const { return userEntry_; }    // /U, 48 bytes
    const std::string& OwnerEntry() const { return ownerEntry_; }  // /O, 48 bytes
    const std::string& UserKeyEntry() const { return userKeyEntry_; }    // /UE, 32 bytes
    const std::string& OwnerKeyEntry() const { return ownerKeyEntry_; }  // /OE, 32 bytes
    const std::string& PermsEntry() const { return permsEntry_; }        // /Perms, 16 bytes
    std::int32_t PermissionFlags() const { return permissionFlags_; }

private:
    std::string fileKey_;
    std::string userEntry_;
    std::string ownerEntry_;
    std::string userKeyEntry_;
    std::string ownerKeyEntry_;
    std::string permsEntry_;
    std::int32_t permissionFlags_ = 0;
};

}  // namespace slidemint
