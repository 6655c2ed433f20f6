// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/security/security_handlers.hpp"

#include "pdf/security/aes128_security_handler.hpp"
#include "pdf/security/aes256_security_handler.hpp"
#include "pdf/security/file_identifier.hpp"
#include "pdf/security/random_bytes.hpp"
#include "pdf/security/rc4_security_handler.hpp"

namespace slidemint {

namespace {

// The length of a random identifier, which is also the length expected of a derived one.
constexpr std::size_t kFileIdentifierLength = 16;

}  // namespace

std::unique_ptr<TvePDFSecurityHandler> MakeSecurityHandler(const std::string& fileIdentifier,
                                                           const TvePDFEncryptionSettings& settings) {
    switch (settings.Level) {
        case TvePDFEncryptionLevel::elAES128bit:
            return std::make_unique<TvePDFAes128SecurityHandler>(fileIdentifier, settings);
        // The AES-256 handler gets no file identifier, because its keys do not depend on it.
        case TvePDFEncryptionLevel::elAES256bit: return std::make_unique<TvePDFAes256SecurityHandler>(settings);
        case TvePDFEncryptionLevel::el40bit:
        // Both RC4 levels leave the switch and reach the RC4 handler below, and so does any Level
        // value outside the listed enumerators. Settings.Enabled is not checked here.
        case TvePDFEncryptionLevel::el128bit: break;
    }
    return std::make_unique<TvePDFRC4SecurityHandler>(fileIdentifier, settings);
}

TvePDFVersion RequiredVersionOf(const TvePDFEncryptionSettings& settings) {
    switch (settings.Level) {
        // AES-128 needs PDF 1.6 and AES-256 needs 1.7; the RC4 levels fall through to 1.4.
        case TvePDFEncryptionLevel::elAES128bit: return {1, 6};
        case TvePDFEncryptionLevel::elAES256bit: return {1, 7};
        case TvePDFEncryptionLevel::el40bit:
        case TvePDFEncryptionLevel::el128bit: break;
    }
    return {1, 4};
}

std::string FileIdentifierFor(const TvePDFEncryptionSettings& settings, std::string_view name,
                              std::string_view creationDate) {
    // AES keys come from a random source; so does the identifier that
    // AES-128's key is derived from.
    if (settings.Enabled && UsesAes(settings.Level)) return RandomBytes(kFileIdentifierLength);
    // This path is also taken when encryption is off, so the same name and date give the same
    // identifier.
    return DerivedFileIdentifier(name, creationDate);
}

}  // namespace slidemint
