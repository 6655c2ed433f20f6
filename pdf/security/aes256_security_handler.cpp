// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/security/aes256_security_handler.hpp"

#include "pdf/security/aes_cipher.hpp"
#include "pdf/security/encryption_dictionary.hpp"
#include "pdf/security/permission_flags.hpp"
#include "pdf/security/random_bytes.hpp"
#include "pdf/security/revision6_hash.hpp"

namespace slidemint {
namespace {

// Builds the revision 6 AES-256 handler: a random 32-byte file key encrypts every string and
// stream, and the constructor derives the /U, /UE, /O, /OE and /Perms entries from that key and
// the passwords. The user entries must be computed first, because the owner hash takes the /U
// entry as extra input. No per-object key is derived, so object numbers and generations are
// ignored.
constexpr std::size_t kFileKeyLength = 32;
constexpr std::size_t kSaltLength = 8;
constexpr std::size_t kMaxPasswordLength = 127;
const std::string kZeroIv(kAesBlockSize, '\0');

// A password longer than 127 bytes is cut to its first 127 before hashing.
std::string Truncated(const std::string& password) { return password.substr(0, kMaxPasswordLength); }

// Hash, validation salt, key salt: 48 bytes; the key salt's hash encrypts
// the file key.
struct TSaltedPassword {
    std::string entry;     // /U or /O
    std::string keyEntry;  // /UE or /OE
};

TSaltedPassword SaltPassword(const std::string& password, const std::string& extra, const std::string& fileKey) {
    // The two salts are drawn independently, so /U or /O changes on every run even with the same
    // password.
    const std::string validationSalt = RandomBytes(kSaltLength);
    const std::string keySalt = RandomBytes(kSaltLength);
    TSaltedPassword salted;
    salted.entry = Revision6Hash(password, validationSalt, extra) + validationSalt + keySalt;
    const std::string key = Revision6Hash(password, keySalt, extra);
    // The file key is encrypted under the key-salt hash with a fixed zero initial vector; the same
    // hash and key therefore always give the same /UE or /OE.
    salted.keyEntry = AesCbcEncryptBlocks(key, kZeroIv, fileKey);
    return salted;
}

// P low byte first, four bytes 0xFF, "T" (metadata is encrypted), "adb" and
// four random bytes, encrypted with the file key.
std::string PermsOf(std::int32_t flags, const std::string& fileKey) {
    const auto bits = static_cast<std::uint32_t>(flags);
    std::string perms;
    // The four bytes of P are stored low byte first: flags -4, which is 0xFFFFFFFC, give FC FF FF
    // FF.
    for (int shift = 0; shift < 32; shift += 8) perms += static_cast<char>((bits >> shift) & 0xFF);
    perms += std::string(4, '\xFF');
    perms += "Tadb";
    // Four flag bytes, four 0xFF, "Tadb" and four random bytes make 16, a single AES block.
    perms += RandomBytes(4);
    return Aes256EcbEncrypt(fileKey, perms);
}

}  // namespace

TvePDFAes256SecurityHandler::TvePDFAes256SecurityHandler(const TvePDFEncryptionSettings& settings)
    : fileKey_(RandomBytes(kFileKeyLength)),
      permissionFlags_(PermissionFlagsOf(settings.Level, settings.UserPermissions)) {
    const std::string user = Truncated(settings.UserPassword);
    // Without an owner password the user password guards both sides.
    const std::string owner = Truncated(settings.OwnerPassword.empty() ? settings.UserPassword : settings.OwnerPassword);
    const TSaltedPassword userSalted = SaltPassword(user, "", fileKey_);
    userEntry_ = userSalted.entry;
    userKeyEntry_ = userSalted.keyEntry;
    // userEntry_ is passed as the extra input here, so it must be set before this call.
    const TSaltedPassword ownerSalted = SaltPassword(owner, userEntry_, fileKey_);
    ownerEntry_ = ownerSalted.entry;
    ownerKeyEntry_ = ownerSalted.keyEntry;
    permsEntry_ = PermsOf(permissionFlags_, fileKey_);
}

// Object number and generation are unnamed because revision 6 uses the file key for every object.
std::string TvePDFAes256SecurityHandler::EncryptString(std::string_view data, int, int) const {
    return AesCbcEncryptWithIv(fileKey_, RandomBytes(kAesBlockSize), data);
}

void TvePDFAes256SecurityHandler::EncryptStream(std::string& data, int, int) const {
    data = AesCbcEncryptWithIv(fileKey_, RandomBytes(kAesBlockSize), data);
}

TvePDFDictionary TvePDFAes256SecurityHandler::EncryptionDictionary() const {
    TvePDFDictionary dictionary;
    // /V 5 with /R 6 and a 256-bit length mark the revision 6 handler.
    dictionary.Add("V", " 5").Add("R", " 6").Add("P", " " + std::to_string(permissionFlags_)).Add("Length", " 256");
    dictionary.Add("CF", " <</StdCF <</AuthEvent/DocOpen/CFM/AESV3/Length 32>>>>").Add("StmF", "/StdCF");
    dictionary.Add("StrF", "/StdCF");
    dictionary.Add("Filter", "/Standard");
    dictionary.Add("O", " <" + BytesToHex(ownerEntry_) + ">");
    dictionary.Add("U", " <" + BytesToHex(userEntry_) + ">");
    dictionary.Add("OE", " <" + BytesToHex(ownerKeyEntry_) + ">");
    dictionary.Add("UE", " <" + BytesToHex(userKeyEntry_) + ">");
    dictionary.Add("Perms", " <" + BytesToHex(permsEntry_) + ">");
    return dictionary;
}

std::string TvePDFAes256SecurityHandler::CatalogEntries() const {
    // Revision 6 came to PDF 1.7 as Adobe's extension level 8.
    return "/Extensions <</ADBE <</BaseVersion/1.7/ExtensionLevel 8>>>>";
}

}  // namespace slidemint
