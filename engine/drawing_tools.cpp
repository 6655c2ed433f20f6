// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/drawing_tools.hpp"

#include <cmath>

#include "engine/units.hpp"

namespace slidemint {

// Points to pixels: 12 pt at 96 PPI gives lround(16.0) = 16, returned as -16.
int TFont::Height(int screenPPI) const { return -static_cast<int>(std::lround(Size * screenPPI / 72.0)); }

int TFont::Height() const { return Height(ScreenPPI()); }

void TFont::SetHeight(int pixels, int screenPPI) {
    // The sign is ignored: -16 or 16 pixels at 96 PPI both give 12 pt.
    Size = static_cast<int>(std::lround(std::abs(pixels) * 72.0 / screenPPI));
}

void TFont::SetHeight(int pixels) { SetHeight(pixels, ScreenPPI()); }

}  // namespace slidemint
