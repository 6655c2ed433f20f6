// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/graphics/shape_writer.hpp"

#include <algorithm>

#include "pdf/content/content_operators.hpp"
#include "pdf/graphics/finite_input.hpp"
#include "pdf/graphics/shape_geometry.hpp"
#include "pdf/pdf_format.hpp"
#include "pdf/writer_services.hpp"

namespace slidemint {

namespace {

// The fill operator of a filling rule.
std::string FillOperator(bool alternate) {
    // The even-odd variant of the fill operator when alternate is set, the plain fill operator
    // otherwise.
    return PathPaintText(alternate ? PathPaint::FillEvenOdd : PathPaint::Fill);
}

// " op": a painting operator after its path.
std::string PaintSuffix(PathPaint paint) { return " " + PathPaintText(paint); }

// A fill prefix as a line of its own ("... rg" or "... scn n", no blank).
std::string FillPrefixLine(const std::string& prefix) {
    // Only the last character is cut, taken to be the blank that ends the prefix; an empty prefix
    // comes back empty.
    return prefix.empty() ? prefix : prefix.substr(0, prefix.size() - 1);
}

}  // namespace

// Every shape goes to the writer's current page content, looked up on each call rather than held.
TvePageContent& TvePDFShapeWriter::Content() const { return writer_.PageContent(); }

std::string TvePDFShapeWriter::PointText(TvePoint point) const {
    // Engine coordinates become PDF coordinates through the page content's own conversions before
    // they are formatted as a pair.
    return slidemint::PointText(Content().ToPdfX(point.X), Content().ToPdfY(point.Y));
}

void TvePDFShapeWriter::Frame(const std::string& text) {
    if (text.empty()) return;
    // Inside an open clip group the text gets only line ends, so its pen and fill settings stay in
    // force within that group; otherwise a q ... Q pair keeps them from reaching later items.
    if (state_.ClipGroupOpen)
        Content().LineEnd().Append(text).LineEnd();
    else
        Content().SaveState().Append(text).RestoreState();
}

void TvePDFShapeWriter::Line(const TPen& pen, TvePoint from, TvePoint to) {
    // An invisible pen or a non-finite end point draws nothing; a line has no fill.
    if (!TvePDFPaintTexts::Strokes(pen) || !IsFinite(from) || !IsFinite(to)) return;
    const std::string path = MoveToText(PointText(from)) + " " + LineToText(PointText(to)) + " ";
    Content().LineEnd();
    // The same framing as Frame, written inline: q shares a line with the pen settings and Q
    // follows the line end.
    if (!state_.ClipGroupOpen) Content().Append(SaveStateText()).Append(" ");
    Content().Append(paints_.PenText(pen)).Append(path).Append(PathPaintText(PathPaint::Stroke)).LineEnd();
    if (!state_.ClipGroupOpen) Content().Append(RestoreStateText());
}

void TvePDFShapeWriter::Rectangle(const TPen& pen, const TBrush* brush, const TveRect& box) {
    // Only a zero width or height is rejected here; other sizes pass unchecked.
    if (!IsFinite(box) || box.width() == 0 || box.height() == 0) return;
    const double width = Content().ToPdfX(box.Right - box.Left);
    // The rectangle starts at the converted Left/Bottom corner; its height is the distance from
    // there to the converted Top, its width the converted horizontal extent.
    const double height = Content().ToPdfY(box.Top) - Content().ToPdfY(box.Bottom);
    const std::string path =
        RectangleText(Content().ToPdfX(box.Left), Content().ToPdfY(box.Bottom), width, height);
    // Fill first, then the outline appended, so the stroke lands on top; both repeat the same
    // path, and the stroke closes it.
    std::string text = paints_.FillText(brush, path);
    if (TvePDFPaintTexts::Strokes(pen)) text += paints_.PenText(pen) + path + PaintSuffix(PathPaint::CloseStroke);
    Frame(text);
}

void TvePDFShapeWriter::RoundRect(const TPen& pen, const TBrush* brush, const TveRect& box, double cornerWidth,
                                  double cornerHeight) {
    if (!IsFinite(box) || !IsFinite(TvePoint{cornerWidth, cornerHeight})) return;
    if (box.width() == 0 || box.height() == 0) return;
    // The corner box spans from the converted top-left corner by cornerWidth and cornerHeight.
    const TvePdfBox corner =
        TvePdfBox::FromCorners(Content().ToPdfX(box.Left), Content().ToPdfY(box.Top),
                               Content().ToPdfX(box.Left + cornerWidth), Content().ToPdfY(box.Top + cornerHeight));
    // dx and dy are the rest of the box beyond one corner, e.g. Left 0, Right 100, cornerWidth 20
    // gives dx = ToPdfX(80).
    const double dx = Content().ToPdfX(box.Right - box.Left - cornerWidth);
    const double dy = Content().ToPdfY(box.Top + cornerHeight) - Content().ToPdfY(box.Bottom);
    const std::string path = RoundRectPathText(corner, dx, dy);
    std::string text = paints_.FillText(brush, path);
    // The outline test here is StrokesWithWidth, not the Strokes used by Rectangle and Ellipse.
    if (TvePDFPaintTexts::StrokesWithWidth(pen))
        text += paints_.PenText(pen) + path + PaintSuffix(PathPaint::CloseStroke);
    Frame(text);
}

void TvePDFShapeWriter::Ellipse(const TPen& pen, const TBrush* brush, const TveRect& box) {
    if (!IsFinite(box) || box.width() == 0 || box.height() == 0) return;
    // The ellipse path is built from the box's two converted corners.
    const std::string path = EllipsePathText(TvePdfBox::FromCorners(
        Content().ToPdfX(box.Left), Content().ToPdfY(box.Top), Content().ToPdfX(box.Right),
        Content().ToPdfY(box.Bottom)));
    std::string text = paints_.FillText(brush, path);
    if (TvePDFPaintTexts::Strokes(pen)) text += paints_.PenText(pen) + path + PaintSuffix(PathPaint::CloseStroke);
    Frame(text);
}

void TvePDFShapeWriter::Polygon(const std::vector<TvePoint>& points, const TBrush* brush, const TPen& pen,
                                bool closed) {
    // Fewer than two points, or any non-finite point, draw nothing.
    if (points.size() < 2 || !AllFinite(points)) return;
    const bool strokes = TvePDFPaintTexts::Strokes(pen);
    // An open polyline is never filled, whatever the brush.
    const bool fills = closed && TvePDFPaintTexts::Fills(brush);
    if (!strokes && !fills) return;
    std::string path = MoveToText(PointText(points.front()));
    for (std::size_t i = 1; i < points.size(); ++i) path += " " + LineToText(PointText(points[i]));
    // Unlike Rectangle, the path is written once, after both fill and pen settings, and painted by
    // one operator: closed with a visible pen and a filling brush gives FillStroke, open with a
    // visible pen gives Stroke.
    std::string text = fills ? paints_.FillPrefix(brush) : std::string();
    if (strokes) text += paints_.PenText(pen);
    text += path + PaintSuffix(fills && strokes ? PathPaint::FillStroke : fills ? PathPaint::Fill : PathPaint::Stroke);
    Frame(text);
}

std::optional<std::string> TvePDFShapeWriter::ArcPath(const TveRect& box, TvePoint start, TvePoint end) const {
    // Only non-finite input is rejected here; the box is converted by its Left/Top and
    // Right/Bottom corners, the two points one by one.
    if (!IsFinite(box) || !IsFinite(start) || !IsFinite(end)) return std::nullopt;
    const TvePdfBox pdfBox = TvePdfBox::FromCorners(Content().ToPdfX(box.Left), Content().ToPdfY(box.Top),
                                                    Content().ToPdfX(box.Right), Content().ToPdfY(box.Bottom));
    return ArcPathText(pdfBox, Content().ToPdfX(start.X), Content().ToPdfY(start.Y), Content().ToPdfX(end.X),
                       Content().ToPdfY(end.Y));
}

void TvePDFShapeWriter::Arc(const TPen& pen, const TveRect& box, TvePoint start, TvePoint end) {
    // Arcs are only stroked, so the pen is checked before any geometry is built.
    if (!TvePDFPaintTexts::StrokesWithWidth(pen)) return;
    const std::optional<std::string> path = ArcPath(box, start, end);
    if (path) Frame(paints_.PenText(pen) + *path + PaintSuffix(PathPaint::Stroke));
}

void TvePDFShapeWriter::Pie(const TPen& pen, const TBrush* brush, const TveRect& box, TvePoint start,
                            TvePoint end) {
    ClosedArcShape(pen, brush, box, start, end, true);
}

void TvePDFShapeWriter::Chord(const TPen& pen, const TBrush* brush, const TveRect& box, TvePoint start,
                              TvePoint end) {
    ClosedArcShape(pen, brush, box, start, end, false);
}

// Pies and chords: the arc closed by "s", through the centre for a pie.
// Fill and stroke share one text, pen part included.
void TvePDFShapeWriter::ClosedArcShape(const TPen& pen, const TBrush* brush, const TveRect& box, TvePoint start,
                                       TvePoint end, bool pie) {
    // The shape is drawn if either the pen strokes or the brush fills; a non-finite box or point
    // still draws nothing.
    const bool strokes = TvePDFPaintTexts::StrokesWithWidth(pen);
    if (!strokes && !TvePDFPaintTexts::Fills(brush)) return;
    const std::optional<std::string> arc = ArcPath(box, start, end);
    if (!arc) return;
    const std::string penText = strokes ? paints_.PenText(pen) : std::string();
    // The pen settings are part of the path text itself, so the fill text carries them too.
    std::string path = penText + *arc;
    // A pie adds a line to the box centre in engine units, e.g. Left 0, Right 100, Top 0, Bottom
    // 50 gives (50, 25), and closing returns from there to the subpath's start; a chord closes
    // straight from the arc's end.
    if (pie)
        path += " " + LineToText(PointText({(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2}));
    std::string text = paints_.FillText(brush, path);
    if (strokes) text += penText + path + PaintSuffix(PathPaint::CloseStroke);
    Frame(text);
}

void TvePDFShapeWriter::PolyBezier(const TPen& pen, const std::vector<TvePoint>& points) {
    // At least four points are needed: a start point and one curve of three.
    if (points.size() < 4 || !TvePDFPaintTexts::StrokesWithWidth(pen) || !AllFinite(points)) return;
    // Trailing points that cannot complete a curve are dropped: 9 points give 1 + 8/3*3 = 7 used,
    // two curves, and points 7 and 8 are ignored.
    const std::size_t used = 1 + (points.size() - 1) / 3 * 3;
    std::string path = MoveToText(PointText(points[0])) + " ";
    // i steps by three and i + 2 stays below used, so every curve has all three of its points.
    for (std::size_t i = 1; i < used; i += 3)
        path += CurveToText(PointText(points[i]), PointText(points[i + 1]), PointText(points[i + 2])) + " ";
    Frame(paints_.PenText(pen) + path + PathPaintText(PathPaint::Stroke));
}

// Every polygon of two points or more as a subpath, filled as one by the
// item's rule; no outline.
void TvePDFShapeWriter::PolyPolygon(const TvePolyPolygonItem& item) {
    // A missing brush becomes a null pointer, which Fills then judges.
    const TBrush* brush = item.Brush ? &*item.Brush : nullptr;
    // One non-finite point anywhere in the list rejects the whole item.
    if (!TvePDFPaintTexts::Fills(brush) || !AllFinite(item.Points)) return;
    std::string path;
    std::size_t next = 0;
    for (int count : item.PolygonCounts) {
        // Counts of zero or less are skipped without consuming any points.
        if (count <= 0) continue;
        // A count beyond the remaining points is cut at the list's end; a sub-polygon of fewer
        // than two points is skipped but its points are still consumed, e.g. counts {3, 1, 4} over
        // 8 points give sub-paths 0-2 and 4-7.
        const std::size_t end = std::min(item.Points.size(), next + static_cast<std::size_t>(count));
        if (end - next >= 2) {
            for (std::size_t i = next; i < end; ++i) {
                const std::string point = PointText(item.Points[i]);
                // Each move or line operator sits on its own line.
                path += (i == next ? MoveToText(point) : LineToText(point)) + " " + std::string(kCrLf);
            }
        }
        next = end;
    }
    // Nothing is written when no sub-polygon had two points.
    if (path.empty()) return;
    path += kCrLf;
    // Fill settings and fill operator each sit on their own line around the path; AlternateFill
    // picks the even-odd rule.
    Frame(std::string(kCrLf) + FillPrefixLine(paints_.FillPrefix(brush)) + std::string(kCrLf) + path +
          std::string(kCrLf) + FillOperator(item.AlternateFill));
}

// Sub-shapes share the first one's pen and brush. Closed (polygons) they
// are filled; and, unlike a fill-only poly-shape, the outline is stroked
// whenever the pen is visible, so poly-polylines show at all.
void TvePDFShapeWriter::PolyShape(const TvePolyShapeItem& item) {
    if (item.Shapes.empty()) return;
    const TveShapeItem& first = item.Shapes.front();
    // The first shape's kind decides for all: if it is a polygon every sub-shape is closed and may
    // be filled.
    const bool closed = first.Kind == skPolygon;
    const bool strokes = TvePDFPaintTexts::Strokes(first.Pen);
    const bool fills = closed && TvePDFPaintTexts::Fills(first.brushOrNull());
    if (!strokes && !fills) return;
    std::string path;
    for (const TveShapeItem& shape : item.Shapes) {
        // Unlike PolyPolygon, a bad sub-shape is skipped alone rather than rejecting the whole
        // item.
        if (shape.Points.size() < 2 || !AllFinite(shape.Points)) continue;
        path += MoveToText(PointText(shape.Points.front())) + " ";
        for (std::size_t i = 1; i < shape.Points.size(); ++i) path += LineToText(PointText(shape.Points[i])) + " ";
        // Closed shapes get an explicit line back to their first point, so the stroke closes each
        // sub-shape.
        if (closed) path += LineToText(PointText(shape.Points.front())) + " ";
    }
    // Every sub-shape was skipped, so nothing is written.
    if (path.empty()) return;
    std::string text = strokes ? paints_.PenText(first.Pen) : std::string();
    if (fills) text += FillPrefixLine(paints_.FillPrefix(first.brushOrNull())) + std::string(kCrLf);
    // The even-odd rule applies only when filling; a stroke-only poly-shape ignores AlternateFill.
    const bool alternate = fills && item.AlternateFill;
    // One operator paints the combined path: fill and stroke, fill alone or stroke alone, each
    // fill in its even-odd form when alternate.
    text += path + std::string(kCrLf) +
            PathPaintText(fills && strokes ? (alternate ? PathPaint::FillStrokeEvenOdd : PathPaint::FillStroke)
                          : fills          ? (alternate ? PathPaint::FillEvenOdd : PathPaint::Fill)
                                           : PathPaint::Stroke);
    Frame(text);
}

}  // namespace slidemint
