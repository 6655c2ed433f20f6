// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

#include "engine/items/metafile_items.hpp"
#include "pdf/graphics/graphics_state.hpp"

namespace slidemint {

class TvePDFWriterServices;

// Clipping of a page: clip groups from clip items (rectangles with a region
// combine mode) and from recorded paths. Each group is a "q" followed by a
// clipping path ended with "W* n"; the writer counts the groups it opened
// and never writes a "Q" that it did not open, so every page's content
// stays balanced whatever the items ask for.
class TvePDFClipWriter {
public:
    // The region combine modes that clip items and clip paths use.
    static constexpr int kIntersect = 1;
    static constexpr int kReplace = 5;

    TvePDFClipWriter(TvePDFWriterServices& writer, TvePDFGraphicsState& state) : writer_(writer), state_(state) {}

    // Sets or removes the clip of a clip item.
    void Clip(const TveClipItem& item);
    // Makes the recorded path (state's PathText) the clip, by a combine mode.
    void SelectClipPath(int mode);
    // The end of a metafile's figures: its clip groups are closed.
    void EndOfFigure(const TveEOFItem& item);
    // Closes every group still open; at the end of each page.
    void CloseAll();

private:
    void Write(const std::string& text);
    // " Q" for every open group; the state then has none open.
    std::string CloseGroupsText();
    // The rectangles of a clip item as one closed subpath each.
    std::string RectanglesText(const TveClipItem& item) const;
    void OpenGroup(const std::string& text);

    TvePDFWriterServices& writer_;
    TvePDFGraphicsState& state_;
};

}  // namespace slidemint
