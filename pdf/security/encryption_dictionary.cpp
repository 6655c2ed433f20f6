// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/security/encryption_dictionary.hpp"

#include "pdf/security/permission_flags.hpp"

namespace slidemint {

std::string BytesToHex(std::string_view bytes) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // Made unsigned so bytes from 0x80 up index Digits correctly: 0xAF gives 'A' then 'F'.
        const auto byte = static_cast<unsigned char>(c);
        hex += Digits[byte >> 4];
        hex += Digits[byte & 0x0F];
    }
    return hex;
}

TvePDFDictionary EncryptionDictionary(const TveBasePDFCrypt& crypt) {
    // Values start with a space, as they follow the key names directly.
    const std::string flags = " " + std::to_string(crypt.GetPermissionFlags());
    TvePDFDictionary dictionary;
    // Revision-3 levels write V 2, R 3 and a Length of 128; the others write V 1 and R 2 with no
    // Length.
    if (UsesRevision3(crypt.Level()))
        dictionary.Add("V", " 2").Add("R", " 3").Add("P", flags).Add("Length", " 128");
    else
        dictionary.Add("V", " 1").Add("R", " 2").Add("P", flags);
    dictionary.Add("Filter", "/Standard");
    // Each entry's 32 bytes become 64 hex digits in angle brackets.
    dictionary.Add("O", " <" + BytesToHex(crypt.GetOwnerEntry()) + ">");
    dictionary.Add("U", " <" + BytesToHex(crypt.GetUserEntry()) + ">");
    return dictionary;
}

std::string EncryptionTrailerEntries(const TveBasePDFCrypt& crypt, int dictionaryNumber) {
    // The crypt's own identifier is used, written twice as the trailer's array.
    const std::string id = BytesToHex(crypt.GetFileID());
    return "/ID [<" + id + "><" + id + ">]/Encrypt " + std::to_string(dictionaryNumber) + " 0 R";
}

}  // namespace slidemint
