// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <vector>

#include "engine/items/text_item.hpp"
#include "pdf/fonts/pdf_font.hpp"
#include "platform/fonts/system_fonts.hpp"

namespace slidemint {

class TvePDFWriterServices;
class TvePDFPatternWriter;

// What text output reads of the engine besides the writer services.
struct TvePDFTextSettings {
    int ScreenPPI = 96;
    double InputXRes = 96;
    double InputYRes = 96;
    bool ActiveHyperLinks = true;
};

// One line of a text item, ready to write: the item (its font with the
// system's spelling of the name), the line after reordering and
// placeholders, and the document font that shows it with its index.
struct TvePDFTextLine {
    const TveTextItem& Item;
    std::u16string Text;
    TvePDFFont& Font;
    int FontIndex = 0;
};

// Writes one line of text into the page content: the background box, the
// text object (simple 8-bit text, CID text for other character sets of
// TrueType fonts, or none), underline and strikeout, and link annotations
// for the e-mail addresses and file paths it holds.
class TvePDFTextWriter {
public:
    TvePDFTextWriter(TvePDFWriterServices& writer, TvePDFPatternWriter& patterns)
        : writer_(writer), patterns_(patterns) {}

    // Returns the object numbers of the link annotations written (for the
    // page's /Annots).
    std::vector<int> RenderText(const TvePDFTextLine& line, SystemFonts& fonts, const TvePDFTextSettings& settings);

private:
    TvePDFWriterServices& writer_;
    TvePDFPatternWriter& patterns_;
};

}  // namespace slidemint
