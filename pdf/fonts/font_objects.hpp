// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "pdf/fonts/font_program_cache.hpp"
#include "pdf/fonts/pdf_font.hpp"
#include "pdf/pdf_font_encoding.hpp"
#include "pdf/pdf_preferences.hpp"

namespace slidemint {

class SystemFonts;

// The engine settings that decide how fonts are written.
struct FontWriteSettings {
    TvePDFFontEncoding encoding = TvePDFFontEncoding::feWinAnsiEncoding;
    TveTTFontEmbedding embedding = TveTTFontEmbedding::etfNone;
    std::vector<std::string> embedExcludeList;  // face names, compared exactly
    bool compression = true;
};

// "WinAnsiEncoding", "MacRomanEncoding", ...
std::string FontEncodingName(TvePDFFontEncoding encoding);

// A TrueType font (simple or composite) whose name is not excluded, while
// embedding is on (DecideFontEmbedding).
bool IsFontEmbedded(const TvePDFFont& font, const FontWriteSettings& settings);

// Whether the font's names carry a subset tag (SubsetTag): a simple
// TrueType font when subsetting and not excluded, a composite font when it
// was made as a subset font (DecideFontEmbedding).
bool HasSubsetTag(const TvePDFFont& font, const FontWriteSettings& settings);

// The object numbers of one font's objects besides its dictionary (0 when
// the form has no such object).
struct FontObjectNumbers {
    int font = 0;              // the font dictionary (numbered when the font was made)
    int descriptor = 0;
    int descendant = 0;        // composite: the CIDFontType2 dictionary
    int toUnicode = 0;         // composite: the ToUnicode stream
    int toUnicodeLength = 0;
    int fontFile = 0;          // the embedded program's stream
    int fontFileLength = 0;    // its length object, with compression only
};

// Takes the numbers in the order the writer needs them: simple Type 1: the
// descriptor; simple TrueType: descriptor, program, program length;
// composite: ToUnicode, descendant, descriptor, program, ToUnicode length,
// program length; bare Type 1: none.
//
// The objects are then written in this order: Type 1: font, descriptor.
// TrueType: font, descriptor, program stream, its length. Bare Type 1:
// font. Composite: font, descendant, descriptor, ToUnicode stream, its
// length, program stream, its length.
FontObjectNumbers AllocateFontObjectNumbers(const TvePDFFont& font, const FontWriteSettings& settings,
                                            const std::function<int()>& newObjectNumber);

// The program to embed: the whole program (etfFull) or its subset of the
// used characters (etfSubset; the whole program when it is a collection or
// lacks a table a subset needs). A damaged program throws EFontProgramError
// naming the font.
// The program is read through the document's cache (each face's program
// once per document); the form with the font layer reads it afresh.
std::vector<std::uint8_t> FontProgramToEmbed(const TvePDFFont& font, FontProgramCache& programs,
                                             TveTTFontEmbedding embedding);
std::vector<std::uint8_t> FontProgramToEmbed(const TvePDFFont& font, SystemFonts& fonts,
                                             TveTTFontEmbedding embedding);

}  // namespace slidemint
