// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <optional>

namespace slidemint {

// The byte of PDFDocEncoding that stands for a Unicode character, or nothing
// when the encoding has no place for it. Printable ASCII, TAB, LF and CR map
// to themselves; 0x18-0x1F hold spacing accents, 0x80-0x9E typographic signs
// and letters (unlike code page 1252, which orders them differently), 0xA0
// the euro sign and 0xA1-0xFF Latin-1 without the soft hyphen.
std::optional<std::uint8_t> PdfDocEncodingByte(char32_t character);

}  // namespace slidemint
