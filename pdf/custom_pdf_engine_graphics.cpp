// SPDX-License-Identifier: GPL-2.0-or-later
// The shape, path and clip hooks of the PDF writer, written by its
// graphics writer.
#include "pdf/custom_pdf_engine.hpp"

namespace slidemint {

// Forwards the shape, path and clip hooks to graphics_, which writes them into the page. The
// drawing hooks (paths, polygons, lines, rectangles, round rectangles, ellipses, arcs, pies,
// chords, Béziers and poly shapes) do nothing unless ItemsToRender contains irShape. Clip and
// EndOfFigure are always forwarded. As a result, clipping still applies to text and images on a
// page whose shapes are left out. Arguments are passed through unchanged and in the same order.
void TveCustomPDFEngine::RenderClip(const TveClipItem& item) { graphics_.Clip(item); }

void TveCustomPDFEngine::RenderPath(const TvePathItem& item) {
    // Like every other drawing hook here, a path is dropped when irShape is absent.
    if (ItemsToRender.contains(irShape)) graphics_.Path(item);
}

void TveCustomPDFEngine::RenderPolyPolygon(const TvePolyPolygonItem& item) {
    if (ItemsToRender.contains(irShape)) graphics_.PolyPolygon(item);
}

// End-of-figure is not filtered, so graphics_ sees each figure end even when shapes are left out.
void TveCustomPDFEngine::RenderEndOfFigure(const TveEOFItem& item) { graphics_.EndOfFigure(item); }

void TveCustomPDFEngine::RenderPolyDraw(const TvePolyDrawItem& item) {
    if (ItemsToRender.contains(irShape)) graphics_.PolyDraw(item);
}

void TveCustomPDFEngine::RenderLine(const TPen& pen, TvePoint from, TvePoint to) {
    if (ItemsToRender.contains(irShape)) graphics_.Line(pen, from, to);
}

void TveCustomPDFEngine::RenderRectangle(const TPen& pen, const TBrush* brush, const TveRect& box) {
    if (ItemsToRender.contains(irShape)) graphics_.Rectangle(pen, brush, box);
}

void TveCustomPDFEngine::RenderRoundRect(const TPen& pen, const TBrush* brush, const TveRect& box,
                                         double cornerWidth, double cornerHeight) {
    if (ItemsToRender.contains(irShape)) graphics_.RoundRect(pen, brush, box, cornerWidth, cornerHeight);
}

void TveCustomPDFEngine::RenderEllipse(const TPen& pen, const TBrush* brush, const TveRect& box) {
    if (ItemsToRender.contains(irShape)) graphics_.Ellipse(pen, brush, box);
}

// The points and the closed flag go unchanged to graphics_, which decides how an open or closed
// polygon is drawn.
void TveCustomPDFEngine::RenderPolygon(const std::vector<TvePoint>& points, const TBrush* brush, const TPen& pen,
                                       bool closed) {
    if (ItemsToRender.contains(irShape)) graphics_.Polygon(points, brush, pen, closed);
}

void TveCustomPDFEngine::RenderPolyShape(const TvePolyShapeItem& item) {
    if (ItemsToRender.contains(irShape)) graphics_.PolyShape(item);
}

void TveCustomPDFEngine::RenderArc(const TPen& pen, const TveRect& box, TvePoint start, TvePoint end) {
    if (ItemsToRender.contains(irShape)) graphics_.Arc(pen, box, start, end);
}

void TveCustomPDFEngine::RenderPie(const TPen& pen, const TBrush* brush, const TveRect& box, TvePoint start,
                                   TvePoint end) {
    if (ItemsToRender.contains(irShape)) graphics_.Pie(pen, brush, box, start, end);
}

void TveCustomPDFEngine::RenderChord(const TPen& pen, const TBrush* brush, const TveRect& box, TvePoint start,
                                     TvePoint end) {
    if (ItemsToRender.contains(irShape)) graphics_.Chord(pen, brush, box, start, end);
}

void TveCustomPDFEngine::RenderPolyBezier(const TPen& pen, const std::vector<TvePoint>& points) {
    if (ItemsToRender.contains(irShape)) graphics_.PolyBezier(pen, points);
}

}  // namespace slidemint
