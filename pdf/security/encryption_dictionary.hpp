// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

#include "pdf/pdf_dictionary.hpp"
#include "pdf/security/base_pdf_crypt.hpp"

namespace slidemint {

// The encryption dictionary of the RC4 methods, e.g. the entries
// "/V 2/R 3/P -3888/Length 128/Filter/Standard/O <64 hex digits>/U <...>".
TvePDFDictionary EncryptionDictionary(const TveBasePDFCrypt& crypt);

// The trailer entries of an encrypted document, to follow "/Size n":
// "/ID [<id><id>]/Encrypt <dictionaryNumber> 0 R".
std::string EncryptionTrailerEntries(const TveBasePDFCrypt& crypt, int dictionaryNumber);

// Two upper-case hexadecimal digits per byte.
std::string BytesToHex(std::string_view bytes);

}  // namespace slidemint
