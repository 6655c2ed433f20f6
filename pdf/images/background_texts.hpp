// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "engine/background_display.hpp"

#include <string>

namespace slidemint {

// Where the background picture is placed on the page, in points (y from the
// bottom), and the tile size.
struct BackgroundPlacement {
    double width = 0;   // picture width in pixels, used as points
    double height = 0;  // picture height in pixels, used as points
    double x = 0;
    double y = 0;
};

// The background picture's place for a display type on a page of
// pageWidth x pageHeight points.
BackgroundPlacement PlaceBackground(TveBackgroundDisplayType type, double pageWidth, double pageHeight,
                                    int pictureWidth, int pictureHeight);

// The page content that fills the background through the "PI" pattern: the
// whole page for dtTile, else the picture's own rectangle.
std::string BackgroundFillText(TveBackgroundDisplayType type, const BackgroundPlacement& placement,
                               double pageWidth, double pageHeight);

// Dictionary entries of the background pattern "PI" up to its length entries.
std::string BackgroundPatternDictionary(int imageObject, const BackgroundPlacement& placement);

// Content stream of the "PI" pattern: one picture per tile.
std::string BackgroundPatternStream(const BackgroundPlacement& placement);

}  // namespace slidemint
