// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/fonts/font_objects.hpp"

#include "pdf/fonts/font_embedding.hpp"
#include "pdf/fonts/font_program_error.hpp"
#include "pdf/fonts/font_subset.hpp"
#include "platform/fonts/system_fonts.hpp"

namespace slidemint {

// The switch has no default, so a value outside the five named encodings reaches the final return
// and gets WinAnsiEncoding.
std::string FontEncodingName(TvePDFFontEncoding encoding) {
    switch (encoding) {
        case TvePDFFontEncoding::feWinAnsiEncoding: return "WinAnsiEncoding";
        case TvePDFFontEncoding::feMacRomanEncoding: return "MacRomanEncoding";
        case TvePDFFontEncoding::feMacExpertEncoding: return "MacExpertEncoding";
        case TvePDFFontEncoding::feStandardEncoding: return "StandardEncoding";
        case TvePDFFontEncoding::fePDFDocEncoding: return "PDFDocEncoding";
    }
    return "WinAnsiEncoding";
}

// This and HasSubsetTag each run DecideFontEmbedding afresh with the same settings, so the number
// allocator and the dictionary writer reach the same answer for one font.
bool IsFontEmbedded(const TvePDFFont& font, const FontWriteSettings& settings) {
    return DecideFontEmbedding(font, settings.embedding, settings.embedExcludeList).embedded;
}

bool HasSubsetTag(const TvePDFFont& font, const FontWriteSettings& settings) {
    return DecideFontEmbedding(font, settings.embedding, settings.embedExcludeList).subsetTag;
}

FontObjectNumbers AllocateFontObjectNumbers(const TvePDFFont& font, const FontWriteSettings& settings,
                                            const std::function<int()>& newObjectNumber) {
    FontObjectNumbers numbers;
    numbers.font = font.info().ObjectNumber;
    const bool embedded = IsFontEmbedded(font, settings);
    // The calls follow the writer's order, so one font's numbers are consecutive. Take an embedded
    // composite font with compression and a writer whose next number is 20: ToUnicode gets 20,
    // descendant 21, descriptor 22, program 23, ToUnicode length 24 and program length 25.
    switch (font.form()) {
        case TvePDFFontForm::Type1:
            numbers.descriptor = newObjectNumber();
            break;
        case TvePDFFontForm::BareType1:
            break;
        case TvePDFFontForm::TrueType:
            numbers.descriptor = newObjectNumber();
            if (embedded) numbers.fontFile = newObjectNumber();
            break;
        case TvePDFFontForm::Composite:
            numbers.toUnicode = newObjectNumber();
            numbers.descendant = newObjectNumber();
            numbers.descriptor = newObjectNumber();
            if (embedded) numbers.fontFile = newObjectNumber();
            // The ToUnicode length is numbered whether or not compression is on; the program
            // length below needs both embedding and compression.
            numbers.toUnicodeLength = newObjectNumber();
            break;
    }
    if (embedded && settings.compression) numbers.fontFileLength = newObjectNumber();
    return numbers;
}

std::vector<std::uint8_t> FontProgramToEmbed(const TvePDFFont& font, SystemFonts& fonts,
                                             TveTTFontEmbedding embedding) {
    // This cache lives for this call only, so the face is read again each time. The other overload
    // returns its bytes by value, so nothing refers to the cache once it is gone.
    FontProgramCache programs(fonts);
    return FontProgramToEmbed(font, programs, embedding);
}

std::vector<std::uint8_t> FontProgramToEmbed(const TvePDFFont& font, FontProgramCache& programs,
                                             TveTTFontEmbedding embedding) {
    const std::vector<std::uint8_t>& program = programs.Program(font.request());
    // An empty program means the face is not a TrueType program.
    if (program.empty())
        throw EFontProgramError(font.font().Name, EFontProgramError("the system gives no TrueType program"));
    // Any mode but etfSubset gets a copy of the whole cached program.
    if (embedding != TveTTFontEmbedding::etfSubset) return program;
    try {
        // Only characters recorded as used pick glyphs, and the blank is never recorded.
        // BuildSubset adds glyph 0 and composite components itself.
        return BuildSubset(program, GlyphsOfCharacters(font.characterMap(), font.usedCharacters()));
    } catch (const EFontProgramError& damage) {
        // The damage is rethrown with the font's name, and its cause is kept.
        throw EFontProgramError(font.font().Name, damage);
    }
}

}  // namespace slidemint
