// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/imaging/bitmap.hpp"

namespace slidemint {

// A copy reduced to width x height by area averaging: each new pixel is the
// mean of the source area it covers, pixels on its edges by the share they
// cover, so fine detail (hatching, a screen of dots, thin lines) becomes its
// average colour instead of aliasing into stripes. The sides are brought
// into 1..the source's side (this only ever shrinks). Every channel, alpha
// included, is averaged on its own. A 32-bit source stays 32-bit; the
// other formats come out as 24-bit, since averages leave any palette.
Bitmap downsampleBitmap(const Bitmap& source, int width, int height);

}  // namespace slidemint
