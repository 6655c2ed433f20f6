// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/graphics/graphics_writer.hpp"

namespace slidemint {

// Members are built in declaration order (state_, paints_, clips_, paths_, shapes_), so state_ and
// paints_ already exist when their references are handed to the others. Reordering the members in
// the header would pass references to objects not yet constructed.
TvePDFGraphicsWriter::TvePDFGraphicsWriter(TvePDFWriterServices& writer, TvePDFPatternWriter& patterns)
    : paints_(writer, patterns),
      clips_(writer, state_),
      paths_(writer, paints_, state_, clips_),
      shapes_(writer, paints_, state_) {}

// Discards whatever path or clip state the previous page left, even if EndPage was not reached.
void TvePDFGraphicsWriter::BeginPage() { state_.Reset(); }

void TvePDFGraphicsWriter::EndPage() {
    // CloseAll must run before Reset: Reset puts OpenClipLevels back to 0 in the state shared with
    // clips_, so resetting first would lose the count of "q" operators still to be closed.
    clips_.CloseAll();
    state_.Reset();
}

// Of the drawing calls, only Line, Polygon and PolyBezier check for a recorded path. Rectangles,
// ellipses, arcs and the rest paint directly even while a path is being recorded.
void TvePDFGraphicsWriter::Line(const TPen& pen, TvePoint from, TvePoint to) {
    if (paths_.Recording()) return paths_.AddLine(from, to);
    shapes_.Line(pen, from, to);
}

void TvePDFGraphicsWriter::Rectangle(const TPen& pen, const TBrush* brush, const TveRect& box) {
    shapes_.Rectangle(pen, brush, box);
}

void TvePDFGraphicsWriter::RoundRect(const TPen& pen, const TBrush* brush, const TveRect& box,
                                     double cornerWidth, double cornerHeight) {
    shapes_.RoundRect(pen, brush, box, cornerWidth, cornerHeight);
}

void TvePDFGraphicsWriter::Ellipse(const TPen& pen, const TBrush* brush, const TveRect& box) {
    shapes_.Ellipse(pen, brush, box);
}

void TvePDFGraphicsWriter::Polygon(const std::vector<TvePoint>& points, const TBrush* brush, const TPen& pen,
                                   bool closed) {
    // The brush, pen and closed flag are ignored while recording; the path item that later paints
    // the path supplies its own pen and brush.
    if (paths_.Recording()) return paths_.AddPolygon(points);
    shapes_.Polygon(points, brush, pen, closed);
}

void TvePDFGraphicsWriter::PolyShape(const TvePolyShapeItem& item) { shapes_.PolyShape(item); }

void TvePDFGraphicsWriter::Arc(const TPen& pen, const TveRect& box, TvePoint start, TvePoint end) {
    shapes_.Arc(pen, box, start, end);
}

void TvePDFGraphicsWriter::Pie(const TPen& pen, const TBrush* brush, const TveRect& box, TvePoint start,
                               TvePoint end) {
    shapes_.Pie(pen, brush, box, start, end);
}

void TvePDFGraphicsWriter::Chord(const TPen& pen, const TBrush* brush, const TveRect& box, TvePoint start,
                                 TvePoint end) {
    shapes_.Chord(pen, brush, box, start, end);
}

void TvePDFGraphicsWriter::PolyBezier(const TPen& pen, const std::vector<TvePoint>& points) {
    if (paths_.Recording()) return paths_.AddPolyBezier(points);
    shapes_.PolyBezier(pen, points);
}

void TvePDFGraphicsWriter::PolyPolygon(const TvePolyPolygonItem& item) { shapes_.PolyPolygon(item); }

// Clip items and end-of-figure items go to the clip writer, which reads and updates the same
// state_ as the path recorder.
void TvePDFGraphicsWriter::Clip(const TveClipItem& item) { clips_.Clip(item); }

void TvePDFGraphicsWriter::Path(const TvePathItem& item) { paths_.Path(item); }

void TvePDFGraphicsWriter::EndOfFigure(const TveEOFItem& item) { clips_.EndOfFigure(item); }

void TvePDFGraphicsWriter::PolyDraw(const TvePolyDrawItem& item) { paths_.PolyDraw(item); }

}  // namespace slidemint
