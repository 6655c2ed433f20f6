// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/items/metafile_items.hpp"
#include "pdf/graphics/clip_writer.hpp"
#include "pdf/graphics/graphics_state.hpp"
#include "pdf/graphics/paint_texts.hpp"

namespace slidemint {

class TvePDFWriterServices;

// The path bracket of a page: between a begin-path and an end-path item,
// lines, polygons, poly-Beziers and poly-draw items add their geometry to
// the recorded path instead of painting; a later path item fills or
// strokes it, discards it or makes it the clip.
class TvePDFPathRecorder {
public:
    TvePDFPathRecorder(TvePDFWriterServices& writer, const TvePDFPaintTexts& paints, TvePDFGraphicsState& state,
                       TvePDFClipWriter& clips)
        : writer_(writer), paints_(paints), state_(state), clips_(clips) {}

    bool Recording() const { return state_.PathState == TvePathRecording::Recording; }

    void Path(const TvePathItem& item);
    // Geometry added while recording; coordinates in engine units.
    void AddLine(TvePoint from, TvePoint to);
    void AddPolygon(const std::vector<TvePoint>& points);
    void AddPolyBezier(const std::vector<TvePoint>& points);
    // Points by their point types; nothing outside a recorded path.
    void PolyDraw(const TvePolyDrawItem& item);

private:
    std::string PointText(TvePoint point) const;
    // "x y m ": the point starts a subpath.
    void StartAt(TvePoint point);
    // The same for a point already in page space and its text.
    void StartAt(TvePoint pdfPoint, std::string text);
    // Starts a subpath at the point unless the path's current point is
    // already there: the first line, and a line after a move, start a
    // subpath instead of being joined to where the path stood.
    void ContinueFrom(TvePoint point);
    void LineTo(TvePoint point);
    // The pen and brush settings written before a painted path.
    std::string PaintPrefix(const TvePathItem& item) const;
    void Paint(const TvePathItem& item, const std::string& paintOperator);
    void Clear();

    TvePDFWriterServices& writer_;
    const TvePDFPaintTexts& paints_;
    TvePDFGraphicsState& state_;
    TvePDFClipWriter& clips_;
};

}  // namespace slidemint
