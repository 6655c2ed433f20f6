// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace slidemint {

// Slide pages are measured in pixels of 96 to the inch, the resolution every
// presentation program assumes, whatever display the program runs on (or
// none): the window and the command line write the same page, 480 x 360
// points for 640 x 480 pixels, from the same options.
inline constexpr int kSlidePixelsPerInch = 96;

// Makes kSlidePixelsPerInch the engine's screen resolution for this process.
// Called once at program start, before any engine exists.
void UseSlideResolution();

}  // namespace slidemint
