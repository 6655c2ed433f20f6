// SPDX-License-Identifier: GPL-2.0-or-later
// Records that draw lines, figures and poly-figures.

#include <numeric>

#include "engine/custom_document_engine.hpp"
#include "engine/metafile/emf_record_reader.hpp"
#include "engine/metafile/metafile_processor.hpp"
#include "engine/metafile/metafile_region.hpp"

namespace slidemint {
namespace {

// The record type values this file plays. The 16-bit forms are the contiguous run 85 to 92, which
// isShort relies on.
enum : std::uint32_t {
    POLYBEZIER = 2, POLYGON = 3, POLYLINE = 4, POLYBEZIERTO = 5, POLYLINETO = 6, POLYPOLYLINE = 7,
    POLYPOLYGON = 8, ELLIPSE = 42, RECTANGLE = 43, ROUNDRECT = 44, ARC = 45, CHORD = 46, PIE = 47, LINETO = 54,
    POLYDRAW = 56, FILLRGN = 71, POLYBEZIER16 = 85, POLYGON16 = 86, POLYLINE16 = 87, POLYBEZIERTO16 = 88,
    POLYLINETO16 = 89, POLYPOLYLINE16 = 90, POLYPOLYGON16 = 91, POLYDRAW16 = 92
};

// True for 85 to 92 only. These records store each point as two 16-bit coordinates, 4 bytes a
// point instead of 8.
bool isShort(std::uint32_t type) { return type >= POLYBEZIER16 && type <= POLYDRAW16; }

// `count` points at `at`, 32-bit or 16-bit pairs, mapped.
std::vector<TvePoint> mappedPoints(const TveMetafileProcessor& player, const EmfRecord& record, std::size_t at,
                                   std::size_t count, bool shortPoints) {
    // Each point takes 4 bytes in the 16-bit form and 8 otherwise. For example, three short points
    // at offset 28 cover bytes 28 to 39. The whole span is requested before any coordinate is
    // read.
    const std::size_t size = shortPoints ? 4 : 8;
    record.bytes(at, count, size);
    std::vector<TvePoint> points;
    points.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Point i starts at at + i*size. For example, with i = 2 in the 32-bit form at 28, x is at
        // 44 and y at 48.
        const std::size_t p = at + i * size;
        points.push_back(shortPoints ? player.Map(record.i16(p), record.i16(p + 2))
                                     : player.Map(record.i32(p), record.i32(p + 4)));
    }
    return points;
}

std::unique_ptr<TveShapeItem> shape(TveMetafileProcessor& player, TveShapeKind kind, bool filled,
                                    std::vector<TvePoint> points) {
    auto item = std::make_unique<TveShapeItem>();
    item->Kind = kind;
    item->Pen = player.State().Pen;
    if (filled) item->Brush = player.State().Brush;
    item->Points = std::move(points);
    return item;
}

void polyFigure(TveMetafileProcessor& player, const EmfRecord& record, std::uint32_t type) {
    // The point count is at offset 24 and the points follow from 28. They are read and mapped
    // before Accepts is asked, so the record is read whether or not shapes are wanted.
    auto points = mappedPoints(player, record, 28, record.u32(24), isShort(type));
    if (!player.Accepts(irShape)) return;
    switch (type) {
    // A Bezier is passed filled = false, so it gets the pen but no brush. A polygon also takes the
    // state's brush.
    case POLYBEZIER: case POLYBEZIER16: player.AppendItem(shape(player, skPolyBezier, false, points)); break;
    case POLYGON: case POLYGON16: player.AppendItem(shape(player, skPolygon, true, points)); break;
    // The "to" forms start at the current position and move it to their
    // last point, so that inside a path they continue its figure with every
    // one of their points.
    case POLYBEZIERTO: case POLYBEZIERTO16: case POLYLINETO: case POLYLINETO16: {
        // An empty "to" record appends nothing and leaves the current position unchanged.
        if (points.empty()) return;
        TveMetafileState& state = player.State();
        const std::size_t size = isShort(type) ? 4 : 8;
        // The record offset of the last point. For example, three 32-bit points give 28 + 2*8 =
        // 44.
        const std::size_t last = 28 + (points.size() - 1) * size;
        // The current position is kept in unmapped record coordinates, so it is mapped here.
        // Prepending it gives the item count + 1 points.
        points.insert(points.begin(), player.Map(state.CurrentPosition.X, state.CurrentPosition.Y));
        // The new current position comes from the raw record coordinates rather than the mapped
        // points. This keeps it in the same units lineTo stores.
        state.CurrentPosition = isShort(type) ? TvePoint{double(record.i16(last)), double(record.i16(last + 2))}
                                              : TvePoint{double(record.i32(last)), double(record.i32(last + 4))};
        const bool bezier = type == POLYBEZIERTO || type == POLYBEZIERTO16;
        player.AppendItem(shape(player, bezier ? skPolyBezier : skPolyline, false, points));
        break;
    }
    // Only POLYLINE and POLYLINE16 reach here.
    default: player.AppendItem(shape(player, skPolyline, false, points)); break;
    }
}

void polyPoly(TveMetafileProcessor& player, const EmfRecord& record, std::uint32_t type) {
    // The figure count is at 24, the total point count at 28, one 32-bit count per figure from 32,
    // and the points after the counts.
    const std::uint32_t polygons = record.u32(24);
    const std::uint32_t total = record.u32(28);
    const auto countBytes = record.bytes(32, polygons, 4);
    std::vector<int> counts;
    // Summed in 64 bits, so large counts cannot wrap. For example, two counts of 0x80000000 add to
    // 2^32, which a 32-bit sum would turn into 0 and so match a total of 0.
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < polygons; ++i) {
        const std::uint32_t count = record.u32(32 + 4 * i);
        sum += count;
        // Each stored count is capped at the largest int.
        counts.push_back(static_cast<int>(std::min<std::uint32_t>(count, 0x7FFFFFFF)));
    }
    // A mismatch throws before any point is read.
    if (sum != total) throw EMalformedRecord("the polygon counts add up to " + std::to_string(sum) + ", not " +
                                             std::to_string(total));
    // The points start right after the count array. For example, two figures put them at 32 + 8 =
    // 40.
    auto points = mappedPoints(player, record, 32 + countBytes.size(), total, isShort(type));
    if (!player.Accepts(irShape)) return;
    if (type == POLYPOLYGON || type == POLYPOLYGON16) {
        auto item = std::make_unique<TvePolyPolygonItem>();
        item->Points = std::move(points);
        item->PolygonCounts = std::move(counts);
        item->Pen = player.State().Pen;
        item->Brush = player.State().Brush;
        item->AlternateFill = player.State().AlternateFill();
        player.AppendItem(std::move(item));
        return;
    }
    // A polyline set becomes one item holding one unfilled polyline per figure, each with the
    // current pen.
    auto item = std::make_unique<TvePolyShapeItem>();
    std::size_t first = 0;
    for (int count : counts) {
        // The figures take consecutive slices of points. For example, counts {3, 2} take [0,3) and
        // [3,5). Since the capped counts add up to at most total, each slice ends within points.
        std::vector<TvePoint> part(points.begin() + first, points.begin() + first + count);
        // The shape is copied out of the temporary, which is then freed.
        item->Shapes.push_back(*shape(player, skPolyline, false, std::move(part)));
        first += count;
    }
    player.AppendItem(std::move(item));
}

