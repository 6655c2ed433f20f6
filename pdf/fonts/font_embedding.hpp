// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <vector>

#include "pdf/fonts/pdf_font.hpp"
#include "pdf/pdf_preferences.hpp"

namespace slidemint {

// Whether a font's program goes into the file, and whether its names carry
// the subset tag (SubsetTag).
struct FontEmbedding {
    bool embedded = false;
    bool subsetTag = false;

    bool operator==(const FontEmbedding&) const = default;
};

// The one rule every part of the writer asks. A font is embedded when it is
// a TrueType font (its face offers its character set and, where it was read
// when the font was made, its program is sound; standard, device and
// symbol-only fonts are not), embedding is on, and its name is not in the
// exclude list (compared exactly). A simple TrueType font carries the tag
// when subsetting and its name is not excluded (also when its program is
// embedded whole because it cannot be subset); a composite font whenever it
// was made as a subset font.
FontEmbedding DecideFontEmbedding(TvePDFFontKind kind, TvePDFFontForm form, bool madeAsSubset,
                                  const std::string& name, TveTTFontEmbedding embedding,
                                  const std::vector<std::string>& excludeList);
FontEmbedding DecideFontEmbedding(const TvePDFFont& font, TveTTFontEmbedding embedding,
                                  const std::vector<std::string>& excludeList);

}  // namespace slidemint
