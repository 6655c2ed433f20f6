// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/drawing_tools.hpp"
#include "pdf/fonts/character_map.hpp"
#include "pdf/fonts/font_program_cache.hpp"
#include "pdf/fonts/pdf_font_info.hpp"

namespace slidemint {

// The four forms a font takes in the file.
enum class TvePDFFontForm : std::uint8_t {
    Type1,      // a standard or device font with a width table
    TrueType,   // a simple TrueType font with a width table
    BareType1,  // a standard or device font for a foreign character set, no widths
    Composite,  // Type0 with a CIDFontType2 descendant, Identity-H
};

// One font of the document: the TFont it stands for, its measured metrics,
// its PDF name, and for TrueType fonts that need them the character map,
// the glyph widths and the characters drawn so far.
class TvePDFFont {
public:
    // Measures the font and, for a subset or composite TrueType font, reads
    // its character map and glyph widths. A damaged font program makes the
    // font a standard font (nothing is embedded); damageReport() says why.
    // The program comes through the document's cache of programs; the form
    // with a font layer reads it for this font alone.
    TvePDFFont(const TFont& font, bool subset, int objectNumber, FontProgramCache& programs,
               const FontEnvironment& environment);
    TvePDFFont(const TFont& font, bool subset, int objectNumber, SystemFonts& fonts,
               const FontEnvironment& environment);

    const TFont& font() const { return font_; }
    const TvePDFFontInfo& info() const { return info_; }
    const std::string& baseFontName() const { return baseFontName_; }
    bool subset() const { return subset_; }
    TvePDFFontForm form() const { return form_; }
    const CharacterMap& characterMap() const { return characterMap_; }
    const std::vector<int>& glyphWidths() const { return glyphWidths_; }
    const std::set<char32_t>& usedCharacters() const { return usedCharacters_; }
    // Every character drawn through the character map, the blank too,
    // subset or not.
    const std::set<char32_t>& drawnCharacters() const { return drawnCharacters_; }
    const std::string& damageReport() const { return damageReport_; }
    // The request that finds the font's face (for its program).
    FontRequest request() const;

    // The glyph ids of the text's characters as four upper-case hexadecimal
    // digits each (a surrogate pair is one character; characters the map
    // lacks are skipped). For a subset font every character found but the
    // blank is recorded as used.
    std::string EncodeCIDText(const std::u16string& text);

private:
    void readProgram(FontProgramCache& programs);
    void finish(int objectNumber, FontProgramCache& programs);
    void chooseForm();

    TFont font_;
    TvePDFFontInfo info_;
    FontEnvironment environment_;
    std::string baseFontName_;
    bool subset_ = false;
    TvePDFFontForm form_ = TvePDFFontForm::Type1;
    CharacterMap characterMap_;
    std::vector<int> glyphWidths_;
    std::set<char32_t> usedCharacters_;
    std::set<char32_t> drawnCharacters_;
    std::string damageReport_;
};

}  // namespace slidemint
