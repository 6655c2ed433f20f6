// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/fonts/font_embedding.hpp"

#include <algorithm>

namespace slidemint {

FontEmbedding DecideFontEmbedding(TvePDFFontKind kind, TvePDFFontForm form, bool madeAsSubset,
                                  const std::string& name, TveTTFontEmbedding embedding,
                                  const std::vector<std::string>& excludeList) {
    // The name must match an entry exactly, case included.
    const bool excluded = std::find(excludeList.begin(), excludeList.end(), name) != excludeList.end();
    FontEmbedding decision;
    // Embedding depends on the font's kind, not its form, so a composite TrueType font follows the
    // same rule.
    decision.embedded = kind == TvePDFFontKind::TrueType && !excluded && embedding != TveTTFontEmbedding::etfNone;
    // A composite font's tag follows only madeAsSubset, whatever the embedding setting or exclude
    // list; a simple font needs TrueType form, subsetting and a name not excluded.
    if (form == TvePDFFontForm::Composite) decision.subsetTag = madeAsSubset;
    else decision.subsetTag = form == TvePDFFontForm::TrueType && embedding == TveTTFontEmbedding::etfSubset && !excluded;
    return decision;
}

FontEmbedding DecideFontEmbedding(const TvePDFFont& font, TveTTFontEmbedding embedding,
                                  const std::vector<std::string>& excludeList) {
    return DecideFontEmbedding(font.info().Kind, font.form(), font.subset(), font.font().Name, embedding,
                               excludeList);
}

}  // namespace slidemint
