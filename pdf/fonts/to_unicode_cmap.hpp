// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

#include "pdf/fonts/character_map.hpp"

namespace slidemint {

// The ToUnicode CMap of a composite font whose codes are glyph ids
// (Identity-H): for every glyph but 0, the UTF-16BE code of the first
// character the map gives it, as bfrange entries for runs of consecutive
// glyphs and characters and bfchar entries otherwise (at most 100 per
// block). Lines end in CR LF. An empty map gives an empty text.
std::string ToUnicodeCMap(const CharacterMap& map);

}  // namespace slidemint
