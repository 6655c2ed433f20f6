// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "pdf/fonts/font_list.hpp"
#include "pdf/fonts/font_objects.hpp"
#include "pdf/writer_services.hpp"

namespace slidemint {

// Writes every font of the list in order: its dictionaries in the form its
// kind and character set give, the ToUnicode stream of a composite font,
// and the embedded program (whole or subset) when it is embedded, with the
// object numbers taken as AllocateFontObjectNumbers describes. Throws
// EFontProgramError naming the font when a program to subset is damaged.
void WriteFonts(FontList& fonts, const FontWriteSettings& settings, SystemFonts& systemFonts,
                TvePDFWriterServices& writer);

}  // namespace slidemint
