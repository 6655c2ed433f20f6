// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/security/aes128_security_handler.hpp"

#include "pdf/security/aes_cipher.hpp"
#include "pdf/security/encryption_dictionary.hpp"
#include "pdf/security/md5_digest.hpp"
#include "pdf/security/random_bytes.hpp"

namespace slidemint {

// Implements the revision 4 AES-128 handler on top of TvePDFEncryption, which holds the document
// key and the /O and /U entries computed from the file identifier and the settings. Each string or
// stream is encrypted with a per-object key, derived from its number and generation, under a fresh
// random initial vector. EncryptionDictionary reports the fixed crypt filter setup together with
// those entries.
TvePDFAes128SecurityHandler::TvePDFAes128SecurityHandler(std::string fileIdentifier,
                                                         const TvePDFEncryptionSettings& settings)
    : keys_(std::move(fileIdentifier), settings) {}

std::string TvePDFAes128SecurityHandler::ObjectKey(int objectNumber, int generation) const {
    const auto object = static_cast<std::uint32_t>(objectNumber);
    const auto gen = static_cast<std::uint32_t>(generation);
    // The salt is the three low bytes of the number, low byte first, then the two low bytes of the
    // generation, then "sAlT": object 5 at generation 0 gives 05 00 00 00 00 before the letters.
    const std::uint8_t salt[9] = {static_cast<std::uint8_t>(object), static_cast<std::uint8_t>(object >> 8),
                                  static_cast<std::uint8_t>(object >> 16), static_cast<std::uint8_t>(gen),
                                  static_cast<std::uint8_t>(gen >> 8), 's', 'A', 'l', 'T'};
    // The MD5 digest of key and salt is 16 bytes, which is exactly the AES-128 key length.
    const TMD5Digest digest = TMD5().Update(keys_.Key()).Update(salt).Final();
    return std::string(digest.begin(), digest.end());
}

std::string TvePDFAes128SecurityHandler::EncryptString(std::string_view data, int objectNumber,
                                                       int generation) const {
    // Each call draws a new random vector, so the same string encrypted twice gives different
    // bytes.
    return AesCbcEncryptWithIv(ObjectKey(objectNumber, generation), RandomBytes(kAesBlockSize), data);
}

void TvePDFAes128SecurityHandler::EncryptStream(std::string& data, int objectNumber, int generation) const {
    data = AesCbcEncryptWithIv(ObjectKey(objectNumber, generation), RandomBytes(kAesBlockSize), data);
}

TvePDFDictionary TvePDFAes128SecurityHandler::EncryptionDictionary() const {
    TvePDFDictionary dictionary;
    // P is written as signed decimal text.
    dictionary.Add("V", " 4").Add("R", " 4").Add("P", " " + std::to_string(keys_.GetPermissionFlags()));
    dictionary.Add("Length", " 128");
    dictionary.Add("CF", " <</StdCF <</AuthEvent/DocOpen/CFM/AESV2/Length 16>>>>").Add("StmF", "/StdCF");
    dictionary.Add("StrF", "/StdCF");
    dictionary.Add("Filter", "/Standard");
    dictionary.Add("O", " <" + BytesToHex(keys_.GetOwnerEntry()) + ">");
    dictionary.Add("U", " <" + BytesToHex(keys_.GetUserEntry()) + ">");
    return dictionary;
}

}  // namespace slidemint
