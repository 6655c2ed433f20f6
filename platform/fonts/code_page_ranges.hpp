// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace slidemint {

// The desktop character sets whose code pages the bits of an OS/2
// ulCodePageRange1 field name, in bit order (Latin 1 gives ANSI 0,
// Cyrillic gives RUSSIAN 204, Symbol gives SYMBOL 2, ...).
std::vector<std::uint8_t> CharacterSetsOfCodePageRange(std::uint32_t codePageRange1);

// One character that a face must have to offer the character set, for
// faces whose OS/2 table names no code pages; 0 for an unknown set.
char32_t SampleCharacterOfCharacterSet(std::uint8_t characterSet);

// Every character set SampleCharacterOfCharacterSet knows, ANSI first.
const std::vector<std::uint8_t>& KnownCharacterSets();

}  // namespace slidemint
