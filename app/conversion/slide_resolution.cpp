// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/conversion/slide_resolution.hpp"

#include "platform/system_environment.hpp"

namespace slidemint {

// At 96 pixels to the inch, a pixel is 72/96 of a point, so 640 x 480 pixels become 480 x 360
// points.
void UseSlideResolution() { SystemEnvironment::current().setScreenPPI(kSlidePixelsPerInch); }

}  // namespace slidemint
