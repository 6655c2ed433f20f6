// SPDX-License-Identifier: GPL-2.0-or-later
// Recording of shape items: points are converted, offset and clamped into
// the drawing area.

#include <algorithm>
#include <cmath>

#include "engine/custom_document_engine.hpp"

namespace slidemint {
namespace {

bool allFinite(const std::vector<TvePoint>& points) {
    return std::all_of(points.begin(), points.end(),
                       [](const TvePoint& p) { return std::isfinite(p.X) && std::isfinite(p.Y); });
}

}  // namespace

// Converts the caller's units to engine units and shifts by the area's top-left corner.
TvePoint TveCustomDocumentEngine::areaPoint(double x, double y) const {
    return TvePoint{ToInternalX(x) + area_.Left, ToInternalY(y) + area_.Top};
}

TvePoint TveCustomDocumentEngine::clampedToArea(TvePoint point) const {
    // The upper bound is never below the lower one, which keeps std::clamp valid for an inverted
    // area. Example: with area Left 10 and Right 110, x 150 becomes 110 and x -5 becomes 10.
    return TvePoint{std::clamp(point.X, area_.Left, std::max(area_.Left, area_.Right)),
                    std::clamp(point.Y, area_.Top, std::max(area_.Top, area_.Bottom))};
}

// `points` are in the caller's unit.
void TveCustomDocumentEngine::recordShape(TveShapeKind kind, bool filled, std::vector<TvePoint> points) {
    if (!AcceptsItem(irShape) || !target_) return;
    for (TvePoint& point : points) point = areaPoint(point.X, point.Y);
    // The whole shape is dropped when any converted point is not finite.
    if (!allFinite(points)) return;
    // Points outside the area are pulled to its edge rather than the shape being rejected.
    for (TvePoint& point : points) point = clampedToArea(point);
    // An unfilled shape carries no brush.
    target_->Items.push_back(std::make_unique<TveShapeItem>(
        kind, pen_, filled ? std::optional<TBrush>(brush_) : std::nullopt, std::move(points)));
}

void TveCustomDocumentEngine::recordPoints(TveShapeKind kind, bool filled, const std::vector<TvePoint>& points,
                                           int lastIndex, std::size_t minimum) {
    // lastIndex is the index of the last point used, so a negative value records nothing.
    if (lastIndex < 0) return;
    // Example: 5 points with lastIndex 2 use 3 points, while lastIndex 9 is capped at all 5.
    const std::size_t count = std::min(points.size(), static_cast<std::size_t>(lastIndex) + 1);
    // Too few points record nothing: polygons and polylines need 2, Béziers 4.
    if (count < minimum) return;
    recordShape(kind, filled, std::vector<TvePoint>(points.begin(), points.begin() + static_cast<long>(count)));
}

void TveCustomDocumentEngine::Line(double x1, double y1, double x2, double y2) {
    recordShape(skLine, false, {{x1, y1}, {x2, y2}});
}

void TveCustomDocumentEngine::Rectangle(bool filled, double x1, double y1, double x2, double y2) {
    recordShape(skRectangle, filled, {{x1, y1}, {x2, y2}});
}

void TveCustomDocumentEngine::RoundRect(bool filled, double x1, double y1, double x2, double y2,
                                        double cornerWidth, double cornerHeight) {
    // The item count is remembered to learn whether recordShape appended a shape.
    const std::size_t before = target_ ? target_->Items.size() : 0;
    recordShape(skRoundRect, filled, {{x1, y1}, {x2, y2}});
    if (!target_ || target_->Items.size() == before) return;
    // The last item is the shape recordShape just appended, since the count grew.
    auto& shape = static_cast<TveShapeItem&>(*target_->Items.back());
    // The corner size is converted without the area offset or clamping, because it is a size and
    // not a position. It is stored as a third point.
    const TvePoint corner{ToInternalX(cornerWidth), ToInternalY(cornerHeight)};
    if (!std::isfinite(corner.X) || !std::isfinite(corner.Y)) {
        // A corner size that is not finite removes the shape just added.
        target_->Items.pop_back();
        return;
    }
    shape.Points.push_back(corner);
}

void TveCustomDocumentEngine::Ellipse(bool filled, double x1, double y1, double x2, double y2) {
    recordShape(skEllipse, filled, {{x1, y1}, {x2, y2}});
}

void TveCustomDocumentEngine::Polygon(const std::vector<TvePoint>& points, int lastIndex, bool filled) {
    recordPoints(skPolygon, filled, points, lastIndex, 2);
}

void TveCustomDocumentEngine::Polyline(const std::vector<TvePoint>& points, int lastIndex) {
    recordPoints(skPolyline, false, points, lastIndex, 2);
}

void TveCustomDocumentEngine::Arc(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                  double y4) {
    recordShape(skArc, false, {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}});
}

void TveCustomDocumentEngine::Pie(bool filled, double x1, double y1, double x2, double y2, double x3, double y3,
                                  double x4, double y4) {
    recordShape(skPie, filled, {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}});
}

void TveCustomDocumentEngine::Chord(bool filled, double x1, double y1, double x2, double y2, double x3, double y3,
                                    double x4, double y4) {
    recordShape(skChord, filled, {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}});
}

void TveCustomDocumentEngine::PolyBezier(const std::vector<TvePoint>& points, int lastIndex) {
    recordPoints(skPolyBezier, false, points, lastIndex, 4);
}

}  // namespace slidemint
