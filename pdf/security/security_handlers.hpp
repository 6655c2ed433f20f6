// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "pdf/security/encryption_settings.hpp"
#include "pdf/security/security_handler.hpp"

namespace slidemint {

// The handler of the settings' method, keyed with the document's file
// identifier.
std::unique_ptr<TvePDFSecurityHandler> MakeSecurityHandler(const std::string& fileIdentifier,
                                                           const TvePDFEncryptionSettings& settings);

// The PDF version a document with these settings needs at least: 1.4, or
// what the encryption method needs when encryption is on.
TvePDFVersion RequiredVersionOf(const TvePDFEncryptionSettings& settings);

// The file identifier of a document of this name and creation date: 16
// random bytes when the settings ask for AES, else derived from the name
// and the date (the same name and date give the same identifier).
std::string FileIdentifierFor(const TvePDFEncryptionSettings& settings, std::string_view name,
                              std::string_view creationDate);

}  // namespace slidemint
