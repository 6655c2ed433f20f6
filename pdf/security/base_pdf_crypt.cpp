// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/security/base_pdf_crypt.hpp"

#include "pdf/security/md5_digest.hpp"
#include "pdf/security/permission_flags.hpp"

namespace slidemint {
namespace {

std::string ToByteString(const TPDFCryptEntry& entry) {
    return std::string(entry.begin(), entry.end());
}

}  // namespace

// The length follows the level alone, not the 16-byte size of key_.
int TveBasePDFCrypt::KeyLength() const { return KeyLengthOf(level_); }

std::span<const std::uint8_t> TveBasePDFCrypt::Key() const {
    // key_ always holds 16 bytes; the 40-bit level uses only its first 5.
    return std::span<const std::uint8_t>(key_).first(static_cast<std::size_t>(KeyLength()));
}

std::string TveBasePDFCrypt::GetOwnerEntry() const { return ToByteString(ownerEntry_); }

std::string TveBasePDFCrypt::GetUserEntry() const { return ToByteString(userEntry_); }

std::int32_t TveBasePDFCrypt::GetPermissionFlags() const {
    // /P depends on the level as well as on the permissions.
    return PermissionFlagsOf(level_, permissions_);
}

TRC4Cipher TveBasePDFCrypt::InitObjectCipher(int objectNumber, int generation) const {
    const auto object = static_cast<std::uint32_t>(objectNumber);
    const auto gen = static_cast<std::uint32_t>(generation);
    // Low bytes come first: object 12, generation 0 give 0C 00 00 00 00. Any higher bytes of
    // either number are dropped.
    const std::uint8_t salt[5] = {
        static_cast<std::uint8_t>(object), static_cast<std::uint8_t>(object >> 8),
        static_cast<std::uint8_t>(object >> 16), static_cast<std::uint8_t>(gen),
        static_cast<std::uint8_t>(gen >> 8)};
    const TMD5Digest digest = TMD5().Update(Key()).Update(salt).Final();
    // The length is the key plus 5 salt bytes, capped at the digest's 16: that gives 10 bytes at
    // 40 bits, and 21 cut to 16 at 128 bits.
    const std::size_t objectKeyLength = std::min<std::size_t>(Key().size() + 5, digest.size());
    return TRC4Cipher(std::span<const std::uint8_t>(digest).first(objectKeyLength));
}

void TveBasePDFCrypt::EncryptBuffer(std::span<const std::uint8_t> source,
                                    std::span<std::uint8_t> destination, int objectNumber,
                                    int generation) const {
    // A new cipher is made per call, so every buffer starts at the beginning of its object's
    // keystream.
    InitObjectCipher(objectNumber, generation).Apply(source, destination);
}

std::string TveBasePDFCrypt::EncryptString(std::string_view data, int objectNumber,
                                           int generation) const {
    std::string result(data);
    // The copy is encrypted in place; RC4 keeps the length unchanged.
    std::span<std::uint8_t> bytes(reinterpret_cast<std::uint8_t*>(result.data()), result.size());
    EncryptBuffer(bytes, bytes, objectNumber, generation);
    return result;
}

}  // namespace slidemint
