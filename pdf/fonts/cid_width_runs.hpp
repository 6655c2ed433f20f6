// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <vector>

namespace slidemint {

// The entries of a CIDFont's /W array for glyph ids 1 upwards (index =
// glyph id, widths in thousandths of an em), as "first last width" triples,
// each number followed by a blank: consecutive ids of equal width share one
// triple, and the last id always has a triple of its own.
std::string CIDWidthRuns(const std::vector<int>& widths);

}  // namespace slidemint
