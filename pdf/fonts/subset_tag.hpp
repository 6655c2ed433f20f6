// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

#include "pdf/fonts/character_map.hpp"
#include "pdf/fonts/pdf_font.hpp"

namespace slidemint {

// The tag a subset font's names begin with: six capital letters and "+",
// derived from what the subset holds (its face, style, form and the glyphs
// of the characters drawn), so that different subsets get different tags
// and the same document always gets the same ones.
std::string SubsetTag(const TvePDFFont& font);

// The pairs of the font's character map whose characters the document drew
// (for the ToUnicode map, which lists only those).
CharacterMap DrawnCharacterMap(const TvePDFFont& font);

}  // namespace slidemint
