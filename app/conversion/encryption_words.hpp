// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <optional>
#include <string>

#include "pdf/security/encryption_settings.hpp"

namespace slidemint {

// The words that name the encryption methods on the command line, in the
// service's forms and in the settings file: rc4-40, rc4-128, aes-128 and
// aes-256, in the order of the window's choice.
inline constexpr const char* kEncryptionWords[] = {"rc4-40", "rc4-128", "aes-128", "aes-256"};
inline constexpr const char* kDefaultEncryptionWord = "rc4-128";

// The method a word names, or nothing for an unknown word.
std::optional<TvePDFEncryptionLevel> EncryptionLevelOf(const std::string& word);
std::string EncryptionWordOf(TvePDFEncryptionLevel level);

}  // namespace slidemint
