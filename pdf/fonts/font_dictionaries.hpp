// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <optional>
#include <string>

#include "pdf/fonts/pdf_font.hpp"
#include "pdf/pdf_dictionary.hpp"

namespace slidemint {

// The dictionaries of a font's objects, to be written by the object writer
// as dictionary objects. `index` is
// the font's place in the font list, `encoding` the /Encoding name and
// `tagged` whether names carry the subset tag (HasSubsetTag), which is
// derived from the font's content (SubsetTag).

// A standard or device font with widths (kinds 1 and 2 in a simple set).
TvePDFDictionary Type1FontDictionary(const TvePDFFont& font, int index, const std::string& encoding, int descriptor);
TvePDFDictionary Type1FontDescriptor(const TvePDFFont& font);

// A simple TrueType font; `fontFile` is the program's stream when embedded.
TvePDFDictionary TrueTypeFontDictionary(const TvePDFFont& font, int index, const std::string& encoding, bool tagged,
                                   int descriptor);
TvePDFDictionary TrueTypeFontDescriptor(const TvePDFFont& font, bool tagged, std::optional<int> fontFile);

// A standard or device font in a foreign character set: no widths.
TvePDFDictionary BareType1FontDictionary(const TvePDFFont& font, int index, const std::string& encoding);

// A composite font: the Type0 dictionary, its CIDFontType2 descendant and
// the descendant's descriptor. `registry` and `ordering` are "Adobe" and
// "Identity" after the security handler's string encryption for the
// descendant's object (unchanged without encryption); they are written in
// hexadecimal.
TvePDFDictionary Type0FontDictionary(const TvePDFFont& font, int index, bool tagged, int toUnicode, int descendant);
// The descendant's /W lists the glyphs of the characters drawn (all glyphs
// when none was drawn).
TvePDFDictionary CIDFontDictionary(const TvePDFFont& font, bool tagged, int descriptor, const std::string& registry,
                              const std::string& ordering);
TvePDFDictionary CIDFontDescriptor(const TvePDFFont& font, bool tagged, std::optional<int> fontFile);

// The dictionary of the embedded program's stream: /Length1 the program's
// size, /Length the given length text (a reference to the length object
// with compression, the size itself without), /Filter/FlateDecode when the
// data was compressed.
TvePDFDictionary FontFileStreamDictionary(std::size_t programSize, const std::string& length, bool compressed);

// The dictionary of the ToUnicode stream (whose length is always an object).
TvePDFDictionary ToUnicodeStreamDictionary(const std::string& length, bool compressed);

}  // namespace slidemint
