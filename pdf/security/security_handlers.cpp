#include "pdf/security/security_handlers.hpp"

#include "pdf/security/file_identifier.hpp"
#include "pdf/security/rc4_security_handler.hpp"

namespace slidemint {

std::unique_ptr<TvePDFSecurityHandler> MakeSecurityHandler(const std::string& fileIdentifier,
                                                           const TvePDFEncryptionSettings& settings) {
    return std::make_unique<TvePDFRC4SecurityHandler>(fileIdentifier, settings);
}

TvePDFVersion RequiredVersionOf(const TvePDFEncryptionSettings&) { return {1, 4}; }

std::string FileIdentifierFor(const TvePDFEncryptionSettings&, std::string_view name,
                              std::string_view creationDate) {
    return DerivedFileIdentifier(name, creationDate);
}

}  // namespace slidemint
