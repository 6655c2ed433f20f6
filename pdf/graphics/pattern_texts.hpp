// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "engine/drawing_tools.hpp"

#include <cstddef>
#include <string>

#include "pdf/pdf_dictionary.hpp"

namespace slidemint {

// Dash operator text of a pen style, e.g. "[16 8]0 d " for psDash; empty for
// psClear and psInsideFrame.
std::string DashText(TPenStyle style);

// Resource name of the tiling pattern of a hatch brush ("PH", "PV", "PFD",
// "PBD", "PC", "PDC"); empty for bsSolid and bsClear.
std::string HatchPatternName(TBrushStyle style);

// Content stream of a hatch pattern's 5 x 5 cell, by pattern name; empty for
// an unknown name.
std::string HatchPatternStream(const std::string& name);

// Dictionary of a hatch pattern up to its length entries, one entry a line.
TvePDFDictionary HatchPatternDictionary();

// Adds the length entries of a pattern stream, given the length's text:
// with compression "/Length" and on the next line the reference to the
// object holding the length and the Flate filter, the dictionary closing
// on that line; else the length itself.
void AddPatternLength(TvePDFDictionary& dictionary, bool compressed, const std::string& length);
// Those entries as they stand in the object, before ">>".
std::string PatternLengthEntries(bool compressed, int lengthObject, std::size_t byteCount);
std::string PatternLengthText(bool compressed, const std::string& length);

}  // namespace slidemint
