#pragma once

#include <string>

namespace slidemint {

// UTF-8 text (the command line's and the window's) as UTF-16; a byte that
// does not start a valid sequence stands for itself (Latin-1).
std::u16string Utf8ToUtf16(const std::string& text);

// A password as the user typed it (UTF-8) in the bytes the encryption
// hashes: PDFDocEncoding, which readers turn a typed password into. Throws
// std::invalid_argument naming a character the encoding cannot represent,
// since a file protected with a stand-in character could not be opened by
// anyone.
std::string TypedPasswordBytes(const std::string& typed);

}  // namespace slidemint
