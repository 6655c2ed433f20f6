// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <vector>

#include "engine/drawing_tools.hpp"
#include "engine/geometry.hpp"
#include "engine/items/metafile_items.hpp"
#include "pdf/graphics/clip_writer.hpp"
#include "pdf/graphics/graphics_state.hpp"
#include "pdf/graphics/paint_texts.hpp"
#include "pdf/graphics/path_recorder.hpp"
#include "pdf/graphics/shape_writer.hpp"

namespace slidemint {

class TvePDFPatternWriter;
class TvePDFWriterServices;

// The vector graphics of the pages: shapes, recorded paths and clipping,
// with the path and clip state of the page being output. Hatch brushes
// register their patterns with the pattern writer.
class TvePDFGraphicsWriter {
public:
    TvePDFGraphicsWriter(TvePDFWriterServices& writer, TvePDFPatternWriter& patterns);

    // Starts a page with no path and no clip.
    void BeginPage();
    // Closes the clip groups the page left open; before its content ends.
    void EndPage();

    const TvePDFGraphicsState& State() const { return state_; }

    // While a path is recorded, lines, polygons, polylines and poly-Beziers
    // add to it instead of painting.
    void Line(const TPen& pen, TvePoint from, TvePoint to);
    void Rectangle(const TPen& pen, const TBrush* brush, const TveRect& box);
    void RoundRect(const TPen& pen, const TBrush* brush, const TveRect& box, double cornerWidth,
                   double cornerHeight);
    void Ellipse(const TPen& pen, const TBrush* brush, const TveRect& box);
    void Polygon(const std::vector<TvePoint>& points, const TBrush* brush, const TPen& pen, bool closed);
    void PolyShape(const TvePolyShapeItem& item);
    void Arc(const TPen& pen, const TveRect& box, TvePoint start, TvePoint end);
    void Pie(const TPen& pen, const TBrush* brush, const TveRect& box, TvePoint start, TvePoint end);
    void Chord(const TPen& pen, const TBrush* brush, const TveRect& box, TvePoint start, TvePoint end);
    void PolyBezier(const TPen& pen, const std::vector<TvePoint>& points);
    void PolyPolygon(const TvePolyPolygonItem& item);

    void Clip(const TveClipItem& item);
    void Path(const TvePathItem& item);
    void EndOfFigure(const TveEOFItem& item);
    void PolyDraw(const TvePolyDrawItem& item);

private:
    TvePDFGraphicsState state_;
    TvePDFPaintTexts paints_;
    TvePDFClipWriter clips_;
    TvePDFPathRecorder paths_;
    TvePDFShapeWriter shapes_;
};

}  // namespace slidemint
