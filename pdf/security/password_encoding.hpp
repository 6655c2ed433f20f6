// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "engine/engine_error.hpp"
#include "pdf/security/encryption_settings.hpp"

namespace slidemint {

// A password holds a character that the encryption method cannot hash, so
// no reader could open the file with the password as typed.
class EPasswordEncodingError : public EngineError {
public:
    using EngineError::EngineError;
};

// The bytes that RC4 and AES-128 encryption hash for a typed password: its
// characters in PDFDocEncoding, the encoding readers turn a typed password
// into for those methods. Raises EPasswordEncodingError naming the first
// character that PDFDocEncoding cannot represent.
std::string PasswordInPdfDocEncoding(std::u16string_view typed);

// Revision 6 (AES-256) hashes at most this many bytes of a password.
constexpr std::size_t kMaxRevision6PasswordBytes = 127;

// The bytes that AES-256 encryption hashes for a typed password: UTF-8
// after SASLprep (RFC 4013), cut to 127 bytes. Of SASLprep this takes the
// mapping (other spaces become U+0020; soft hyphens, joiners, variation
// selectors and the byte order mark are dropped) and the prohibited
// characters (controls, private use, non-characters, lone surrogates,
// direction marks, tags), which raise EPasswordEncodingError; it leaves out
// the NFKC normalisation and the check of right-to-left text, so a password
// is best typed in its composed form.
std::string PasswordInUtf8AfterSaslPrep(std::u16string_view typed);

// The bytes the level's method hashes for a typed password: PDFDocEncoding
// for RC4 and AES-128, UTF-8 after SASLprep for AES-256.
std::string EncodePassword(TvePDFEncryptionLevel level, std::u16string_view typed);

}  // namespace slidemint
