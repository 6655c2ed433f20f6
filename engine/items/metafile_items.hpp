// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/drawing_tools.hpp"
#include "engine/geometry.hpp"
#include "engine/items/document_item.hpp"
#include "engine/items/shape_item.hpp"

namespace slidemint {

// Items that only metafile playback makes.

// A clip region: its rectangles and the region combine mode; Reset clears
// clipping instead.
class TveClipItem : public TveDocumentItem {
public:
    TveClipItem() = default;
    // A clip by `rects` combined with `combineMode` (1 intersect, 5 replace).
    TveClipItem(std::vector<TveRect> rects, int combineMode) : Rects(std::move(rects)), CombineMode(combineMode) {}
    // An item that removes the clip.
    static TveClipItem removal() {
        TveClipItem item;
        item.Reset = true;
        return item;
    }

    bool Reset = false;
    std::vector<TveRect> Rects;
    int CombineMode = 0;
};

enum TvePathKind : std::uint8_t {
    pkBeginPath, pkEndPath, pkCloseFigure, pkAbortPath, pkFillPath, pkStrokeAndFillPath,
    pkStrokePath, pkSelectClipPath
};

// A path bracket or path painting step.
class TvePathItem : public TveDocumentItem {
public:
    TvePathItem() = default;
    explicit TvePathItem(TvePathKind kind, std::optional<TPen> pen = {}, std::optional<TBrush> brush = {},
                         int regionMode = 0, bool alternateFill = true)
        : Kind(kind), Pen(pen), Brush(brush), RegionMode(regionMode), AlternateFill(alternateFill) {}

    TvePathKind Kind = pkBeginPath;
    std::optional<TPen> Pen;      // fill and stroke kinds
    std::optional<TBrush> Brush;  // fill and stroke kinds
    int RegionMode = 0;           // select-clip kind
    bool AlternateFill = true;    // fill kinds: even-odd rule, so inner figures are holes
};

// The end of a metafile's figures; with Restore the clipping it opened is
// closed.
class TveEOFItem : public TveDocumentItem {
public:
    TveEOFItem() = default;
    explicit TveEOFItem(bool restore) : Restore(restore) {}

    bool Restore = true;
};

// Several shapes drawn by one record (one polyline per sub-polyline); they
// share the first shape's pen and brush.
class TvePolyShapeItem : public TveDocumentItem {
public:
    TvePolyShapeItem() = default;
    explicit TvePolyShapeItem(std::vector<TveShapeItem> shapes, bool alternateFill = false)
        : Shapes(std::move(shapes)), AlternateFill(alternateFill) {}

    std::vector<TveShapeItem> Shapes;
    bool AlternateFill = false;  // even-odd rule
};

// Several polygons filled as one.
class TvePolyPolygonItem : public TveDocumentItem {
public:
    TvePolyPolygonItem() = default;
    TvePolyPolygonItem(std::vector<TvePoint> points, std::vector<int> polygonCounts, const TPen& pen,
                       std::optional<TBrush> brush, bool alternateFill)
        : Points(std::move(points)), PolygonCounts(std::move(polygonCounts)), Pen(pen), Brush(brush),
          AlternateFill(alternateFill) {}

    std::vector<TvePoint> Points;
    std::vector<int> PolygonCounts;
    TPen Pen;
    std::optional<TBrush> Brush;
    bool AlternateFill = false;  // even-odd rule
};

// Points with their point types (move, line, Bezier, close flag).
class TvePolyDrawItem : public TveDocumentItem {
public:
    TvePolyDrawItem() = default;
    TvePolyDrawItem(std::vector<TvePoint> points, std::vector<std::uint8_t> types, const TPen& pen,
                    std::optional<TBrush> brush = {})
        : Points(std::move(points)), Types(std::move(types)), Pen(pen), Brush(brush) {}

    std::vector<TvePoint> Points;
    std::vector<std::uint8_t> Types;
    TPen Pen;
    std::optional<TBrush> Brush;
};

}  // namespace slidemint
