// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/fonts/pdf_font.hpp"

#include <cstdio>

#include "pdf/fonts/character_sets.hpp"
#include "pdf/fonts/font_program_error.hpp"
#include "pdf/fonts/glyph_widths.hpp"
#include "pdf/fonts/standard_fonts.hpp"
#include "platform/fonts/code_points.hpp"

namespace slidemint {

TvePDFFont::TvePDFFont(const TFont& font, bool subset, int objectNumber, FontProgramCache& programs,
                       const FontEnvironment& environment)
    : font_(font),
      info_(MeasurePDFFont(font, subset, programs.Fonts(), environment)),
      environment_(environment),
      subset_(subset) {
    // finish has to run after measurement, because it sets the object number and may replace the
    // measured kind.
    finish(objectNumber, programs);
}

TvePDFFont::TvePDFFont(const TFont& font, bool subset, int objectNumber, SystemFonts& fonts,
                       const FontEnvironment& environment)
    : font_(font),
      info_(MeasurePDFFont(font, subset, fonts, environment)),
      environment_(environment),
      subset_(subset) {
    // This cache is local to the constructor, so the program is read for this font alone and then
    // discarded.
    FontProgramCache programs(fonts);
    finish(objectNumber, programs);
}

void TvePDFFont::finish(int objectNumber, FontProgramCache& programs) {
    info_.ObjectNumber = objectNumber;
    const bool simple = IsSimpleFontCharacterSet(font_.Charset, environment_.systemCodePage);
    // Only subset or composite TrueType fonts need the character map and widths; a simple font
    // embedded whole skips the read.
    if (info_.Kind == TvePDFFontKind::TrueType && (subset_ || !simple)) readProgram(programs);
    // This comes after readProgram, because damage turns the kind into StandardFont and the form
    // must follow it.
    chooseForm();
}

void TvePDFFont::readProgram(FontProgramCache& programs) {
    try {
        const std::vector<std::uint8_t>& program = programs.Program(request());
        if (program.empty()) throw EFontProgramError("the system gives no TrueType program for the face");
        characterMap_ = ReadCharacterMap(program);
        glyphWidths_ = ReadGlyphWidths(program);
    } catch (const EFontProgramError& error) {
        damageReport_ = EFontProgramError(font_.Name, error).what();
        // Both are cleared because ReadCharacterMap may succeed before ReadGlyphWidths throws.
        characterMap_ = CharacterMap();
        glyphWidths_.clear();
        info_.Kind = TvePDFFontKind::StandardFont;
    }
}

void TvePDFFont::chooseForm() {
    const bool simple = IsSimpleFontCharacterSet(font_.Charset, environment_.systemCodePage);
    const bool trueType = info_.Kind == TvePDFFontKind::TrueType;
    // A simple character set gives TrueType for a TrueType face and Type1 otherwise; a foreign one
    // gives Composite or BareType1.
    if (simple) form_ = trueType ? TvePDFFontForm::TrueType : TvePDFFontForm::Type1;
    else form_ = trueType ? TvePDFFontForm::Composite : TvePDFFontForm::BareType1;

    // Standard fonts take a name chosen from family, pitch, italic and weight. Other fonts keep
    // their face name with bold and italic styling added.
    if (info_.Kind == TvePDFFontKind::StandardFont) {
        baseFontName_ = StandardBaseFontName({font_.Name, font_.Charset, environment_.systemCodePage, info_.Family,
                                              info_.FixedPitch, font_.Style.contains(fsItalic), info_.Weight});
    } else {
        baseFontName_ = StyledBaseFontName(font_.Name, font_.Style.contains(fsBold), font_.Style.contains(fsItalic));
    }
}

// The request is built from the TFont with a fixed size, so the font's own size does not change
// which program is looked up.
FontRequest TvePDFFont::request() const { return FontRequestOf(font_, 1000); }

std::string TvePDFFont::EncodeCIDText(const std::u16string& text) {
    std::string codes;
    // Four characters per UTF-16 unit is an upper bound, since a surrogate pair yields only one
    // code.
    codes.reserve(4 * text.size());
    for (const char32_t character : CodePointsOf(text)) {
        const std::optional<std::uint16_t> glyph = characterMap_.find(character);
        if (!glyph) continue;
        char digits[5];
        // A glyph id fits in 16 bits, so four digits plus the terminator fill the buffer; glyph 42
        // gives "002A".
        std::snprintf(digits, sizeof digits, "%04X", *glyph);
        codes += digits;
        drawnCharacters_.insert(character);
        // usedCharacters_ picks the glyphs that FontProgramToEmbed keeps in a subset. It stays
        // empty for a font that is not a subset.
        if (subset_ && character != U' ') usedCharacters_.insert(character);
    }
    return codes;
}

}  // namespace slidemint
