// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/graphics/path_recorder.hpp"

#include <algorithm>

#include "pdf/content/content_operators.hpp"
#include "pdf/graphics/finite_input.hpp"
#include "pdf/pdf_format.hpp"
#include "pdf/writer_services.hpp"

namespace slidemint {

namespace {

// Point types of a poly-draw item.
constexpr std::uint8_t kCloseFigure = 0x01;
// kMoveTo includes the kLineTo bit, so PolyDraw tests for an exact move first. A type of 0x07
// matches none of PolyDraw's branches and its point is skipped.
constexpr std::uint8_t kLineTo = 0x02;
constexpr std::uint8_t kBezierTo = 0x04;
constexpr std::uint8_t kMoveTo = 0x06;

}  // namespace

// Converts engine coordinates to page coordinates through the current page content and formats
// them as "x y".
std::string TvePDFPathRecorder::PointText(TvePoint point) const {
    const TvePageContent& content = writer_.PageContent();
    return slidemint::PointText(content.ToPdfX(point.X), content.ToPdfY(point.Y));
}

void TvePDFPathRecorder::StartAt(TvePoint point) {
    const TvePageContent& content = writer_.PageContent();
    const TvePoint pdfPoint{content.ToPdfX(point.X), content.ToPdfY(point.Y)};
    StartAt(pdfPoint, slidemint::PointText(pdfPoint.X, pdfPoint.Y));
}

// Every subpath start goes through here. It records the start for later closing as a clip and
// marks the path as having a current point.
void TvePDFPathRecorder::StartAt(TvePoint pdfPoint, std::string text) {
    state_.PathText += MoveToText(text) + " ";
    state_.PathPoint = std::move(text);
    state_.PathStart = pdfPoint;
    state_.FirstSegment = false;
}

void TvePDFPathRecorder::ContinueFrom(TvePoint point) {
    const TvePageContent& content = writer_.PageContent();
    const TvePoint pdfPoint{content.ToPdfX(point.X), content.ToPdfY(point.Y)};
    std::string text = slidemint::PointText(pdfPoint.X, pdfPoint.Y);
    // The comparison is on the formatted text, so two points that differ only beyond the printed
    // precision count as the same point and no extra "m" is written.
    if (state_.FirstSegment || text != state_.PathPoint) StartAt(pdfPoint, std::move(text));
}

void TvePDFPathRecorder::LineTo(TvePoint point) {
    // PathPoint is updated first so that the next ContinueFrom compares against the end of this
    // line.
    state_.PathPoint = PointText(point);
    state_.PathText += LineToText(state_.PathPoint) + " ";
}

// Only the recording fields are cleared. The clip fields (ClipGroupOpen, ClipPathActive,
// OpenClipLevels) and PathStart survive a discarded or painted path.
void TvePDFPathRecorder::Clear() {
    state_.PathText.clear();
    state_.PathPoint.clear();
    state_.PathState = TvePathRecording::None;
    state_.FirstSegment = true;
    state_.FigureClosed = false;
}

void TvePDFPathRecorder::Path(const TvePathItem& item) {
    const bool alternate = item.AlternateFill;
    switch (item.Kind) {
    case pkBeginPath:
        // A new path replaces one that was never painted.
        Clear();
        state_.PathState = TvePathRecording::Recording;
        return;
    case pkEndPath:
        // Ended keeps PathText, so a later fill, stroke or select-clip item can still use the
        // path. An end item that comes without a begin is ignored.
        if (Recording()) state_.PathState = TvePathRecording::Ended;
        return;
    case pkCloseFigure:
        if (Recording()) state_.FigureClosed = true;
        return;
    case pkAbortPath:
        // Nothing of the path was written yet: dropping it is enough.
        Clear();
        return;
    case pkFillPath:
        // A fill always writes the close-path operator before the fill, whether or not the figure
        // was closed.
        return Paint(item, PathPaintText(PathPaint::ClosePath) + " " +
                               PathPaintText(alternate ? PathPaint::FillEvenOdd : PathPaint::Fill));
    case pkStrokeAndFillPath: {
        const PathPaint closed = alternate ? PathPaint::CloseFillStrokeEvenOdd : PathPaint::CloseFillStroke;
        const PathPaint open = alternate ? PathPaint::FillStrokeEvenOdd : PathPaint::FillStroke;
        // A figure closed with pkCloseFigure or a poly-draw close flag gets the closing variant,
        // so its last side is stroked too.
        return Paint(item, PathPaintText(state_.FigureClosed ? closed : open));
    }
    case pkStrokePath:
        return Paint(item, PathPaintText(state_.FigureClosed ? PathPaint::CloseStroke : PathPaint::Stroke));
    // The clip writer takes the recorded path from the shared state; this item does not clear it
    // here.
    case pkSelectClipPath: return clips_.SelectClipPath(item.RegionMode);
    }
}

std::string TvePDFPathRecorder::PaintPrefix(const TvePathItem& item) const {
    // A missing pen falls back to psClear and a missing brush to bsClear, so an item with neither
    // gets an empty prefix and paints with whatever colours are already set.
    const TPen pen = item.Pen.value_or(TPen{clBlack, 0, psClear});
    const TBrush brush = item.Brush.value_or(TBrush{clWhite, bsClear});
    const std::string brushColor = FillColorText(paints_.ColorText(brush.Color));
    if (pen.Style == psClear)
        return brush.Style == bsClear ? std::string() : brushColor + std::string(kCrLf);
    if (brush.Style == bsClear) return paints_.PenText(pen) + std::string(kCrLf);
    return paints_.PenText(pen) + brushColor + " " + std::string(kCrLf);
}

// A path with no geometry paints nothing: a painting operator without a
// current point would be an error in the content.
void TvePDFPathRecorder::Paint(const TvePathItem& item, const std::string& paintOperator) {
    // Clear runs even when nothing was written, so the state always returns to None and later
    // lines paint directly again.
    if (!state_.PathText.empty())
        writer_.PageContent().LineEnd().Append(PaintPrefix(item) + state_.PathText + paintOperator).LineEnd();
    Clear();
}

void TvePDFPathRecorder::AddLine(TvePoint from, TvePoint to) {
    // A line with a non-finite end is dropped whole; the path is left exactly as it was.
    if (!IsFinite(from) || !IsFinite(to)) return;
    ContinueFrom(from);
    LineTo(to);
}

// A figure whose first point is not where the path stands (a move came
// before it, or it is a figure of its own) starts a subpath there.
void TvePDFPathRecorder::AddPolygon(const std::vector<TvePoint>& points) {
    if (points.empty() || !AllFinite(points)) return;
    ContinueFrom(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) LineTo(points[i]);
}

void TvePDFPathRecorder::AddPolyBezier(const std::vector<TvePoint>& points) {
    // A Bezier needs a start point plus at least one triple of control, control and end points.
    if (points.size() < 4 || !AllFinite(points)) return;
    ContinueFrom(points.front());
    // Only whole triples are used. For example, 8 points give 1 + 7/3*3 = 7, so the last point is
    // dropped; 4 points give 4, which is one curve.
    const std::size_t used = 1 + (points.size() - 1) / 3 * 3;
    for (std::size_t i = 1; i < used; i += 3) {
        state_.PathPoint = PointText(points[i + 2]);
        state_.PathText += CurveToText(PointText(points[i]), PointText(points[i + 1]), state_.PathPoint) + " ";
    }
}

// A line or curve that would start the path without a current point starts
// a subpath at its first point instead.
void TvePDFPathRecorder::PolyDraw(const TvePolyDrawItem& item) {
    // One non-finite point drops the whole item. The types are read only up to the shorter of the
    // two lists.
    if (!Recording() || !AllFinite(item.Points)) return;
    const std::size_t count = std::min(item.Points.size(), item.Types.size());
    for (std::size_t i = 0; i < count; ++i) {
        const TvePoint point = item.Points[i];
        const std::uint8_t type = item.Types[i];
        // A line-to that arrives when the path has no current point is written as a move to that
        // point.
        if (type == kMoveTo || ((type & ~kCloseFigure) == kLineTo && state_.FirstSegment)) {
            // PathStart is set only for the path's first move; later moves in the same item leave
            // it unchanged.
            if (state_.FirstSegment) state_.PathStart = {writer_.PageContent().ToPdfX(point.X),
                                                         writer_.PageContent().ToPdfY(point.Y)};
            state_.FirstSegment = false;
            state_.PathPoint = PointText(point);
            state_.PathText += MoveToText(state_.PathPoint) + " " + std::string(kCrLf);
        } else if ((type & ~kCloseFigure) == kLineTo) {
            state_.PathPoint = PointText(point);
            state_.PathText += LineToText(state_.PathPoint) + " " + std::string(kCrLf);
            if (type & kCloseFigure) state_.FigureClosed = true;
        } else if ((type & ~kCloseFigure) == kBezierTo) {
            // A Bezier needs the two points after this one. For example, with count 5 and i = 3, 3
            // + 2 >= 5, so the rest of the item is ignored.
            if (i + 2 >= count) break;
            // The first control point becomes the subpath's start when the path has no current
            // point yet.
            if (state_.FirstSegment) StartAt(point);
            state_.PathPoint = PointText(item.Points[i + 2]);
            state_.PathText += CurveToText(PointText(point), PointText(item.Points[i + 1]), state_.PathPoint) + " ";
            // The close flag is read from the curve's end point, the last of its three points.
            if (item.Types[i + 2] & kCloseFigure) state_.FigureClosed = true;
            // Skips the two points this curve has consumed; the loop's ++i moves on to the next
            // type.
            i += 2;
        }
    }
}

}  // namespace slidemint
