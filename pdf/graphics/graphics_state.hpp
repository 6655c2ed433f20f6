// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

#include "engine/geometry.hpp"

namespace slidemint {

// Whether a path is being recorded from path items and shapes.
enum class TvePathRecording { Recording = 0, Ended = 1, None = 2 };

// The path and clip state of the page being output. Every page starts
// from the values below, so an open clip group or a recorded path never
// carries over to the next page.
struct TvePDFGraphicsState {
    TvePathRecording PathState = TvePathRecording::None;
    // The recorded path's operators; written when the path is painted or
    // becomes a clip.
    std::string PathText;
    // The next recorded segment starts a subpath with "m".
    bool FirstSegment = true;
    // Start of the recorded path's last subpath in PDF coordinates, for
    // closing it before it becomes a clip.
    TvePoint PathStart;
    // The recorded path's current point as written ("x y"): a segment that
    // starts anywhere else (after a move) starts a subpath of its own.
    std::string PathPoint;
    bool FigureClosed = false;
    // A clip group is open: shapes then do not wrap themselves in "q" ... "Q".
    bool ClipGroupOpen = false;
    // A clip taken from a recorded path is in force.
    bool ClipPathActive = false;
    // The "q" operators written for clipping and not yet closed; the page
    // closes them all before its content ends.
    int OpenClipLevels = 0;

    void Reset() { *this = TvePDFGraphicsState(); }
};

}  // namespace slidemint
