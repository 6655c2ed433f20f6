// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/fonts/font_face.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <cmath>

#include "platform/fonts/font_error.hpp"
#include "platform/fonts/sfnt_extract.hpp"

namespace slidemint {

namespace {

// The desktop family bits from the PANOSE classification, else from the
// IBM font class, as the desktop system derives them.
std::uint8_t FamilyBits(const TT_OS2& os2, bool fixedPitch) {
    // PANOSE byte 0 is the family kind: 3 gives script and 4 or 5 decorative, tested before pitch
    // so that a fixed-pitch script face stays script.
    constexpr std::uint8_t roman = 0x10, swiss = 0x20, modern = 0x30, script = 0x40, decorative = 0x50;
    const unsigned familyType = os2.panose[0];
    if (familyType == 3) return script;
    if (familyType == 4 || familyType == 5) return decorative;
    if (fixedPitch) return modern;
    // For kind 2, serif styles 11 to 15 give swiss and any other roman. For example, panose[1] =
    // 11 gives 0x20 and panose[1] = 2 gives 0x10.
    if (familyType == 2) {
        const unsigned serifStyle = os2.panose[1];
        return (serifStyle >= 11 && serifStyle <= 15) ? swiss : roman;
    }
    // The high byte of sFamilyClass is the class. A class not listed, or no class, leaves the
    // family bits 0.
    switch (os2.sFamilyClass >> 8) {
        case 1: case 2: case 3: case 4: case 5: case 7: return roman;
        case 8: return swiss;
        case 10: return script;
        case 9: case 12: return decorative;
        default: return 0;
    }
}

}  // namespace

// A failing open throws before face_ is set, so the destructor never runs on a face that was never
// opened.
FontFace::FontFace(FT_LibraryRec_* library, FontFaceLocation location) : location_(std::move(location)) {
    if (FT_New_Face(library, location_.file.c_str(), location_.index, &face_) != 0)
        throw EFontUnavailable(location_.family, "cannot open the font file " + location_.file);
    // Only a face for which FreeType chose no charmap tries the symbol map. Success makes
    // glyphIndex look in the 0xF000 range first.
    if (!face_->charmap && FT_Select_Charmap(face_, FT_ENCODING_MS_SYMBOL) == 0) symbolMap_ = true;
    // Runs after the charmap choice because the fallback average width reads the advance of 'x'
    // through glyphIndex.
    readMetrics();
}

FontFace::~FontFace() { FT_Done_Face(face_); }

void FontFace::readMetrics() {
    FontFaceMetrics& m = metrics_;
    // A zero em size becomes 1000, since every pixel conversion divides by it.
    m.unitsPerEm = face_->units_per_EM > 0 ? face_->units_per_EM : 1000;
    m.fixedPitch = FT_IS_FIXED_WIDTH(face_);
    m.italic = (face_->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    m.ascent = face_->ascender;
    // FreeType gives the descender as negative below the baseline. The metrics keep it positive.
    m.descent = -face_->descender;
    m.maximumWidth = face_->max_advance_width;
    m.weight = (face_->style_flags & FT_STYLE_FLAG_BOLD) ? 700 : 400;
    m.underlinePosition = face_->underline_position;
    m.underlineSize = face_->underline_thickness;
    FT_ULong glyfLength = 0;
    // A query with a null buffer only reports the table's length. TrueType here means that a
    // "glyf" table exists at all.
    m.trueType = FT_IS_SFNT(face_) && FT_Load_Sfnt_Table(face_, TTAG_glyf, 0, nullptr, &glyfLength) == 0;

    // A table with version 0xFFFF counts as absent, so the FreeType header values and the
    // fallbacks below are kept.
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
        os2 && os2->version != 0xFFFF) {
        m.ascent = os2->usWinAscent;
        m.descent = os2->usWinDescent;
        m.averageWidth = os2->xAvgCharWidth;
        m.weight = os2->usWeightClass;
        // ulCodePageRange1 exists only in version 1 and later. An older table leaves 0, and
        // characterSets then probes sample characters.
        m.codePageRange1 = os2->version >= 1 ? static_cast<std::uint32_t>(os2->ulCodePageRange1) : 0;
        m.strikeoutSize = os2->yStrikeoutSize;
        m.strikeoutPosition = os2->yStrikeoutPosition;
        m.family = FamilyBits(*os2, m.fixedPitch);
    } else {
        // This also fills the advance cache for 'x'.
        m.averageWidth = advance(U'x');
        m.strikeoutSize = m.underlineSize;
        // For example, an ascent of 900 places the strikeout at 300.
        m.strikeoutPosition = m.ascent / 3;
    }
    // The post table overrides the underline values that FreeType reported.
    if (const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face_, FT_SFNT_POST))) {
        m.italicAngle = static_cast<double>(post->italicAngle) / 65536.0;
        m.underlinePosition = post->underlinePosition;
        m.underlineSize = post->underlineThickness;
    }
    if (const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face_, FT_SFNT_HHEA)))
        m.maximumWidth = hhea->advance_Width_Max;
}

unsigned FontFace::glyphIndex(char32_t character) {
    // In a symbol face, a character below 0x100 is looked up first at 0xF000 plus its code (U+0041
    // at 0xF041), and then at its own code if that gives glyph 0.
    if (symbolMap_ && character < 0x100) {
        if (const unsigned glyph = FT_Get_Char_Index(face_, 0xF000 | character)) return glyph;
    }
    return FT_Get_Char_Index(face_, character);
}

// Glyph 0 is the missing glyph, so a character counts as present only when it maps elsewhere.
bool FontFace::hasCharacter(char32_t character) { return glyphIndex(character) != 0; }

int FontFace::advance(char32_t character) {
    // Every answer is cached, a failed one as 0, so each character reaches FreeType once per face.
    if (const auto known = advances_.find(character); known != advances_.end()) return known->second;
    FT_Fixed units = 0;
    // With FT_LOAD_NO_SCALE, the advance comes back in font units. A missing character asks for
    // glyph 0 and gets that glyph's advance.
    if (FT_Get_Advance(face_, glyphIndex(character), FT_LOAD_NO_SCALE, &units) != 0) units = 0;
    const int value = static_cast<int>(units);
    advances_.emplace(character, value);
    return value;
}

std::vector<std::uint8_t> FontFace::program() {
    if (!metrics_.trueType) return {};
    return ExtractSfnt(face_);
}

}  // namespace slidemint
