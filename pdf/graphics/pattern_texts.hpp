// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "engine/drawing_tools.hpp"

#include <cstddef>
#include <string>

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

// Dictionary entries of a hatch pattern up to its length entries, each
// ending in CR LF.
std::string HatchPatternDictionary();

// Length entries of a pattern stream: with compression a reference to the
// object holding the length and the Flate filter, else the length itself.
std::string PatternLengthEntries(bool compressed, int lengthObject, std::size_t byteCount);
// The same, given the length's text ("7 0 R" or "99").
std::string PatternLengthText(bool compressed, const std::string& length);

}  // namespace slidemint
