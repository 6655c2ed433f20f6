// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/imaging/bmp_header.hpp"

namespace slidemint {

// Expands run-length coded pixels (8 bits a pixel for RLE8, 4 for RLE4) into
// uncompressed rows of the layout's stride, in the file's row order (the
// bottom row first). Pixels the codes skip stay index 0; codes that reach
// past the bitmap or past the data end the expansion there.
std::vector<std::uint8_t> expandRunLengthPixels(std::span<const std::uint8_t> codes, const BmpLayout& layout);

}  // namespace slidemint
