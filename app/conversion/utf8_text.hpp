// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

#include "pdf/security/encryption_settings.hpp"

namespace slidemint {

// UTF-8 text (the command line's and the window's) as UTF-16; a byte that
// does not start a valid sequence stands for itself (Latin-1).
std::u16string Utf8ToUtf16(const std::string& text);

// A password as the user typed it (UTF-8) in the bytes the encryption
// method hashes, which readers turn a typed password into: PDFDocEncoding
// for RC4 and AES-128, UTF-8 after SASLprep for AES-256. Throws
// std::invalid_argument naming a character the method cannot take, since a
// file protected with a stand-in character could not be opened by anyone.
std::string TypedPasswordBytes(const std::string& typed,
                               TvePDFEncryptionLevel level = TvePDFEncryptionLevel::el128bit);

}  // namespace slidemint
