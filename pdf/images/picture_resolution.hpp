// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace slidemint {

struct PicturePixels {
    int width = 0;
    int height = 0;

    bool operator==(const PicturePixels&) const = default;
};

// The pixels a picture of `source` pixels is written with when it is drawn
// `drawnWidth` x `drawnHeight` points large and pictures are kept at `dpi`
// pixels per inch at most (0: no limit). A picture with more than twice the
// pixels the limit gives its place is reduced to that limit on each side
// (never enlarged); one nearer the limit keeps its own pixels, as reducing
// it would only blur it for little gain.
PicturePixels WrittenPicturePixels(PicturePixels source, double drawnWidth, double drawnHeight, int dpi);

}  // namespace slidemint