void polyDraw(TveMetafileProcessor& player, const EmfRecord& record, std::uint32_t type) {
    // The count is at 24 and the points at 28, followed by one type byte per point.
    const std::uint32_t count = record.u32(24);
    auto points = mappedPoints(player, record, 28, count, isShort(type));
    // For example, four 32-bit points put the type bytes at 28 + 32 = 60, four bytes long.
    const auto types = record.bytes(28 + std::size_t{count} * (isShort(type) ? 4 : 8), count);
    if (!player.Accepts(irShape)) return;
    auto item = std::make_unique<TvePolyDrawItem>();
    item->Points = std::move(points);
    item->Types.assign(types.begin(), types.end());
    item->Pen = player.State().Pen;
    item->Brush = player.State().Brush;
    player.AppendItem(std::move(item));
}

void boxShape(TveMetafileProcessor& player, const EmfRecord& record, TveShapeKind kind, bool filled) {
    // The bounding box is read from offsets 8 to 20 and mapped.
    const TveRect box = player.MapRect(record.i32(8), record.i32(12), record.i32(16), record.i32(20));
    std::vector<TvePoint> points{{box.Left, box.Top}, {box.Right, box.Bottom}};
    // The corner size is a length, so it is scaled rather than passed through Map, and takes no
    // origin offset.
    if (kind == skRoundRect)
        points.push_back({record.i32(24) * player.LengthScaleX(), record.i32(28) * player.LengthScaleY()});
    if (kind == skArc || kind == skChord || kind == skPie) {
        // The two radial end points of arc, chord and pie are read from 24 to 36 and mapped like
        // positions.
        points.push_back(player.Map(record.i32(24), record.i32(28)));
        points.push_back(player.Map(record.i32(32), record.i32(36)));
    }
    if (player.Accepts(irShape)) player.AppendItem(shape(player, kind, filled, std::move(points)));
}

