#pragma once

#include <string>
#include <string_view>

#include "engine/engine_error.hpp"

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

}  // namespace slidemint
