// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/drawing_tools.hpp"
#include "engine/geometry.hpp"
#include "engine/items/metafile_items.hpp"
#include "pdf/graphics/graphics_state.hpp"
#include "pdf/graphics/paint_texts.hpp"

namespace slidemint {

class TvePageContent;
class TvePDFWriterServices;

// Writes the shape items of a page: lines, rectangles, rounded rectangles,
// ellipses, polygons and polylines, arcs, pies, chords, poly-Beziers,
// poly-polygons and poly-shapes, each filled and then stroked by its brush
// and pen. Coordinates come in engine units. Shapes with a coordinate that
// is not a finite number, or with too few points or no size to draw, write
// nothing.
class TvePDFShapeWriter {
public:
    TvePDFShapeWriter(TvePDFWriterServices& writer, const TvePDFPaintTexts& paints,
                      const TvePDFGraphicsState& state)
        : writer_(writer), paints_(paints), state_(state) {}

    void Line(const TPen& pen, TvePoint from, TvePoint to);
    void Rectangle(const TPen& pen, const TBrush* brush, const TveRect& box);
    void RoundRect(const TPen& pen, const TBrush* brush, const TveRect& box, double cornerWidth,
                   double cornerHeight);
    void Ellipse(const TPen& pen, const TBrush* brush, const TveRect& box);
    // closed: a polygon, filled and stroked; open: a polyline, stroked.
    void Polygon(const std::vector<TvePoint>& points, const TBrush* brush, const TPen& pen, bool closed);
    void Arc(const TPen& pen, const TveRect& box, TvePoint start, TvePoint end);
    void Pie(const TPen& pen, const TBrush* brush, const TveRect& box, TvePoint start, TvePoint end);
    void Chord(const TPen& pen, const TBrush* brush, const TveRect& box, TvePoint start, TvePoint end);
    void PolyBezier(const TPen& pen, const std::vector<TvePoint>& points);
    void PolyPolygon(const TvePolyPolygonItem& item);
    void PolyShape(const TvePolyShapeItem& item);

private:
    TvePageContent& Content() const;
    std::string PointText(TvePoint point) const;
    // Arc geometry of a box and two points; nothing when degenerate.
    std::optional<std::string> ArcPath(const TveRect& box, TvePoint start, TvePoint end) const;
    void ClosedArcShape(const TPen& pen, const TBrush* brush, const TveRect& box, TvePoint start,
                        TvePoint end, bool pie);
    // Writes a shape's text in a "q" ... "Q" pair of its own, or as it
    // stands inside an open clip group; nothing when empty.
    void Frame(const std::string& text);

    TvePDFWriterServices& writer_;
    const TvePDFPaintTexts& paints_;
    const TvePDFGraphicsState& state_;
};

}  // namespace slidemint