void lineTo(TveMetafileProcessor& player, const EmfRecord& record) {
    TveMetafileState& state = player.State();
    // The destination becomes the new current position in record coordinates. This happens even
    // when shapes are not accepted.
    const TvePoint to{double(record.i32(8)), double(record.i32(12))};
    const TvePoint from = player.Map(state.CurrentPosition.X, state.CurrentPosition.Y);
    state.CurrentPosition = to;
    if (player.Accepts(irShape)) player.AppendItem(shape(player, skLine, false, {from, player.Map(to.X, to.Y)}));
}

void fillRegion(TveMetafileProcessor& player, const EmfRecord& record) {
    // The region data length is at 24, the brush object index at 28, and the region data from 32.
    const std::uint32_t length = record.u32(24);
    const TveGDIOBJ* object = player.ObjectAt(record.u32(28));
    const std::vector<TveRect> rects = ReadRegionRects(record, 32, length);
    if (!player.Accepts(irShape)) return;
    // The state's brush is used when the index names no object or an object that is not a brush.
    const TBrush brush = object && object->Kind == gkBrush ? object->Brush : player.State().Brush;
    for (const TveRect& r : rects) {
        // Each region rectangle is mapped and drawn as its own filled rectangle.
        const TveRect box = player.MapRect(r.Left, r.Top, r.Right, r.Bottom);
        auto item = shape(player, skRectangle, true, {{box.Left, box.Top}, {box.Right, box.Bottom}});
        item->Brush = brush;
        // A region fill has no outline.
        item->Pen = TPen{brush.Color, 0, psClear};
        player.AppendItem(std::move(item));
    }
}

}  // namespace

// Returns false, reading nothing, for any type not listed.
bool PlayShapeRecord(TveMetafileProcessor& player, const EmfRecord& record) {
    const std::uint32_t type = record.type();
    switch (type) {
    case POLYBEZIER: case POLYGON: case POLYLINE: case POLYBEZIERTO: case POLYLINETO: case POLYBEZIER16:
    case POLYGON16: case POLYLINE16: case POLYBEZIERTO16: case POLYLINETO16:
        polyFigure(player, record, type);
        return true;
    case POLYPOLYLINE: case POLYPOLYGON: case POLYPOLYLINE16: case POLYPOLYGON16: polyPoly(player, record, type); return true;
    case POLYDRAW: case POLYDRAW16: polyDraw(player, record, type); return true;
    case RECTANGLE: boxShape(player, record, skRectangle, true); return true;
    case ROUNDRECT: boxShape(player, record, skRoundRect, true); return true;
    case ELLIPSE: boxShape(player, record, skEllipse, true); return true;
    case ARC: boxShape(player, record, skArc, false); return true;
    case CHORD: boxShape(player, record, skChord, true); return true;
    case PIE: boxShape(player, record, skPie, true); return true;
    case LINETO: lineTo(player, record); return true;
    case FILLRGN: fillRegion(player, record); return true;
    default: return false;
    }
}

}  // namespace slidemint
